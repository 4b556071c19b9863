// Printing the table editor over tables written by python's dbf package
// and opened directly in an editor window: the print file with plain and
// box-drawing frames, delimiters, the header block, pages with head and
// foot lines, the cut on a column boundary, the selection of a turned
// view, field texts that look like formats, a file that cannot be written,
// and the printer's PDF read back by poppler.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/EdiDirectDbf.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiPrint.h"
#include "SOURCE/editor/EdiPrntDlog.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/shell/PrintRec.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Print.h"
#include "tests/editor/EdiDlogDriver.h"
#include "tests/editor/EditorFixture.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The first `count` trimmed cells of a record line cut at `sep`, without
// the line number (all with count 0).
std::vector<std::string> Cells(const std::string& line, char sep, size_t count = 0)
{
    std::vector<std::string> cells;
    std::string cell;
    std::istringstream in(line);
    while (std::getline(in, cell, sep))
        cells.push_back(Trim(cell));
    if (cells.size() >= 2)
        cells.erase(cells.begin(), cells.begin() + 2);
    while (!cells.empty() && cells.back().empty())
        cells.pop_back();
    if (count > 0 && cells.size() > count)
        cells.resize(count);
    return cells;
}

class EdiPrintTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        mSavedConfig = gApplSetup.CONFIGDir;
        gApplSetup.CONFIGDir = mScratch.path() / "config";
        fs::create_directories(gApplSetup.CONFIGDir);
        mSavedBatch = gBatchMode;
        gBatchMode = 0;
        kit::ClearFileDialogAnswers();
        gOptnEdi.PrnGraf = 0;
        gOptnEdi.PrnVBars = 1;
        gOptnEdi.PrnHBars = 1;
        gOptnEdi.PrnDelis = 0;
        gOptnEdi.PrnCut = 0;
        gOptnEdi.PrnStartPos = 0;
        gOptnEdi.PrnPages = 0;
        gOptnEdi.PrnHead = 0;
        gOptnEdi.PrnToFile = 1;
        gOptnEdi.Dimens = 1;
        RegisterEdiWin();
    }
    void TearDown() override
    {
        DeleteVarDlogs();
        CloseDbfEdiWins();
        kit::ClearFileDialogAnswers();
        gBatchMode = mSavedBatch;
        gApplSetup.CONFIGDir = mSavedConfig;
        EditorFixture::TearDown();
    }

    // A table of `records` records written by python's dbf package with the
    // fields given (its notation) and the python expression of a record
    // from i, opened in an editor window.
    CEdiWin* OpenTable(int records, const char* fields = "NAME C(12); WERT N(8,2)",
                       const char* record = "('R%d' % i, i * 1.5)", int transposed = 0)
    {
        const fs::path path = mScratch.path() / "LISTE.DBF";
        const std::string script = std::string("import sys, dbf\n"
                                               "t = dbf.Table(sys.argv[1], sys.argv[2], codepage='cp1252')\n"
                                               "t.open(dbf.READ_WRITE)\n"
                                               "for i in range(int(sys.argv[3])):\n"
                                               "    t.append(") +
                                   record + ")\nt.close()\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-W", "ignore", "-c", script, path.string(), fields,
                                          std::to_string(records)},
                                         out))
            << out;
        EXPECT_EQ(0, OpenDbfInEdi("LISTE.DBF", path.parent_path(), transposed));
        return GetCurEdiWin();
    }

    // The print command into the file `name`, chosen in the save dialog.
    std::string PrintToFileNamed(CEdiWin* win, const char* name = "druck.txt", int selected = 0)
    {
        const fs::path file = mScratch.path() / name;
        kit::PushFileDialogAnswer(FL_CHOSEN, {file.string()});
        EXPECT_EQ(0, win->PrintEditor(selected));
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path mSavedConfig;
    int mSavedBatch = 0;
};

} // namespace

// Plain frames on the sample's pipes: "-" lines, "+" junctions under the
// heading and units, the "=" double line ended by "|", fields separated by
// "|" on the junctions' places, every line of the block equally long.
TEST_F(EdiPrintTest, PlainFramesWithVerticalBarsSeparateTheFieldsByBars)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    OpenEdiForInputMenu(LEIMNGR);
    CEdiWin* win = GetCurEdiWin();
    ASSERT_NE(nullptr, win);
    const auto lines = SplitLines(PrintToFileNamed(win));
    // "\n\n", top, names, middle, units, double, 7 records with frame
    // lines between them, the bottom line, the form feed's two lines.
    ASSERT_EQ(23u, lines.size());
    const std::string& top = lines[2];
    EXPECT_EQ(std::string(top.size(), '-'), top);
    const std::string& middle = lines[4];
    EXPECT_EQ('|', middle.front());
    EXPECT_EQ('|', middle.back());
    EXPECT_EQ(std::string::npos, middle.find_first_not_of("|+-"));
    EXPECT_EQ(std::string::npos, lines[6].find_first_not_of("|+="));
    EXPECT_EQ('|', lines[6].front());
    EXPECT_EQ('|', lines[6].back());
    EXPECT_EQ(std::string(top.size(), '-'), lines[20]);
    const size_t junctions = size_t(std::count(middle.begin(), middle.end(), '+'));
    EXPECT_EQ(size_t(win->DB()->EdiFlds().Count()), junctions);
    for (int i = 2; i <= 20; ++i) {
        const std::string& line = lines[size_t(i)];
        ASSERT_EQ(top.size(), line.size()) << i << ": " << line;
        if (i == 2 || i == 4 || i == 6 || i == 20)
            continue;
        // The bars of names, units and records stand on the junctions.
        for (size_t c = 1; c + 1 < line.size(); ++c) {
            if (middle[c] == '+') {
                EXPECT_EQ(i % 2 == 0 ? '+' : '|', line[c]) << i << ": " << line;
            }
        }
    }
}

// The cells of a table written by python's dbf package, as python holds
// them; box-drawing frames are the code page 437 bytes.
TEST_F(EdiPrintTest, BoxDrawingFramesWriteCodePage437Bytes)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    gOptnEdi.PrnGraf = 1;
    OpenEdiForInputMenu(LEIMNGR);
    CEdiWin* pipes = GetCurEdiWin();
    ASSERT_NE(nullptr, pipes);
    const auto lines = SplitLines(PrintToFileNamed(pipes));
    ASSERT_EQ(23u, lines.size());
    auto bytes = [](const std::string& s) {
        std::string set;
        for (char c : s)
            if (set.find(c) == std::string::npos)
                set += c;
        return set;
    };
    EXPECT_EQ(std::string("\xDA\xC4\xC2\xBF"), bytes(lines[2]));
    EXPECT_EQ(std::string("\xC3\xC4\xC5\xB4"), bytes(lines[4]));
    EXPECT_EQ(std::string("\xC6\xCD\xD8\xB5"), bytes(lines[6]));
    EXPECT_EQ('\xB3', lines[7].front());
    EXPECT_EQ(std::string("\xC0\xC4\xC1\xD9"), bytes(lines[20]));

    gOptnEdi.PrnGraf = 0;
    CEdiWin* win = OpenTable(3);
    ASSERT_NE(nullptr, win);
    const auto direct = SplitLines(PrintToFileNamed(win, "direct.txt"));
    // Top, names, double line, then the records (no units line for a
    // table opened directly).
    ASSERT_GE(direct.size(), 10u);
    EXPECT_EQ((std::vector<std::string>{"R0", "0.00"}), Cells(direct[5], '|', 2));
    EXPECT_EQ((std::vector<std::string>{"R2", "3.00"}), Cells(direct[9], '|', 2));
}

// Delimiters without a character: tabs and no frame lines; the header
// block indents at most 38 blanks and pads the label to 24.
TEST_F(EdiPrintTest, DelimitersWithoutACharacterGiveTabsAndNoFrames)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    gOptnEdi.PrnDelis = 1;
    gOptnEdi.DeliChar[0] = 0;
    gOptnEdi.PrnHead = 1;
    gOptnEdi.PrnStartPos = 50;
    CEdiWin* win = OpenTable(3);
    ASSERT_NE(nullptr, win);
    const std::string text = PrintToFileNamed(win);
    const auto lines = SplitLines(text);
    const std::string label = GetStr1(2208);
    const auto head = std::find_if(lines.begin(), lines.end(),
                                   [&](const std::string& l) { return l.find(label) != std::string::npos; });
    ASSERT_NE(lines.end(), head) << text;
    EXPECT_EQ(std::string(38, ' ') + label + std::string(24 - label.size(), ' ') + " ", head->substr(0, 63));
    int records = 0;
    for (const std::string& line : lines) {
        EXPECT_EQ(std::string::npos, line.find("---")) << line;
        EXPECT_EQ(std::string::npos, line.find('|')) << line;
        if (line.find("\t    ") != std::string::npos && Cells(line, '\t', 2).size() == 2 &&
            Cells(line, '\t', 2)[0][0] == 'R')
            ++records;
    }
    EXPECT_EQ(3, records) << text;
}

// Pages of 64 lines: the header block on page 1 and no head line there,
// the head line from page 2 on, every page filled so that its foot line
// stands on the same line, a form feed between pages.
TEST_F(EdiPrintTest, PagesAreFilledUpToTheFootLineAndSeparatedByFormFeeds)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    gOptnEdi.PrnPages = 1;
    gOptnEdi.PrnHead = 1;
    gOptnEdi.PrnHeadLine = 1;
    gOptnEdi.PrnFootLine = 1;
    const int records = 60;
    CEdiWin* win = OpenTable(records);
    ASSERT_NE(nullptr, win);
    const std::string text = PrintToFileNamed(win);
    std::vector<std::string> pages;
    std::istringstream in(text);
    for (std::string page; std::getline(in, page, '\f');)
        pages.push_back(page);
    // The file ends with the file's name and a form feed of its own.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ('\f', text.back());
    // 29 records a page (64 - 5 fixed lines, halved for the frame lines),
    // 23 on the first page beside the 5 lines above the table there.
    const int expectedPages = 1 + (records - 23 + 28) / 29;
    ASSERT_EQ(size_t(expectedPages), pages.size()) << text;
    const std::string path = win->DB()->Path();
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto lines = SplitLines(pages[p]);
        char foot[64];
        std::snprintf(foot, sizeof foot, GetStr1(1641), int(p + 1));
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [&](const std::string& l) { return Trim(l) == foot; });
        ASSERT_NE(lines.end(), at) << "page " << p + 1 << "\n" << pages[p];
        // A full page has no room left to fill: its foot line follows the
        // table directly, one line further down.
        const bool full = p > 0 && p + 1 < pages.size();
        EXPECT_EQ(full ? 64 : 63, at - lines.begin()) << "page " << p + 1;
        EXPECT_EQ(p == 0, pages[p].find(GetStr1(2208)) != std::string::npos) << p;
        EXPECT_EQ(p > 0, Trim(lines[0]) == path) << p << ": " << lines[0];
    }
    EXPECT_NE(std::string::npos, pages.back().find("R59"));
}

// The cut at 80 with columns of 30 characters keeps two columns and falls
// on their boundary, 7 + 30 + 30 + 1 characters after the indent; the
// frames are as long as the records. Without cutting nothing is cut.
TEST_F(EdiPrintTest, TheCutFallsOnAColumnBoundary)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenTable(2, "A C(29); B C(29); C C(29)", "('a%d' % i, 'b', 'c')");
    ASSERT_NE(nullptr, win);
    win->mOutMode = EDIOUT_PRNFILE;
    ASSERT_EQ(0, win->CalcColumns());
    const struct {
        int cut, cutPos, startPos, expected;
    } cases[] = {{1, 80, 0, 68}, {1, 85, 5, 73}, {1, 68, 0, 38}, {0, 80, 0, kPrnNoCut}};
    for (const auto& c : cases) {
        gOptnEdi.PrnCut = c.cut;
        gOptnEdi.PrnCutPos = c.cutPos;
        gOptnEdi.PrnStartPos = c.startPos;
        CalcCutPos(*win);
        EXPECT_EQ(c.expected, gOptnEdi.PrnCutPos) << c.cutPos << " " << c.startPos;
    }
    win->mOutMode = EDIOUT_SCREEN;
    gOptnEdi.PrnCut = 1;
    gOptnEdi.PrnCutPos = 80;
    gOptnEdi.PrnStartPos = 0;
    const auto lines = SplitLines(PrintToFileNamed(win));
    EXPECT_EQ(80, gOptnEdi.PrnCutPos);
    ASSERT_GE(lines.size(), 10u);
    // Top, names, double line, two records with a frame line between
    // them, the bottom line.
    for (int i = 2; i <= 8; ++i)
        EXPECT_EQ(68u, lines[size_t(i)].size()) << i << ": " << lines[size_t(i)];
    EXPECT_EQ((std::vector<std::string>{"a0", "b"}), Cells(lines[5], '|'));
}

// The selection of a turned view prints only the selected records.
TEST_F(EdiPrintTest, TheSelectionOfATurnedViewPrintsOnlyItsRecords)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenTable(5, "NAME C(12); WERT N(8,2)", "('R%d' % i, i * 1.5)", 1);
    ASSERT_NE(nullptr, win);
    ASSERT_TRUE(win->mTransposed);
    win->mBoxModeOn = 1;
    win->mSelAnchorLine = 3;
    win->mSelEndLine = 2;
    win->mSelAnchorClmn = 0;
    win->mSelEndClmn = 1;
    const std::string text = PrintToFileNamed(win, "turned.txt", 1);
    for (const char* shown : {"R2", "R3", "3.00", "4.50"})
        EXPECT_NE(std::string::npos, text.find(shown)) << shown << "\n" << text;
    for (const char* hidden : {"R1", "R4", "6.00"})
        EXPECT_EQ(std::string::npos, text.find(hidden)) << hidden << "\n" << text;
}

// Field texts and the delimiter pass through as they are: no format is
// made of them, whatever their length.
TEST_F(EdiPrintTest, FieldTextsThatLookLikeFormatsArePrintedAsTheyAre)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    gOptnEdi.PrnDelis = 1;
    std::snprintf(gOptnEdi.DeliChar, sizeof gOptnEdi.DeliChar, "%%");
    CEdiWin* win = OpenTable(2, "T C(250)", "(('%s%n%d 100% ' * 30)[:250],)");
    ASSERT_NE(nullptr, win);
    const auto lines = SplitLines(PrintToFileNamed(win));
    const std::string cell = std::string("%s%n%d 100% %s%n%d 100% ").substr(0, 24);
    const auto record = std::find_if(lines.begin(), lines.end(),
                                     [&](const std::string& l) { return l.find(cell) != std::string::npos; });
    ASSERT_NE(lines.end(), record);
    EXPECT_EQ('%', record->front());
    EXPECT_GE(record->size(), 250u);
}

// A file that cannot be written: reported, the view back in screen mode.
TEST_F(EdiPrintTest, AFullDiskEndsThePrintWithTheViewBackOnScreen)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "/dev/full is not there";
    OpenSample();
    CEdiWin* win = OpenTable(200);
    ASSERT_NE(nullptr, win);
    kit::PushFileDialogAnswer(FL_CHOSEN, {"/dev/full"});
    EXPECT_EQ(-1, win->PrintEditor(0));
    EXPECT_EQ(EDIOUT_SCREEN, win->mOutMode);
    EXPECT_EQ(nullptr, win->mPrnFile);
    // Cancel in the save dialog prints nothing.
    kit::PushFileDialogAnswer(FL_CANCELLED);
    EXPECT_EQ(-1, win->PrintEditor(0));
}

// The printer: the job on the print thread writes the PDF whose text shows
// the same records as the print file; the screen window, output mode 0
// and the first line come back. A job that cannot open prints nothing.
TEST_F(EdiPrintTest, ThePrinterPdfShowsTheRecordsOfThePrintFile)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ZLX_REQUIRE_ORACLE("pdftotext");
    ZLX_REQUIRE_ORACLE("pdfinfo");
    OpenSample();
    const int records = 150;
    CEdiWin* win = OpenTable(records);
    ASSERT_NE(nullptr, win);
    const auto fileLines = SplitLines(PrintToFileNamed(win));
    win->mStartLine = 4;
    const WINDOW screen = win->mWin;
    CPrintRec* const saved = gEdiPrinter;
    gOptnEdi.PrnToFile = 0;
    {
        CPrintRec unwritable;
        gEdiPrinter = &unwritable;
        kit::SetDefaultPrintFile((mScratch.path() / "missing" / "x.pdf").string());
        EXPECT_EQ(0, win->PrintToPrinter(0));
        EXPECT_FALSE(fs::exists(mScratch.path() / "missing" / "x.pdf"));
        unwritable.Destroy();
    }
    CPrintRec printer;
    gEdiPrinter = &printer;
    const fs::path pdf = mScratch.path() / "druck.pdf";
    kit::SetDefaultPrintFile(pdf.string());
    EXPECT_EQ(0, win->PrintEditor(0));
    EXPECT_EQ(EDIOUT_SCREEN, win->mOutMode);
    EXPECT_EQ(4, win->mStartLine);
    EXPECT_EQ(screen, win->mWin);
    printer.Destroy();
    gEdiPrinter = saved;
    kit::SetDefaultPrintFile({});

    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdfinfo", pdf.string()}, info));
    EXPECT_EQ(std::string::npos, info.find("Pages:           1\n")) << info;
    std::string all;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdftotext", "-layout", pdf.string(), "-"}, all));
    std::vector<std::vector<std::string>> fromFile, fromPdf;
    for (const std::string& line : fileLines)
        if (line.size() > 2 && line[0] == '|' && std::isdigit(static_cast<unsigned char>(Trim(line.substr(1))[0])))
            fromFile.push_back(Cells(line, '|'));
    for (const std::string& line : SplitLines(all)) {
        const std::string t = Trim(line);
        if (t.size() > 2 && t[0] == '|' && std::isdigit(static_cast<unsigned char>(Trim(t.substr(1))[0])))
            fromPdf.push_back(Cells(t, '|'));
    }
    EXPECT_EQ(size_t(records), fromFile.size());
    EXPECT_EQ(fromFile, fromPdf);
}

// The editor window closed while its job prints: the job prints its own
// copy of the lines and options to the end, and nothing uses the closed
// window afterwards.
TEST_F(EdiPrintTest, ClosingTheEditorWhileItPrintsTakesNothingFromTheJob)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ZLX_REQUIRE_ORACLE("pdftotext");
    OpenSample();
    const int records = 120;
    CEdiWin* win = OpenTable(records);
    ASSERT_NE(nullptr, win);
    CPrintRec printer;
    CPrintRec* const saved = gEdiPrinter;
    gEdiPrinter = &printer;
    const fs::path pdf = mScratch.path() / "closed.pdf";
    kit::SetDefaultPrintFile(pdf.string());
    gOptnEdi.PrnToFile = 0;
    const int windows = gSubWinMgr.CountOfType(EDIWIN);
    bool closed = false;
    kit::PostToGuiThread([win, &closed] {
        gSubWinMgr.CloseSubByWin(win, 1);
        gOptnEdi.PrnHead = 0;
        closed = true;
    });
    gOptnEdi.PrnHead = 1;
    EXPECT_EQ(0, win->PrintEditor(0));
    EXPECT_TRUE(closed);
    EXPECT_EQ(windows - 1, gSubWinMgr.CountOfType(EDIWIN));
    printer.Destroy();
    gEdiPrinter = saved;
    kit::SetDefaultPrintFile({});
    std::string all;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdftotext", "-layout", pdf.string(), "-"}, all));
    EXPECT_NE(std::string::npos, all.find("R119")) << all;
    EXPECT_NE(std::string::npos, all.find(GetStr1(2208))) << all;
}

// Dialog 119 enables what the chosen output needs; the selection only
// with selected cells; OK prints the current editor. Dialog 120 enables
// the cut position with the cut and the bars only without delimiters.
TEST_F(EdiPrintTest, ThePrintDialogsEnableWhatTheOutputNeedsAndOkPrints)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    RegisterVarDlogs();
    CEdiWin* win = OpenTable(3);
    ASSERT_NE(nullptr, win);
    SetCurEdiWin(win);
    gOptnEdi.PrnPages = 0;
    const fs::path file = mScratch.path() / "dialog.txt";
    kit::PushFileDialogAnswer(FL_CHOSEN, {file.string()});
    edidlg::WhileOpen(
        EDIPRNT_DLG_RES,
        [](WINDOW d) {
            EXPECT_FALSE(edidlg::Enabled(d, 31));
            for (int id : {1274, 2277, 3276, 10, 1278, 1279})
                EXPECT_FALSE(edidlg::Enabled(d, id)) << id;
            EXPECT_TRUE(edidlg::Enabled(d, 120));
            EXPECT_TRUE(edidlg::Enabled(d, 21));
        },
        [] { RunEdiPrntDlog(0); });
    EXPECT_TRUE(fs::exists(file));
    gOptnEdi.PrnCut = 0;
    gOptnEdi.PrnDelis = 1;
    edidlg::WhileOpen(
        EDIFILEPRNT_DLG_RES,
        [](WINDOW d) {
            for (int id : {2090, 1081, 2081, 1088, 1089, 1091})
                EXPECT_FALSE(edidlg::Enabled(d, id)) << id;
            for (int id : {1196, 2196, 3196, 1281})
                EXPECT_TRUE(edidlg::Enabled(d, id)) << id;
        },
        [] { RunDlogByNo(EDIFILEPRNT_DLG_RES, 0); });
}
