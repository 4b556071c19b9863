// Drawing the fixed-layout view: numbers shortened to their column (the
// general format checked against python's) while time stamps stay whole,
// row marks, the text buffer and print file lines with the cut and a write
// that fails, the shading of alternate lines on screen and grid lines
// instead, and group lines in the inactive colours while the groups are out
// of date.
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/styles/ColorTable.h"
#include "tests/editor/EditorFixture.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

// A view of groups: one title line and two statistic lines.
class GroupedView : public CDbView {
public:
    int32_t GroupLineCount() const override { return 3; }
    void LineToGroup(int32_t line, int32_t* group, int32_t* statLine) const override
    {
        *group = 0;
        *statLine = line;
    }
    int32_t GroupCount() const override { return 1; }
    int HasStatistics() const override { return 1; }
    int32_t GroupRecCount(int32_t) const override { return mRecCount; }
    std::string GroupStatText(int32_t, int16_t) const override { return "1.5"; }
};

class FixedDbViewDraw : public EditorFixture {
protected:
    std::unique_ptr<CFixedDbView> PipeView(int outMode, int width = 900, int height = 300)
    {
        auto view = std::make_unique<CFixedDbView>();
        view->AttachWindow(Window(width, height));
        view->mOutMode = outMode;
        EXPECT_EQ(0, view->SetObjType(LEIMNGR));
        EXPECT_EQ(0, view->CalcColumns());
        return view;
    }

    static std::string ReadAll(std::FILE* f)
    {
        std::fflush(f);
        std::rewind(f);
        std::string text;
        for (int c; (c = std::fgetc(f)) != EOF;)
            text += char(c);
        return text;
    }
};

} // namespace

TEST_F(FixedDbViewDraw, NumbersAreCutToTheirColumnThenShownInGeneralFormat)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CFixedDbView view;
    view.mOutMode = EDIOUT_PRNFILE;
    const struct {
        int width;
        const char* text;
        const char* shown;
    } cases[] = {
        {12, "  1234.5678", "  1234.5678"}, // fits: left alone
        {8, "1234.5678", "1234.56"},
        {6, "1234.5678", "1234."},           // stops as soon as it fits, point kept
        {5, "1234.5678", "1234"},            // down to and including the point
        {8, "123456789.5", ""},              // general format, 2 digits
        {10, "-98765432109.25", ""},         // general format, 4 digits
    };
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", "print('%.2g|%.4g' % (123456789.5, -98765432109.25))"},
                                     out));
    const std::string general2 = out.substr(0, out.find('|'));
    const std::string general4 = out.substr(out.find('|') + 1, out.find('\n') - out.find('|') - 1);
    for (const auto& c : cases) {
        view.mClmnPos[0] = 0;
        view.mClmnPos[1] = c.width;
        std::string text = c.text;
        view.ShortenNumber(text, 0, EDILINE_RECORD);
        const std::string want = c.shown[0] ? c.shown : (c.width == 8 ? general2 : general4);
        EXPECT_EQ(want, text) << c.width << " " << c.text;
    }
    EXPECT_EQ("1.2e+08", general2);
}

TEST_F(FixedDbViewDraw, RowMarksFollowTheLineAndTheOutput)
{
    GroupedView groups;
    CFixedDbView view;
    view.mView = &groups;
    const struct {
        int mode;
        int inactive;
        int32_t stat;
        int negative;
        const char* mark;
    } cases[] = {
        {EDIOUT_SCREEN, 1, -2, 0, "*"},  {EDIOUT_SCREEN, 0, 5, 0, "-"},   {EDIOUT_SCREEN, 0, 1, 1, "+"},
        {EDIOUT_SCREEN, 0, -1, 0, "#"},  {EDIOUT_TEXTBUF, 0, -1, 0, ""},  {EDIOUT_PRNFILE, 0, -1, 0, "#"},
        {EDIOUT_PRNFILE, 0, -2, 0, " "}, {EDIOUT_SCREEN, 0, -2, 0, ""},   {EDIOUT_TEXTBUF, 1, -2, 0, "*"},
    };
    for (const auto& c : cases) {
        view.mOutMode = c.mode;
        gOptnEdi.GroupNegative = c.negative;
        EXPECT_EQ(c.mark, view.RowMark(c.inactive, c.stat)) << c.mode << " " << c.inactive << " " << c.stat;
    }
    view.mView = nullptr;
}

TEST_F(FixedDbViewDraw, TextBufferLineIsSeparatorLedCellsEndingInCrLf)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto view = PipeView(EDIOUT_TEXTBUF);
    ASSERT_EQ(0, view->DrawLines(0, 1, nullptr));
    const std::string& text = view->mTextBuf;
    const size_t end = text.find("\r\n");
    ASSERT_NE(std::string::npos, end);
    const std::string first = text.substr(0, end);
    EXPECT_EQ(0u, first.find("1\t"));
    EXPECT_EQ(std::string::npos, text.find('#'));
    const int fields = Table(LEIMNGR)->EdiFlds().Count();
    EXPECT_EQ(fields, int(std::count(first.begin(), first.end(), '\t')));
    EXPECT_EQ(0u, text.compare(end + 2, 2, "2\t"));
    EXPECT_EQ(text.size() - 2, text.rfind("\r\n"));
    // The first pipe's start node is its first cell, as the table holds it.
    char stored[256] = {};
    Table(LEIMNGR)->ReadRec(0);
    std::string name = Table(LEIMNGR)->GetText(Table(LEIMNGR)->EdiFlds().Get(0), stored);
    name.erase(name.find_last_not_of(' ') + 1);
    EXPECT_EQ(0u, first.find("1\t" + name + "\t"));
}

TEST_F(FixedDbViewDraw, DeletedRecordShowsAStarAfterItsNumber)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto view = PipeView(EDIOUT_TEXTBUF);
    CKyxDbObj* pipes = Table(LEIMNGR);
    pipes->ReadRec(2);
    pipes->SetDel();
    ASSERT_EQ(0, view->DrawLines(0, 3, nullptr));
    std::istringstream lines(view->mTextBuf);
    std::string line;
    std::vector<std::string> heads;
    while (std::getline(lines, line))
        heads.push_back(line.substr(0, line.find('\t')));
    ASSERT_EQ(4u, heads.size());
    EXPECT_EQ("1", heads[0]);
    EXPECT_EQ("3*", heads[2]);
    EXPECT_EQ("4", heads[3]);
}

TEST_F(FixedDbViewDraw, PrintFileLineIsCutAndClosedWithTheSeparator)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    gOptnEdi.PrnGraf = 0;
    gOptnEdi.PrnCut = 1;
    gOptnEdi.PrnCutPos = 40;
    gOptnEdi.PrnStartPos = 0;
    auto view = PipeView(EDIOUT_PRNFILE);
    std::FILE* f = std::tmpfile();
    ASSERT_NE(nullptr, f);
    view->mPrnFile = f;
    ASSERT_EQ(0, view->DrawLine(0, EDILINE_RECORD));
    const std::string text = ReadAll(f);
    std::fclose(f);
    view->mPrnFile = nullptr;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ('\n', text.back());
    EXPECT_EQ('|', text[text.size() - 2]);
    EXPECT_LE(int(text.size()) - 1, gOptnEdi.PrnCutPos);
    EXPECT_EQ("|    1 |", text.substr(0, 8));
    // Without the cut every field is written.
    gOptnEdi.PrnCut = 0;
    f = std::tmpfile();
    view->mPrnFile = f;
    ASSERT_EQ(0, view->DrawLine(0, EDILINE_RECORD));
    const std::string whole = ReadAll(f);
    std::fclose(f);
    view->mPrnFile = nullptr;
    EXPECT_GT(whole.size(), text.size());
    EXPECT_EQ(Table(LEIMNGR)->EdiFlds().Count() + 2, int(std::count(whole.begin(), whole.end(), '|')));
}

TEST_F(FixedDbViewDraw, FailedWriteEndsTheLineAndStopsTheDrawing)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto view = PipeView(EDIOUT_PRNFILE);
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full)
        GTEST_SKIP() << "/dev/full is not there";
    std::setvbuf(full, nullptr, _IONBF, 0);
    view->mPrnFile = full;
    EXPECT_EQ(-1, view->DrawLine(0, EDILINE_RECORD));
    EXPECT_EQ(-1, view->DrawLines(0, -1, nullptr));
    std::fclose(full);
    view->mPrnFile = nullptr;
}

TEST_F(FixedDbViewDraw, OddLinesAreShadedUnlessGridLinesAreOn)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    gOptnEdi.BgColor = 1;
    const COLOR bg = COLOR(ColorOfIndex(1)) & 0xFFFFFF;
    const COLOR shaded = COLOR(DarkenColor(int32_t(ColorOfIndex(1)))) & 0xFFFFFF;
    ASSERT_NE(bg, shaded);
    for (int lines : {0, 1}) {
        gOptnEdi.Lines = lines;
        auto view = PipeView(EDIOUT_SCREEN);
        view->DrawFrame(0, -1, -1, nullptr);
        ASSERT_EQ(0, view->DrawLines(0, -1, nullptr));
        // A point in the empty left part of the numeric column ANFNR.
        const int x = view->ClmnX(2) + 3;
        auto pixel = [&](int line) {
            const int y = view->mDevHeight - (view->LineY(line) + view->mLineHeight / 2);
            return kit::GetPixel(mWin, x, y) & 0xFFFFFF;
        };
        EXPECT_EQ(bg, pixel(0)) << lines;
        EXPECT_EQ(lines ? bg : shaded, pixel(1)) << lines;
        EXPECT_EQ(bg, pixel(2)) << lines;
        xvt_vobj_destroy(mWin);
        mWin = NULL_WIN;
    }
}

TEST_F(FixedDbViewDraw, GroupLinesTakeTheInactiveColoursWhileOutOfDate)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    gOptnEdi.Lines = 1;
    gColors.EdiBgInactive = 7;
    gOptnEdi.BgColor = 1;
    GroupedView groups;
    ASSERT_EQ(0, groups.SetObjTyp(LEIMNGR));
    auto view = std::make_unique<CFixedDbView>();
    view->AttachWindow(Window(900, 400));
    view->mView = &groups;
    ASSERT_EQ(0, view->CalcColumns());
    const int x = view->ClmnX(2) + 3;
    const int32_t recLines = groups.LineCount();
    auto pixel = [&] {
        const int32_t line = recLines + 1 + 0;
        const int y = view->mDevHeight - (view->LineY(line) + view->mLineHeight / 2);
        return kit::GetPixel(mWin, x, y) & 0xFFFFFF;
    };
    view->DrawFrame(0, -1, -1, nullptr);
    ASSERT_EQ(0, view->DrawLines(0, -1, nullptr));
    EXPECT_EQ(COLOR(ColorOfIndex(1)) & 0xFFFFFF, pixel());
    groups.mGroupsCurrent = 0;
    view->DrawFrame(0, -1, -1, nullptr);
    ASSERT_EQ(0, view->DrawLines(0, -1, nullptr));
    EXPECT_EQ(COLOR(ColorOfIndex(7)) & 0xFFFFFF, pixel());
    view->mView = nullptr;
}

TEST_F(FixedDbViewDraw, SceneNumberOutsideTheListKeepsTheCellColours)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CSceneList scenes;
    gSceneList = &scenes;
    gOptnEdi.Lines = 1;
    gOptnEdi.BgColor = 1;
    gColors.EdiBgCalcParam = 7;
    CKyxDbObj* pipes = Table(LEIMNGR);
    OneObjFld* desc = pipes->FldDesc(pipes->EdiFlds().Get(2));
    ASSERT_NE(nullptr, desc);
    desc->CalcMode = 1;
    auto view = PipeView(EDIOUT_SCREEN);
    auto pixel = [&] {
        const int x = view->ClmnX(2) + 3;
        const int y = view->mDevHeight - (view->LineY(0) + view->mLineHeight / 2);
        return kit::GetPixel(mWin, x, y) & 0xFFFFFF;
    };
    view->DrawFrame(0, -1, -1, nullptr);
    ASSERT_EQ(0, view->DrawLines(0, -1, nullptr));
    EXPECT_EQ(COLOR(ColorOfIndex(7)) & 0xFFFFFF, pixel());
    desc->Origin |= FLDORIGIN_SCENE;
    desc->ScnNo = 3;
    view->DrawFrame(0, -1, -1, nullptr);
    ASSERT_EQ(0, view->DrawLines(0, -1, nullptr));
    EXPECT_EQ(COLOR(ColorOfIndex(1)) & 0xFFFFFF, pixel());
    std::fflush(gTraceFile);
    EXPECT_NE(std::string::npos, TraceText().find("ScnNo >= 0 && ScnNo < gSceneList->Count()"));
    desc->Origin &= uint8_t(~FLDORIGIN_SCENE);
    gSceneList = nullptr;
}

// A number too wide for its column is shortened, a time stamp never: it
// keeps every character even where it overruns the column.
TEST_F(FixedDbViewDraw, TimeStampsAreNeverShortened)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    gOptnEdi.ResolveTagFields = 0;
    gOptnEdi.PrnGraf = 0;
    gOptnEdi.PrnCut = 0;
    CKyxDbObj* pipes = Table(LEIMNGR);
    // The first numeric field of the editor list with four decimals or more.
    int pos = -1;
    int16_t no = 0;
    for (int p = 0; p < pipes->EdiFlds().Count() && pos < 0; ++p) {
        const int16_t f = pipes->EdiFlds().Get(p);
        if (pipes->FldIsNum(f, 0) && pipes->FldDec(f) >= 4 && pipes->FldLen(f, 0) >= 10)
            pos = p, no = f;
    }
    ASSERT_GE(pos, 0) << "the pipe table has no numeric field with four decimals";
    pipes->ReadRec(0);
    pipes->PutDouble(no, 1234.5678);
    ASSERT_EQ(0, pipes->WriteRec(0));
    OneObjFld* desc = pipes->FldDesc(no);
    ASSERT_NE(nullptr, desc);
    const uint32_t savedFlags = desc->Flags;
    for (const bool timeStamp : {false, true}) {
        desc->Flags = timeStamp ? (savedFlags | FLDDISP_TIMESTAMP) : (savedFlags & ~FLDDISP_TIMESTAMP);
        auto view = PipeView(EDIOUT_PRNFILE);
        // Six characters wide: room for "1234." only.
        const int32_t width = 6 * view->mSizeCharW;
        for (size_t i = size_t(pos) + 1; i < view->mClmnPos.size(); ++i)
            view->mClmnPos[i] = view->mClmnPos[size_t(pos)] + width * int32_t(i - size_t(pos));
        std::FILE* f = std::tmpfile();
        ASSERT_NE(nullptr, f);
        view->mPrnFile = f;
        ASSERT_EQ(0, view->DrawLine(0, EDILINE_RECORD));
        const std::string line = ReadAll(f);
        std::fclose(f);
        view->mPrnFile = nullptr;
        // The cells between the separators; the first is the row header.
        std::vector<std::string> cells;
        std::istringstream split(line);
        for (std::string cell; std::getline(split, cell, '|');)
            cells.push_back(cell.substr(0, cell.find_last_not_of(' ') + 1));
        ASSERT_GT(cells.size(), size_t(pos) + 2) << line;
        const std::string shown = cells[size_t(pos) + 2].substr(cells[size_t(pos) + 2].find_first_not_of(' '));
        if (timeStamp)
            EXPECT_EQ(0u, shown.find("1234.5678")) << shown;
        else
            EXPECT_EQ("1234.", shown);
    }
    desc->Flags = savedFlags;
}
