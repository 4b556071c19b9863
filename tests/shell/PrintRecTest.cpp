// Printer records and print jobs: the record's block in the configuration
// file against python's struct, damaged blocks, stored records that no
// longer fit the printer driver, the page metrics and decorations, and
// jobs written as PDF (checked with poppler and qpdf).
#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Print.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zlxtest::ScratchDir;

int32_t Version(const char* v) { return (v[0] - '0') * 100 + (v[2] - '0'); }

class PrintRecTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        mSavedTold = CPrintRec::sToldReplaced.load();
        CPrintRec::sToldReplaced = 0;
        mSavedPrn = gOptnPrn;
        mPdf = mScratch.path() / "out.pdf";
        kit::SetDefaultPrintFile(mPdf.string());
    }
    void TearDown() override
    {
        mRec.Destroy();
        kit::SetDefaultPrintFile({});
        kit::SetPageSetupScript({});
        CPrintRec::sToldReplaced = mSavedTold;
        gOptnPrn = mSavedPrn;
        gMenuShift = 0;
        BaseFixture::TearDown();
    }

    // The record's block written at `version` into a file; its path.
    fs::path WriteBlock(const char* version)
    {
        const fs::path path = mScratch.path() / (std::string("rec") + version + ".bin");
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(0, mRec.ReadWrite(1, file, Version(version), 0));
        EXPECT_EQ(0, file.Close());
        return path;
    }

    int ReadBlock(const fs::path& path, const char* version, CPrintRec& into, int skip = 0)
    {
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        return into.ReadWrite(0, file, Version(version), skip);
    }

    // A job with two pages, each drawing its number in its band.
    int PrintTwoPages(const char* head, const char* foot, int info)
    {
        if (mRec.OpenPrintJob("Netzplan", 0, info, head, foot) != 0)
            return -1;
        for (int page = 1; page <= 2; ++page) {
            if (mRec.OpenPage() != 0)
                break;
            while (mRec.NextBand()) {
                const std::string text = "Inhalt " + std::to_string(page);
                xvt_dwin_draw_text(mRec.mWin, mRec.mPrintRect.left, mRec.mPrintRect.top + 50, text.c_str(), -1);
            }
            if (mRec.ClosePage() != 0)
                break;
        }
        return mRec.ClosePrintJob();
    }

    CPrintRec mRec;
    fs::path mPdf;
    int mSavedTold = 0;
    OptnPrn mSavedPrn{};
};

std::string Tool(const std::vector<std::string>& argv)
{
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << argv[0];
    return out;
}

TEST_F(PrintRecTest, BlockLayoutByVersionAgainstPythonStruct)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    mRec.mRecord = {0x41, 0x00, 0xFF, 0x7E, 0x10};
    gOptnPrn.RecordSize = 5;
    struct Case {
        const char* version;
        const char* layout;  // what python finds
    };
    for (const Case& c : {Case{"3.0", "bytes=41 00 ff 7e 10"},
                          Case{"3.5", "saved=1 size16=5 bytes=41 00 ff 7e 10"},
                          Case{"4.2", "tag=DDR saved=1 size16=5 bytes=41 00 ff 7e 10"},
                          Case{"A.3", "tag=DDR saved=1 size32=5 bytes=41 00 ff 7e 10"}}) {
        const fs::path path = WriteBlock(c.version);
        const std::string script = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
v = sys.argv[2]
num = (ord(v[0]) - 48) * 100 + ord(v[2]) - 48
at = 0
out = []
if num >= 402:
    plus, n = struct.unpack_from('<ci', data, at); at += 5
    assert plus == b'+' and n == 4
    out.append('tag=' + data[at:at + 3].decode()); assert data[at + 3] == 0; at += 4
size = 5
if num >= 301:
    saved, = struct.unpack_from('<h', data, at); at += 2
    out.append('saved=%d' % saved)
    if num >= 1703:
        size, = struct.unpack_from('<i', data, at); at += 4; out.append('size32=%d' % size)
    else:
        size, = struct.unpack_from('<h', data, at); at += 2; out.append('size16=%d' % size)
out.append('bytes=' + ' '.join('%02x' % b for b in data[at:at + size]))
assert at + size == len(data), 'trailing bytes'
print(' '.join(out))
)";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, path.string(), c.version}, out)) << out;
        EXPECT_EQ(std::string(c.layout) + "\n", out) << c.version;
        CPrintRec back;
        ASSERT_EQ(0, ReadBlock(path, c.version, back)) << c.version;
        EXPECT_EQ(mRec.mRecord, back.mRecord) << c.version;
        EXPECT_EQ(1u, back.mRecMalloced);
    }
}

TEST_F(PrintRecTest, DamagedSizesAllocateNothing)
{
    // Tag, RecSaved 1, then the stored size and what follows it.
    auto file = [&](int32_t size, size_t bytes) {
        std::string b = "+";
        const int32_t four = 4;
        b.append(reinterpret_cast<const char*>(&four), 4);
        b.append("DDR", 4);
        const int16_t saved = 1;
        b.append(reinterpret_cast<const char*>(&saved), 2);
        b.append(reinterpret_cast<const char*>(&size), 4);
        b.append(bytes, 'x');
        return mScratch.write("damaged.bin", b);
    };
    struct Case {
        int32_t size;
        size_t bytes;
        int result;
    };
    for (const Case& c : {Case{-7, 10, -1}, Case{1000, 10, -1}, Case{0x7FFFFFFF, 10, -1}, Case{1, 10, -1},
                          Case{0, 10, 0}, Case{10, 10, 0}}) {
        CPrintRec rec;
        rec.mRecord = {1, 2};
        EXPECT_EQ(c.result, ReadBlock(file(c.size, c.bytes), "A.3", rec)) << c.size;
        if (c.size == 10)
            EXPECT_EQ(10u, rec.mRecord.size());
        else
            EXPECT_EQ((std::vector<unsigned char>{1, 2}), rec.mRecord) << c.size;
    }
    // A stored size of one byte is damage like the others: the file is
    // named damaged, no internal error is raised.
    const std::string trace = TraceText();
    EXPECT_EQ(std::string::npos, trace.find("Internal Error")) << trace;
    EXPECT_NE(std::string::npos, trace.find("No valid Size (1)")) << trace;
    EXPECT_NE(std::string::npos, trace.find("Datensatz in CPrintRec")) << trace;
}

TEST_F(PrintRecTest, AStoredRecordOfAnotherDriverIsReplacedAndTheUserToldOnce)
{
    CPrintRec edi;
    for (CPrintRec* rec : {&mRec, &edi}) {
        rec->mRecord.assign(100, 0x55);
        rec->mRecSize = 100;
        rec->mRecMalloced = 1;
        rec->GetMetrics();
        EXPECT_EQ(size_t(kPrintRecordSize), rec->mRecord.size());
        EXPECT_EQ(0u, rec->mRecMalloced);
        EXPECT_EQ(2480, rec->mWidth);
        EXPECT_EQ(3508, rec->mHeight);
        EXPECT_EQ(300, rec->mHres);
    }
    const std::string trace = TraceText();
    const std::string note = GetStr1(2225);
    const size_t first = trace.find(note);
    ASSERT_NE(std::string::npos, first) << trace;
    EXPECT_EQ(std::string::npos, trace.find(note, first + 1)) << "told once per run";

    // A stored record of the right size that does not parse goes the same way.
    CPrintRec broken;
    broken.mRecord.assign(size_t(kPrintRecordSize), 'x');
    broken.mRecMalloced = 1;
    broken.CheckRecord(0);
    EXPECT_FALSE(broken.HasRecord());
}

TEST_F(PrintRecTest, AValidStoredRecordKeepsItsPaper)
{
    mRec.CheckRecord(1);
    kit::PrintSetup s;
    ASSERT_TRUE(kit::ReadPrintSetup(mRec.mRecord.data(), long(mRec.mRecord.size()), s));
    s.landscape = true;
    s.widthMm = 297;
    s.heightMm = 420;
    ASSERT_TRUE(kit::WritePrintSetup(mRec.mRecord.data(), long(mRec.mRecord.size()), s));
    const fs::path path = WriteBlock("A.3");
    CPrintRec back;
    ASSERT_EQ(0, ReadBlock(path, "A.3", back));
    back.GetMetrics();
    EXPECT_EQ(1u, back.mRecMalloced);
    EXPECT_EQ(4961, back.mWidth);  // 420 mm across at 300 dpi
    EXPECT_EQ(3508, back.mHeight);
    EXPECT_EQ(3, back.PaperClass());
}

TEST_F(PrintRecTest, PageRectLosesTheLinesOfItsDecorations)
{
    struct Case {
        const char* head;
        const char* foot;
        int info;
        int topLines;
        int bottomLines;
    };
    for (const Case& c : {Case{nullptr, nullptr, 0, 0, 0}, Case{nullptr, "Fuss", 0, 0, 2},
                          Case{nullptr, nullptr, 1, 0, 2}, Case{nullptr, "Fuss", 1, 0, 3},
                          Case{"Titel", nullptr, 0, 2, 0}}) {
        ASSERT_EQ(0, mRec.OpenPrintJob("Probe", 1, c.info, c.head, c.foot));
        const long size = xvt_dwin_get_font_size(mRec.mWin);
        xvt_dwin_set_font_size(mRec.mWin, 8);
        const int line = mRec.LineHeight();
        xvt_dwin_set_font_size(mRec.mWin, size);
        const int m = 118;  // 10 mm at 300 dpi
        EXPECT_EQ(m + c.topLines * line, mRec.mPrintRect.top) << c.topLines;
        EXPECT_EQ(m, mRec.mPrintRect.left);
        EXPECT_EQ(2480 - m, mRec.mPrintRect.right);
        EXPECT_EQ(3508 - m - c.bottomLines * line, mRec.mPrintRect.bottom) << c.bottomLines;
        EXPECT_EQ(0, mRec.ClosePrintJob());
    }
}

TEST_F(PrintRecTest, AJobPrintsItsPagesWithTitleFooterAndInformationAsPdf)
{
    ZLX_REQUIRE_ORACLE("pdfinfo");
    ZLX_REQUIRE_ORACLE("pdftotext");
    ZLX_REQUIRE_ORACLE("qpdf");
    kit::SetPageSetupScript([](kit::PrintSetup& s) {
        s.landscape = true;
        return true;
    });
    ASSERT_EQ(0, PrintTwoPages("Wasserversorgung Nord", "Stand Mai", 1));
    EXPECT_EQ(2, mRec.mPageCount);
    EXPECT_EQ(NULL_WIN, mRec.mWin);
    const std::string info = Tool({"pdfinfo", mPdf.string()});
    EXPECT_NE(std::string::npos, info.find("841.89 x 595.276 pts (A4)")) << info;
    EXPECT_NE(std::string::npos, info.find("Netzplan")) << info;
    const std::string page2 = Tool({"pdftotext", "-f", "2", "-l", "2", mPdf.string(), "-"});
    for (const char* text : {"Wasserversorgung Nord", "Stand Mai", "ZOLVEX 8.4.41", "Seite 2", "Inhalt 2"})
        EXPECT_NE(std::string::npos, page2.find(text)) << text << "\n" << page2;
    EXPECT_EQ(std::string::npos, page2.find("Inhalt 1")) << page2;
    std::string check;
    EXPECT_EQ(0, zlxtest::RunCapture({"qpdf", "--check", mPdf.string()}, check)) << check;
}

TEST_F(PrintRecTest, FailuresShowTheirTextAndLeaveNoFile)
{
    // The output directory is missing: the job cannot be opened.
    kit::SetDefaultPrintFile((mScratch.path() / "nowhere" / "x.pdf").string());
    EXPECT_EQ(-1, mRec.OpenPrintJob("Probe", 1, 0, nullptr, nullptr));
    EXPECT_NE(std::string::npos, TraceText().find(GetStr1(1496)));
    mRec.FreeRecord();

    // The disk fills while the pages are written (the trace cannot take
    // the message meanwhile).
    kit::SetDefaultPrintFile(mPdf.string());
    {
        zlxtest::FileSizeLimit limit(300);
        EXPECT_EQ(-1, PrintTwoPages(nullptr, nullptr, 1));
    }
    EXPECT_FALSE(fs::exists(mPdf));
    EXPECT_EQ(NULL_WIN, mRec.mWin);

    // A directory in the file's place: the finished PDF cannot take its
    // name, the job fails with text 2223 and leaves no temporary file.
    fs::create_directory(mPdf);
    EXPECT_EQ(-1, PrintTwoPages(nullptr, nullptr, 1));
    EXPECT_NE(std::string::npos, TraceText().find(GetStr1(2223)));
    EXPECT_TRUE(fs::is_directory(mPdf));
    for (const auto& e : fs::directory_iterator(mScratch.path()))
        EXPECT_EQ(std::string::npos, e.path().filename().string().find(".out.pdf.")) << e.path();
}

TEST_F(PrintRecTest, PageSetupWithShiftStartsFromTheDefaultPrinter)
{
    gMenuShift = 1;
    EXPECT_EQ(0, mRec.PageSetup());
    EXPECT_NE(std::string::npos, TraceText().find(GetStr1(1345)));
    ASSERT_TRUE(mRec.HasRecord());

    kit::PrintSetup s;
    ASSERT_TRUE(kit::ReadPrintSetup(mRec.mRecord.data(), long(mRec.mRecord.size()), s));
    s.landscape = true;
    ASSERT_TRUE(kit::WritePrintSetup(mRec.mRecord.data(), long(mRec.mRecord.size()), s));
    // Unattended, the question is answered yes: the record starts afresh.
    EXPECT_EQ(0, mRec.PageSetup());
    ASSERT_TRUE(kit::ReadPrintSetup(mRec.mRecord.data(), long(mRec.mRecord.size()), s));
    EXPECT_FALSE(s.landscape);
    EXPECT_EQ(2480, mRec.mWidth);
}

// While the automatic tests run the printer's setup dialog is not shown:
// no queued answer reaches it, and their prints go into PDF files.
TEST_F(PrintRecTest, TheAutomaticTestsShowNoPageSetup)
{
    int shown = 0;
    kit::SetPageSetupScript([&shown](kit::PrintSetup&) {
        ++shown;
        return true;
    });
    const int saved = gAutoTestRunning;
    gAutoTestRunning = 1;
    EXPECT_EQ(0, mRec.PageSetupIfNone());
    gAutoTestRunning = saved;
    EXPECT_EQ(0, shown);
    EXPECT_TRUE(mRec.HasRecord());
    EXPECT_EQ(2480, mRec.mWidth);
    EXPECT_EQ(0, mRec.PageSetup());
    EXPECT_EQ(1, shown) << "outside the tests the setup is shown";
}

} // namespace

namespace {

CWRect Sheet(double x1, double y1, double x2, double y2)
{
    CWRect r(GSS);
    r.Set(x1, y1, x2, y2);
    return r;
}

// The preview's sheet drawn into a 200 x 200 window whose GSS y turns over
// at 200: the paper and its shadow clipped to the window, or nothing when
// the window lies inside the sheet.
class PreviewSheetTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 200, 200};
        mWin = xvt_win_create(W_DOC, &rct, "Vorschau", 0, NULL_WIN, 0, EM_ALL,
                              [](WINDOW, EVENT*) -> long { return 0; }, 0);
        ASSERT_NE(NULL_WIN, mWin);
        xvt_dwin_clear(mWin, 0xFFFFFF);
        mSavedYMax = gApplWin.GSSyMax;
        mSavedColors = xColorMap;
        gApplWin.GSSyMax = 200;
        xColorMap[0] = 0x000000;
        xColorMap[1] = 0x00FF00;
        xColorMap[9] = 0x0000FF;
        TakeDrawRecord();
    }
    void TearDown() override
    {
        xColorMap = mSavedColors;
        gApplWin.GSSyMax = mSavedYMax;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    // The rectangles drawn since the last call.
    std::vector<std::string> Rects()
    {
        std::vector<std::string> rects;
        for (const std::string& call : TakeDrawRecord())
            if (call.rfind("HcDevDrawRect", 0) == 0)
                rects.push_back(call);
        return rects;
    }
    uint32_t Pixel(int x, int y) { return uint32_t(kit::GetPixel(mWin, x, y)) & 0xFFFFFF; }

    WINDOW mWin = NULL_WIN;
    int32_t mSavedYMax = 0;
    std::array<int32_t, 16> mSavedColors{};
};

TEST_F(PreviewSheetTest, PaperAndShadowClippedToTheWindow)
{
    const struct {
        CWRect sheet;
        int shadow;
        std::vector<std::string> rects;
    } cases[] = {
        // Shadow 3 lies 24 units right and below (GSS y grows upwards).
        {Sheet(50, 50, 150, 150), 3, {"HcDevDrawRect 74 26 174 126", "HcDevDrawRect 50 50 150 150"}},
        // Beyond the window on the left and the top: both clipped.
        {Sheet(-50, 120, 100, 400), 1, {"HcDevDrawRect 0 112 108 200", "HcDevDrawRect 0 120 100 200"}},
        // Only partly covering the window's height still draws.
        {Sheet(-10, 50, 210, 150), 0, {"HcDevDrawRect 0 50 200 150", "HcDevDrawRect 0 50 200 150"}},
        // The window inside the sheet: nothing.
        {Sheet(-10, -10, 300, 300), 3, {}},
    };
    for (const auto& c : cases) {
        DrawPreviewSheet(mWin, c.sheet, c.shadow);
        EXPECT_EQ(c.rects, Rects()) << c.sheet.x1 << " " << c.sheet.y1 << " " << c.sheet.x2 << " " << c.sheet.y2;
    }
}

TEST_F(PreviewSheetTest, ThePaperCoversItsShadow)
{
    DrawPreviewSheet(mWin, Sheet(50, 50, 150, 150), 3);
    EXPECT_EQ(0x00FF00u, Pixel(100, 100)) << "paper";
    EXPECT_EQ(0x0000FFu, Pixel(165, 165)) << "shadow below and right of the paper on screen";
    EXPECT_EQ(0xFFFFFFu, Pixel(30, 30)) << "outside both";
    EXPECT_EQ(0xFFFFFFu, Pixel(165, 35)) << "outside both";
}

} // namespace
