// Print jobs: the print window, pages recorded on cairo recording surfaces
// and replayed into a PDF file (file printer) or handed to the GUI
// backend's printer, one band per page, and the print thread.
//
// The PDF is written to a temporary file beside the target and renamed
// over it only when the whole job was written, so a failed job never
// leaves a truncated file behind and never reports success.
#include "platform/kit/PrintImpl.h"

#include "platform/kit/App.h"

#include <cairo-pdf.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <unistd.h>

using namespace kit::detail;

namespace {

// Print windows take handles far above the screen windows' counter, so a
// lookup knows them without touching the GUI thread's registry.
constexpr uintptr_t kPrintHandleBase = uintptr_t(1) << 40;

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// The file printer's output: a temporary PDF beside the target. Kept on
// the heap, as cairo writes through a pointer to it.
struct PdfOut {
    std::unique_ptr<FILE, FileCloser> file;
    bool writeFailed = false;
    SurfacePtr pdf;
    std::filesystem::path tmpPath;
    std::filesystem::path target;

    ~PdfOut()
    {
        pdf.reset();
        file.reset();
        if (!tmpPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(tmpPath, ec);
        }
    }
};

struct Job {
    bool open = false;
    kit::PrintSetup setup;
    std::string recordText;
    std::string title;
    long width = 0;
    long height = 0;
    std::unique_ptr<WinObj> win;
    SurfacePtr page;                  // the page being drawn
    bool bandGiven = false;
    RCT band{};
    std::vector<SurfacePtr> pages;    // pages kept for a GUI printer
    std::unique_ptr<PdfOut> out;      // the file printer's output
};

std::mutex& JobMutex()
{
    static std::mutex m;
    return m;
}

Job& TheJob()
{
    static Job job;
    return job;
}

uintptr_t& JobCounter()
{
    static uintptr_t counter = 0;
    return counter;
}

bool IsFilePrinter(const kit::PrintSetup& s) { return s.printer.empty() || s.printer == kFilePrinter; }

// The paper in PDF points, as printed (landscape: the long side across).
double PaperWidthPt(const kit::PrintSetup& s) { return (s.landscape ? s.heightMm : s.widthMm) / 25.4 * 72.0; }
double PaperHeightPt(const kit::PrintSetup& s) { return (s.landscape ? s.widthMm : s.heightMm) / 25.4 * 72.0; }

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<PdfOut*>(closure);
    if (out->writeFailed || std::fwrite(data, 1, length, out->file.get()) != length) {
        out->writeFailed = true;
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// Opens the temporary PDF beside the target.
bool OpenPdf(Job& job)
{
    auto out = std::make_unique<PdfOut>();
    out->target = job.setup.outputFile;
    if (out->target.empty() || out->target.filename().empty())
        return false;
    std::string hidden = ".";
    hidden += out->target.filename().string();
    hidden += ".XXXXXX";
    std::string pattern = (out->target.parent_path() / hidden).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return false;
    out->tmpPath = pattern;
    out->file.reset(fdopen(fd, "wb"));
    if (!out->file) {
        ::close(fd);
        return false;
    }
    out->pdf.reset(cairo_pdf_surface_create_for_stream(WriteToFile, out.get(), PaperWidthPt(job.setup),
                                                       PaperHeightPt(job.setup)));
    if (cairo_surface_status(out->pdf.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    if (!job.title.empty())
        cairo_pdf_surface_set_metadata(out->pdf.get(), CAIRO_PDF_METADATA_TITLE, job.title.c_str());
    job.out = std::move(out);
    return true;
}

// Replays a recorded page into the PDF as one page of the paper's size.
bool PutPdfPage(Job& job, cairo_surface_t* page)
{
    PdfOut& out = *job.out;
    const double wPt = PaperWidthPt(job.setup);
    const double hPt = PaperHeightPt(job.setup);
    cairo_pdf_surface_set_size(out.pdf.get(), wPt, hPt);
    cairo_t* cr = cairo_create(out.pdf.get());
    cairo_scale(cr, wPt / double(job.width), hPt / double(job.height));
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS &&
                    cairo_surface_status(out.pdf.get()) == CAIRO_STATUS_SUCCESS && !out.writeFailed;
    cairo_destroy(cr);
    return ok;
}

// Completes the PDF and renames it over the target.
bool FinishPdf(PdfOut& out)
{
    cairo_surface_finish(out.pdf.get());
    bool ok = cairo_surface_status(out.pdf.get()) == CAIRO_STATUS_SUCCESS && !out.writeFailed;
    out.pdf.reset();
    ok = std::fflush(out.file.get()) == 0 && ok;
    ok = fsync(fileno(out.file.get())) == 0 && ok;
    ok = std::fclose(out.file.release()) == 0 && ok;
    std::error_code ec;
    if (ok)
        std::filesystem::rename(out.tmpPath, out.target, ec);
    if (!ok || ec)
        return false;  // the destructor removes the temporary file
    out.tmpPath.clear();
    return true;
}

std::unique_ptr<WinObj> MakePrintWindow(const Job& job)
{
    auto w = std::make_unique<WinObj>();
    w->handle = reinterpret_cast<WINDOW>(kPrintHandleBase + ++JobCounter());
    w->kind = W_DOC;
    w->client = RCT{0, 0, int32_t(job.height), int32_t(job.width)};
    w->outer = w->client;
    w->title = job.title;
    w->mask = EM_NONE;
    w->draw.dpi = job.setup.dpi;
    // Measuring text needs an image; the page itself is recorded.
    w->surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1));
    return w;
}

bool ClosePageLocked(Job& job)
{
    if (!job.page)
        return false;
    SurfacePtr page = std::move(job.page);
    if (job.win)
        job.win->recording.reset();
    cairo_surface_flush(page.get());
    if (job.out)
        return PutPdfPage(job, page.get());
    job.pages.push_back(std::move(page));
    return true;
}

} // namespace

namespace kit::detail {

WinObj* FindPrintWindow(WINDOW win)
{
    if (reinterpret_cast<uintptr_t>(win) < kPrintHandleBase)
        return nullptr;
    std::lock_guard lock(JobMutex());
    Job& job = TheJob();
    return job.win && job.win->handle == win ? job.win.get() : nullptr;
}

bool DestroyPrintWindow(WINDOW win)
{
    std::unique_ptr<WinObj> gone;
    std::lock_guard lock(JobMutex());
    Job& job = TheJob();
    if (reinterpret_cast<uintptr_t>(win) < kPrintHandleBase || !job.win || job.win->handle != win)
        return false;
    gone = std::move(job.win);
    return true;
}

} // namespace kit::detail

WINDOW xvt_print_create_win(const PRINT_RCD* rec, long size, const char* title)
{
    std::lock_guard lock(JobMutex());
    Job& job = TheJob();
    if (job.open)
        return NULL_WIN;
    Job fresh;
    fresh.recordText = RecordText(rec, size);
    if (!ParseSetup(fresh.recordText, fresh.setup))
        return NULL_WIN;
    fresh.title = title ? title : "";
    PageDots(fresh.setup, fresh.width, fresh.height);
    job = std::move(fresh);
    if (IsFilePrinter(job.setup) && !OpenPdf(job)) {
        job = Job{};
        return NULL_WIN;
    }
    job.win = MakePrintWindow(job);
    job.open = true;
    return job.win->handle;
}

bool xvt_print_open_page(const PRINT_RCD*)
{
    std::lock_guard lock(JobMutex());
    Job& job = TheJob();
    if (!job.open)
        return false;
    bool ok = true;
    if (job.page)
        ok = ClosePageLocked(job);
    const cairo_rectangle_t extents{0, 0, double(job.width), double(job.height)};
    job.page.reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    if (job.win)
        job.win->recording.reset(cairo_surface_reference(job.page.get()));
    job.bandGiven = false;
    return ok;
}

const RCT* xvt_print_get_next_band()
{
    std::lock_guard lock(JobMutex());
    Job& job = TheJob();
    if (!job.open || !job.page || job.bandGiven)
        return nullptr;
    job.bandGiven = true;
    job.band = RCT{0, 0, int32_t(job.height), int32_t(job.width)};
    return &job.band;
}

bool xvt_print_close_page(const PRINT_RCD*)
{
    std::lock_guard lock(JobMutex());
    Job& job = TheJob();
    return job.open && ClosePageLocked(job);
}

bool xvt_print_close()
{
    Job job;
    {
        std::lock_guard lock(JobMutex());
        if (!TheJob().open)
            return false;
        job = std::move(TheJob());
        TheJob() = Job{};
    }
    bool ok = !job.page || ClosePageLocked(job);
    job.win.reset();
    if (job.out)
        return ok && FinishPdf(*job.out);
    std::vector<cairo_surface_t*> pages;
    for (const SurfacePtr& p : job.pages)
        pages.push_back(p.get());
    return ok && ThePrintBackend().PrintPages(job.recordText, job.title, pages, job.setup);
}

bool xvt_print_start_thread(PRINT_PROC proc, long data)
{
    if (!proc)
        return false;
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    bool result = false;
    std::thread thread([&] {
        const bool r = proc(data);
        std::lock_guard lock(m);
        result = r;
        done = true;
        cv.notify_all();
    });
    const bool pump = kit::IsAppRunning() && kit::IsGuiThread();
    std::unique_lock lock(m);
    while (!done) {
        if (pump) {
            lock.unlock();
            xvt_app_process_pending_events();
            lock.lock();
        }
        cv.wait_for(lock, std::chrono::milliseconds(pump ? 10 : 1000), [&] { return done; });
    }
    lock.unlock();
    thread.join();
    return result;
}
