// Printer records and print jobs of the kit: the record block, page
// metrics, pages written as PDF (checked with poppler and qpdf), failures
// that leave no file, and the print thread.
#include "KitFixture.h"

#include "platform/kit/Draw.h"
#include "platform/kit/Print.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace {

using zlxtest::ScratchDir;

struct RecFree {
    void operator()(PRINT_RCD* r) const { xvt_print_destroy(r); }
};
using RecPtr = std::unique_ptr<PRINT_RCD, RecFree>;

RecPtr NewRecord(long& size)
{
    return RecPtr(xvt_print_create(&size));
}

// A record of the file printer writing `file`, with paper and orientation.
RecPtr FileRecord(const std::filesystem::path& file, double wMm, double hMm, bool landscape, long& size)
{
    RecPtr rec = NewRecord(size);
    kit::PrintSetup s;
    EXPECT_TRUE(kit::ReadPrintSetup(rec.get(), size, s));
    s.outputFile = file.string();
    s.widthMm = wMm;
    s.heightMm = hMm;
    s.landscape = landscape;
    EXPECT_TRUE(kit::WritePrintSetup(rec.get(), size, s));
    return rec;
}

std::string RunTool(const std::vector<std::string>& argv)
{
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << argv[0];
    return out;
}

// The value of a "Name:   value" line of pdfinfo's output.
std::string InfoField(const std::string& info, const std::string& name)
{
    const size_t at = info.find(name + ":");
    if (at == std::string::npos)
        return {};
    const size_t from = info.find_first_not_of(' ', at + name.size() + 1);
    return info.substr(from, info.find('\n', from) - from);
}

// Prints `pages` pages, each with its number as text, to the record's file.
bool PrintNumberedPages(const PRINT_RCD* rec, long size, int pages)
{
    const WINDOW win = xvt_print_create_win(rec, size, "Probe");
    if (win == NULL_WIN)
        return false;
    bool ok = true;
    for (int p = 1; p <= pages; ++p) {
        ok = xvt_print_open_page(rec) && ok;
        while (const RCT* band = xvt_print_get_next_band()) {
            char text[32];
            std::snprintf(text, sizeof text, "Seite %d", p);
            xvt_dwin_set_font_size(win, 12);
            xvt_dwin_draw_text(win, band->right / 10, band->bottom / 10, text, -1);
            const RCT box{band->bottom / 4, band->right / 4, band->bottom / 2, band->right / 2};
            xvt_dwin_draw_rect(win, &box);
        }
        ok = xvt_print_close_page(rec) && ok;
    }
    xvt_vobj_destroy(win);
    return xvt_print_close() && ok;
}

class PrintTest : public kittest::KitApp {
protected:
    void TearDown() override
    {
        kit::SetPageSetupScript({});
        kit::SetDefaultPrintFile({});
        KitApp::TearDown();
    }
};

TEST_F(PrintTest, RecordIsFixedSizeTextThatParsesAndGivesPageMetrics)
{
    long size = 0;
    RecPtr rec = NewRecord(size);
    ASSERT_NE(nullptr, rec);
    EXPECT_EQ(kPrintRecordSize, size);
    EXPECT_TRUE(xvt_print_is_valid(rec.get(), size));
    EXPECT_NE(nullptr, std::strstr(reinterpret_cast<const char*>(rec.get()), "[Page Setup]"));

    long h = 0, w = 0, vres = 0, hres = 0;
    ASSERT_TRUE(xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, rec.get(), size, &h, &w, &vres, &hres));
    EXPECT_EQ(300, hres);
    EXPECT_EQ(300, vres);
    EXPECT_EQ(2480, w);  // 210 mm at 300 dpi
    EXPECT_EQ(3508, h);  // 297 mm
    // The fallback attributes give the default printer's page.
    EXPECT_EQ(h, xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_HEIGHT));
    EXPECT_EQ(w, xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_WIDTH));
    EXPECT_EQ(300, xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_HRES));
    EXPECT_EQ(300, xvt_vobj_get_attr(NULL_WIN, ATTR_PRINTER_VRES));
    EXPECT_FALSE(xvt_app_escape(4001, rec.get(), size, &h, &w, &vres, &hres));
}

TEST_F(PrintTest, BlocksThatAreNoRecordAreInvalid)
{
    long size = 0;
    RecPtr rec = NewRecord(size);
    std::vector<unsigned char> bytes(rec.get(), rec.get() + size);
    EXPECT_FALSE(xvt_print_is_valid(bytes.data(), size - 1)) << "another size";
    std::vector<unsigned char> full(size_t(size), 'x');
    EXPECT_FALSE(xvt_print_is_valid(full.data(), size)) << "no terminator";
    std::vector<unsigned char> zero(size_t(size), 0);
    EXPECT_FALSE(xvt_print_is_valid(zero.data(), size)) << "empty";
    std::vector<unsigned char> noPaper(size_t(size), 0);
    const char text[] = "[Print Settings]\nresolution=300\n";
    std::memcpy(noPaper.data(), text, sizeof text - 1);
    EXPECT_FALSE(xvt_print_is_valid(noPaper.data(), size)) << "no paper";
    long h = 7;
    EXPECT_FALSE(xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, zero.data(), size, &h, nullptr, nullptr, nullptr));
    EXPECT_EQ(7, h);
    EXPECT_EQ(NULL_WIN, xvt_print_create_win(zero.data(), size, "x"));
}

TEST_F(PrintTest, SetupRoundTripsAndKeepsOtherSettings)
{
    ScratchDir dir;
    long size = 0;
    RecPtr rec = NewRecord(size);
    char* text = reinterpret_cast<char*>(rec.get());
    const std::string extra = "[Print Settings]\nn-copies=3\n";
    std::string all = extra + text;
    ASSERT_LT(all.size(), size_t(size));
    std::memset(text, 0, size_t(size));
    std::memcpy(text, all.data(), all.size());

    kit::PrintSetup s;
    ASSERT_TRUE(kit::ReadPrintSetup(rec.get(), size, s));
    s.outputFile = (dir / "Plan ä.pdf").string();
    s.paperName = "iso_a3";
    s.widthMm = 297;
    s.heightMm = 420;
    s.landscape = true;
    s.dpi = 600;
    ASSERT_TRUE(kit::WritePrintSetup(rec.get(), size, s));
    kit::PrintSetup back;
    ASSERT_TRUE(kit::ReadPrintSetup(rec.get(), size, back));
    EXPECT_EQ(s.outputFile, back.outputFile);
    EXPECT_EQ("iso_a3", back.paperName);
    EXPECT_DOUBLE_EQ(297, back.widthMm);
    EXPECT_DOUBLE_EQ(420, back.heightMm);
    EXPECT_TRUE(back.landscape);
    EXPECT_EQ(600, back.dpi);
    EXPECT_NE(nullptr, std::strstr(text, "n-copies=3"));
    long h = 0, w = 0;
    ASSERT_TRUE(xvt_app_escape(XVT_ESC_GET_PRINTER_INFO, rec.get(), size, &h, &w, nullptr, nullptr));
    EXPECT_EQ(9921, w);  // 420 mm across at 600 dpi
    EXPECT_EQ(7016, h);
}

TEST_F(PrintTest, PageSetupDialogTakesTheScriptsAnswer)
{
    long size = 0;
    RecPtr rec = NewRecord(size);
    kit::SetPageSetupScript([](kit::PrintSetup& s) {
        s.landscape = true;
        return true;
    });
    ASSERT_TRUE(xvt_dm_post_page_setup(rec.get(), size));
    kit::PrintSetup s;
    ASSERT_TRUE(kit::ReadPrintSetup(rec.get(), size, s));
    EXPECT_TRUE(s.landscape);

    kit::SetPageSetupScript([](kit::PrintSetup& s) {
        s.landscape = false;
        return false;
    });
    EXPECT_FALSE(xvt_dm_post_page_setup(rec.get(), size));
    ASSERT_TRUE(kit::ReadPrintSetup(rec.get(), size, s));
    EXPECT_TRUE(s.landscape) << "Cancel keeps the record";
}

TEST_F(PrintTest, JobWritesOnePdfPageOfThePaperPerPage)
{
    ZLX_REQUIRE_ORACLE("pdfinfo");
    ZLX_REQUIRE_ORACLE("pdftotext");
    ZLX_REQUIRE_ORACLE("qpdf");
    ScratchDir dir;
    struct Case {
        double w, h;
        bool landscape;
        const char* size;
    };
    for (const Case& c : {Case{210, 297, false, "595.276 x 841.89 pts (A4)"},
                          Case{210, 297, true, "841.89 x 595.276 pts (A4)"},
                          Case{297, 420, false, "841.89 x 1190.55 pts (A3)"}}) {
        const auto pdf = dir / "out.pdf";
        long size = 0;
        RecPtr rec = FileRecord(pdf, c.w, c.h, c.landscape, size);
        ASSERT_TRUE(PrintNumberedPages(rec.get(), size, c.landscape ? 3 : 1));
        const std::string info = RunTool({"pdfinfo", pdf.string()});
        EXPECT_EQ(c.landscape ? "3" : "1", InfoField(info, "Pages")) << info;
        EXPECT_EQ(c.size, InfoField(info, "Page size")) << info;
        EXPECT_EQ("Probe", InfoField(info, "Title")) << info;
        if (!c.landscape)
            continue;
        const std::string text = RunTool({"pdftotext", "-f", "2", "-l", "2", pdf.string(), "-"});
        EXPECT_NE(std::string::npos, text.find("Seite 2")) << text;
        EXPECT_EQ(std::string::npos, text.find("Seite 3")) << text;
        std::string check;
        EXPECT_EQ(0, zlxtest::RunCapture({"qpdf", "--check", pdf.string()}, check)) << check;
    }
    // Only the target is left: no temporary file beside it.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST_F(PrintTest, OneJobAtATimeAndBandsOnlyOnAnOpenPage)
{
    ScratchDir dir;
    long size = 0;
    RecPtr rec = FileRecord(dir / "a.pdf", 210, 297, false, size);
    EXPECT_FALSE(xvt_print_open_page(rec.get())) << "no job";
    const WINDOW win = xvt_print_create_win(rec.get(), size, "A");
    ASSERT_NE(NULL_WIN, win);
    EXPECT_EQ(NULL_WIN, xvt_print_create_win(rec.get(), size, "B"));
    EXPECT_EQ(nullptr, xvt_print_get_next_band()) << "no page open";
    EXPECT_FALSE(xvt_print_close_page(rec.get()));
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    EXPECT_EQ((RCT{0, 0, 3508, 2480}), client);
    ASSERT_TRUE(xvt_print_open_page(rec.get()));
    const RCT* band = xvt_print_get_next_band();
    ASSERT_NE(nullptr, band);
    EXPECT_EQ(client, *band);
    EXPECT_EQ(nullptr, xvt_print_get_next_band());
    // An open page is closed by the next one and by the end of the job.
    ASSERT_TRUE(xvt_print_open_page(rec.get()));
    EXPECT_TRUE(xvt_print_close());
    EXPECT_FALSE(xvt_vobj_is_valid(win));
    EXPECT_FALSE(xvt_print_close()) << "no job left";
    EXPECT_TRUE(std::filesystem::exists(dir / "a.pdf"));
}

TEST_F(PrintTest, TextMeasuresAtThePrintersResolution)
{
    ScratchDir dir;
    long size = 0;
    RecPtr rec = FileRecord(dir / "m.pdf", 210, 297, false, size);
    const WINDOW win = xvt_print_create_win(rec.get(), size, "M");
    ASSERT_NE(NULL_WIN, win);
    xvt_dwin_set_font_size(win, 10);
    int lead = 0, asc = 0, desc = 0;
    xvt_dwin_get_font_metrics(win, &lead, &asc, &desc);
    // A 10-point line at 300 dpi is about 42 dots (at 96 dpi about 13 pixels).
    EXPECT_GT(lead + asc + desc, 35);
    EXPECT_LT(lead + asc + desc, 60);
    xvt_vobj_destroy(win);
    EXPECT_TRUE(xvt_print_close());
}

TEST_F(PrintTest, FailedWriteLeavesNoFileAndReportsFailure)
{
    ScratchDir dir;
    const auto pdf = dir / "big.pdf";
    long size = 0;
    RecPtr rec = FileRecord(pdf, 210, 297, false, size);
    {
        zlxtest::FileSizeLimit limit(200);
        EXPECT_FALSE(PrintNumberedPages(rec.get(), size, 2));
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "the temporary file is removed";

    RecPtr nowhere = FileRecord(dir / "missing" / "x.pdf", 210, 297, false, size);
    EXPECT_EQ(NULL_WIN, xvt_print_create_win(nowhere.get(), size, "x")) << "the output cannot be created";
}

bool ProcOnPrintThread(long data)
{
    auto* seen = reinterpret_cast<int*>(data);
    *seen = kit::IsGuiThread() ? 1 : 2;
    // A job posted to the GUI thread runs while the caller waits.
    std::atomic<bool> ran = false;
    kit::PostToGuiThread([&] { ran = true; });
    while (!ran)
        std::this_thread::yield();
    return true;
}

TEST_F(PrintTest, StartThreadRunsOnAnotherThreadAndServesTheGuiMeanwhile)
{
    int seen = 0;
    EXPECT_TRUE(xvt_print_start_thread(&ProcOnPrintThread, reinterpret_cast<long>(&seen)));
    EXPECT_EQ(2, seen);
    EXPECT_FALSE(xvt_print_start_thread([](long) { return false; }, 0));
}

} // namespace
