// Printing the table editor on the printer. The lines are written on the
// GUI thread, as the print file has them, into a job of their own: the
// header block, the table head, the record lines, the head and foot texts
// and the options. The job then draws only that copy on the kit's print
// thread, page after page, so that an editor window closed meanwhile or an
// option changed takes nothing from under it.
#include "SOURCE/editor/EdiPrint.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiKeep.h"
#include "SOURCE/editor/EdiState.h"
#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Print.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kTxtPage = 1641;
constexpr long kFontSize = 10;
constexpr long kSmallestFont = 4;
// The value of a header-block line starts this many characters right of
// its label.
constexpr int kHeadValueChars = 16;

// What one printer job prints, copied on the GUI thread.
struct EdiPrintJob {
    CPrintRec* Printer = nullptr;
    std::string Title;
    std::vector<std::pair<std::string, std::string>> HeadBlock;
    std::string HeadText;
    std::string FootFormat;
    std::vector<std::string> Heading;
    std::vector<std::string> Lines;
    int Head = 0;
    int HeadLine = 0;
    int FootLine = 0;
    float Margins[4] = {}; // left, right, top, bottom in millimetres
};

// The text the view writes in file mode, caught in memory.
class MemoryOut {
public:
    explicit MemoryOut(CFixedDbView& view) : mView(view), mFile(open_memstream(&mBuf, &mSize))
    {
        mView.mPrnFile = mFile;
    }
    ~MemoryOut()
    {
        mView.mPrnFile = nullptr;
        if (mFile)
            std::fclose(mFile);
        std::free(mBuf);
    }
    MemoryOut(const MemoryOut&) = delete;
    MemoryOut& operator=(const MemoryOut&) = delete;
    bool Ok() const { return mFile != nullptr; }
    // The text written since the last call, as lines.
    std::vector<std::string> TakeLines()
    {
        std::fflush(mFile);
        std::string text(mBuf ? mBuf + mTaken : "", mSize - mTaken);
        mTaken = mSize;
        return PrnSplitLines(text);
    }

private:
    CFixedDbView& mView;
    char* mBuf = nullptr;
    size_t mSize = 0;
    size_t mTaken = 0;
    std::FILE* mFile;
};

// The table head and the lines of the print range as the print file has
// them, without frame lines between the records, bytes for the printer's
// font (plain frame characters). 0 or -1.
int WriteLines(CFixedDbView& view, int selected, EdiPrintJob& job)
{
    const OptnEdi saved = gOptnEdi;
    gOptnEdi.PrnGraf = 0;
    gOptnEdi.PrnCut = 0;
    gOptnEdi.PrnStartPos = 0;
    gOptnEdi.PrnDelis = 0;
    gOptnEdi.PrnHBars = 0;
    int result = -1;
    {
        EdiKeep<int> mode(view.mOutMode, EDIOUT_PRNFILE);
        EdiKeep<int32_t> start(view.mStartLine, view.mStartLine);
        MemoryOut out(view);
        const EdiPrintRange r = view.PrintRange(selected);
        if (out.Ok() && view.CalcColumns() == 0) {
            result = 0;
            if (!view.mTransposed) {
                view.mPrnFirstClmn = r.FirstClmn;
                view.mPrnLastClmn = r.LastClmn;
                result = view.PrnTableHead(r.LastClmn - r.FirstClmn + 1);
                job.Heading = out.TakeLines();
                if (result == 0)
                    result = view.DrawLines(r.FirstLine, r.LastLine, nullptr);
                view.mPrnFirstClmn = 0;
                view.mPrnLastClmn = -1;
            } else {
                const int32_t n = std::max(view.PageSize(), int32_t(1));
                for (int32_t first = r.FirstLine; result == 0 && first <= r.LastLine; first += n)
                    result = view.PrintRange(first, std::min(first + n - 1, r.LastLine), r.FirstClmn, r.LastClmn);
            }
            job.Lines = out.TakeLines();
        }
    }
    gOptnEdi = saved;
    view.CalcColumns();
    return result;
}

// The font of the job: the fixed-pitch face, smaller until the widest line
// fits between the margins.
void SetJobFont(WINDOW win, const EdiPrintJob& job, int width)
{
    PrnUseFixedFont(win);
    int widest = 1;
    for (const auto* lines : {&job.Heading, &job.Lines})
        for (const std::string& line : *lines)
            widest = std::max(widest, xvt_dwin_get_text_width(win, line.c_str(), -1));
    PrnFitFixedFont(win, {{widest, width}});
}

// Draws one page from line `next` on; gives the line after the last drawn.
size_t DrawPage(const EdiPrintJob& job, WINDOW win, const RCT& area, int page, size_t next)
{
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    const int lh = std::max(leading + ascent + descent, 1);
    int y = area.top + lh;
    if (page == 1 && job.Head) {
        const int valueX = area.left + kHeadValueChars * xvt_dwin_get_text_width(win, "0", 1);
        for (const auto& [label, value] : job.HeadBlock) {
            xvt_dwin_draw_text(win, area.left, y, label.c_str(), -1);
            xvt_dwin_draw_text(win, valueX, y, value.c_str(), -1);
            y += lh;
        }
        y += lh;
    }
    if (page > 1 && job.HeadLine) {
        PrnDrawCentred(win, area.left, area.right, y, job.HeadText);
        y += 2 * lh;
    }
    int bottom = area.bottom;
    if (job.FootLine) {
        PrnDrawCentred(win, area.left, area.right, bottom, PrnFormatted(job.FootFormat.c_str(), page));
        bottom -= 2 * lh;
    }
    for (const std::string& line : job.Heading) {
        xvt_dwin_draw_text(win, area.left, y, line.c_str(), -1);
        y += lh;
    }
    for (; next < job.Lines.size() && y <= bottom; ++next, y += lh)
        xvt_dwin_draw_text(win, area.left, y, job.Lines[next].c_str(), -1);
    return next;
}

// The print thread's work: only the job and its own print window.
bool PrintJobProc(long data)
{
    const EdiPrintJob& job = *reinterpret_cast<const EdiPrintJob*>(data);
    CPrintRec* rec = job.Printer;
    if (rec->OpenPrintJob(job.Title.c_str(), 0, 0, nullptr, nullptr) != 0)
        return false;
    bool ok = true;
    size_t next = 0;
    int page = 0;
    do {
        if (rec->OpenPage() != 0) {
            ok = false;
            break;
        }
        ++page;
        const RCT area = PrnPageArea(*rec, job.Margins);
        SetJobFont(rec->mWin, job, area.right - area.left);
        const size_t first = next;
        while (rec->NextBand())
            next = DrawPage(job, rec->mWin, area, page, first);
        // A page too small for one line would never end the print.
        if (next == first)
            next = job.Lines.size();
        if (rec->ClosePage() != 0)
            ok = false;
    } while (ok && next < job.Lines.size());
    return rec->ClosePrintJob() == 0 && ok;
}

} // namespace

void PrnUseFixedFont(WINDOW win)
{
    xvt_dwin_set_font_family(win, "Courier New");
    xvt_dwin_set_font_size(win, kFontSize);
}

std::vector<std::string> PrnSplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::vector<char> line(text.begin() + long(at), text.begin() + long(end));
        line.push_back('\0');
        lines.emplace_back(OemUmlautsToAnsi(line.data()));
        at = end + 1;
    }
    return lines;
}

void PrnFitFixedFont(WINDOW win, std::initializer_list<std::pair<long, long>> needAndRoom)
{
    long size = kFontSize;
    for (const auto& [need, room] : needAndRoom)
        if (need > room)
            size = std::min(size, kFontSize * room / need);
    if (size != kFontSize)
        xvt_dwin_set_font_size(win, std::max(kSmallestFont, size));
}

void PrnDrawCentred(WINDOW win, int left, int right, int y, const std::string& text)
{
    const int w = xvt_dwin_get_text_width(win, text.c_str(), -1);
    xvt_dwin_draw_text(win, left + std::max(0, (right - left - w) / 2), y, text.c_str(), -1);
}

RCT PrnPageArea(const CPrintRec& rec, const float* margins)
{
    RCT client{};
    xvt_vobj_get_client_rect(rec.mWin, &client);
    const double perMm = (rec.mHres > 0 ? rec.mHres : 300) / 25.4;
    RCT area = client;
    area.left += short(margins[0] * perMm);
    area.right -= short(margins[1] * perMm);
    area.top += short(margins[2] * perMm);
    area.bottom -= short(margins[3] * perMm);
    if (area.right <= area.left || area.bottom <= area.top)
        area = client;
    return area;
}

int CFixedDbView::PrintToPrinter(int selected)
{
    CKyxDbObj* db = DB();
    if (!db || !mView || !gEdiPrinter)
        return 0;
    EdiPrintJob job;
    job.Printer = gEdiPrinter;
    job.Title = db->FileName();
    job.HeadText = mPrnHeadText;
    job.FootFormat = GetStr1(kTxtPage);
    job.Head = gOptnEdi.PrnHead;
    job.HeadLine = gOptnEdi.PrnHeadLine;
    job.FootLine = gOptnEdi.PrnFootLine;
    job.Margins[0] = gOptnEdi.PrnGrafRandLi;
    job.Margins[1] = gOptnEdi.PrnGrafRandRe;
    job.Margins[2] = gOptnEdi.PrnGrafRandOb;
    job.Margins[3] = gOptnEdi.PrnGrafRandUn;
    gEdiState.HeadBlockLines = mView->GroupCount() > 1 ? 5 : 4;
    if (job.Head)
        job.HeadBlock = PrnHeadBlockLines(*this);
    {
        EdiKeep<int16_t> clmn(mStartClmn, 0);
        if (WriteLines(*this, selected, job) != 0)
            return 0;
    }
    if (mWin != NULL_WIN)
        xvt_dwin_invalidate_rect(mWin, nullptr);
    // While the job prints, the GUI thread goes on and may close this
    // window: nothing of it is used from here on.
    return xvt_print_start_thread(&PrintJobProc, reinterpret_cast<long>(&job)) ? 1 : 0;
}
