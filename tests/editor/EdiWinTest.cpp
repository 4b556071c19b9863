// The editor window over the sample network's pipe table: opening from
// the input menu, a type whose table is not open, the keys Tab and back-Tab
// and the turned display, the scroll bars (no thumb for a share of 95 %,
// the thumb position to the first line), scrolling the picture, the layout
// record, copying cells to the clipboard and the field menu's command.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/tables/CFldArr.h"
#include "platform/kit/Clipboard.h"
#include "platform/kit/Question.h"
#include "platform/kit/ScrollBar.h"
#include "tests/editor/EditorFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class EdiWinTest : public EditorFixture {
protected:
    CEdiWin* OpenPipes()
    {
        RegisterEdiWin();
        OpenEdiForInputMenu(LEIMNGR);
        auto* win = GetCurEdiWin();
        EXPECT_NE(nullptr, win);
        return win;
    }
};

} // namespace

TEST(EdiEffectiveKey, TabAndBackTabActAsRightAndLeftAndTheTurnedDisplaySwapsDirections)
{
    const struct {
        int key, turned, effective;
    } cases[] = {{K_TAB, 0, K_RIGHT},  {K_BTAB, 0, K_LEFT},  {K_HOME, 0, K_LHOME}, {K_END, 0, K_LEND},
                 {K_WLEFT, 0, K_LEFT}, {K_ENTER, 0, 0},      {K_UP, 1, K_LEFT},    {K_DOWN, 1, K_RIGHT},
                 {K_RIGHT, 1, K_DOWN}, {K_LEFT, 1, K_UP},    {K_PREV, 1, K_LHOME}, {K_NEXT, 1, K_LEND},
                 {K_LHOME, 1, K_PREV}, {K_LEND, 1, K_NEXT},  {K_TAB, 1, K_DOWN},   {'a', 1, 'a'}};
    for (const auto& c : cases)
        EXPECT_EQ(c.effective, EdiEffectiveKey(c.key, c.turned)) << c.key << " " << c.turned;
}

TEST_F(EdiWinTest, TheInputMenuOpensThePipeTableInAnEditorWindow)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    ASSERT_NE(NULL_WIN, win->mWin);
    EXPECT_EQ(LEIMNGR, win->ObjType());
    EXPECT_EQ(7, win->mView->RecLineCount());
    const std::string title = win->Title();
    EXPECT_NE(std::string::npos, title.find("7")) << title;
    // A second call activates the same window.
    OpenEdiForInputMenu(LEIMNGR);
    EXPECT_EQ(1, gSubWinMgr.CountOfType(EDIWIN));
}

TEST_F(EdiWinTest, ATypeWithoutAnOpenTableFallsBackToTypeOneAtLineZero)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    RegisterEdiWin();
    auto* win = dynamic_cast<CEdiWin*>(gSubWinMgr.CreateSub(EDIWIN, 1));
    ASSERT_NE(nullptr, win);
    win->OpenOnType(FREMDMNGR, 5);
    EXPECT_EQ(1, win->ObjType());
    EXPECT_EQ(0, win->mStartLine);
}

TEST_F(EdiWinTest, ScrollBarsHideTheThumbForAVisibleShareOf95PercentAndTheThumbSetsTheFirstLine)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    gOptnEdi.Scrolls = 1;
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    // A window with room for far more than the seven pipes.
    const RCT big{0, 0, 600, 900};
    xvt_vobj_move(win->mWin, &big);
    win->Relayout();
    ASSERT_GE(win->PageSize(), 7);
    win->UpdateScrollBars();
    // Seven pipes fit the window: no proportional thumb.
    EXPECT_EQ(0, xvt_sbar_get_proportion(win->mWin, VSCROLL));
    int min = -1, max = -1;
    xvt_sbar_get_range(win->mWin, VSCROLL, &min, &max);
    EXPECT_EQ(0, min);
    EXPECT_EQ(SCROLL_RANGE_MAX, max);
    // The thumb at its end: truncation of 32767 / 32767 x (lines + 0.5).
    EVENT ev{};
    ev.type = E_VSCROLL;
    ev.v.scroll.what = SC_THUMB;
    ev.v.scroll.pos = SCROLL_RANGE_MAX;
    win->EventHandler(&ev, win->mWin);
    EXPECT_EQ(win->TotalLines(), win->mStartLine);
}

TEST_F(EdiWinTest, TheLayoutRecordKeepsTheTypeAndTheTurnedDisplay)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    win->mTransposed = 1;
    const auto path = mScratch.path() / "layout.bin";
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        ASSERT_EQ(0, win->ReadWriteOwn(1, file, 0));
        ASSERT_EQ(0, file.Close());
    }
    CEdiWin other;
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "rb"));
        ASSERT_EQ(0, other.ReadWriteOwn(0, file, 0));
        (void)file.Close();
    }
    EXPECT_EQ(LEIMNGR, other.mShowType);
    EXPECT_EQ(1, other.mTransposed);
    // A record cut short fails.
    std::filesystem::resize_file(path, 2);
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    EXPECT_EQ(-1, other.ReadWriteOwn(0, file, 0));
}

TEST_F(EdiWinTest, CopyingACellRangeGivesTabSeparatedLinesWithoutGrouping)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    gOptnGraf.UseThousandSeparators = 1;
    win->mBoxModeOn = 1;
    win->mSelAnchorLine = 2;
    win->mSelEndLine = 0;
    win->mSelAnchorClmn = 0;
    win->mSelEndClmn = 1;
    win->CopyToClipboard();
    EXPECT_EQ(1, gOptnGraf.UseThousandSeparators);
    ASSERT_TRUE(xvt_cb_open(false));
    const auto text = xvt_cb_get_data(CB_TEXT);
    xvt_cb_close();
    ASSERT_TRUE(text.has_value());
    // The names line and three record lines, each with two tab-separated
    // cells after the record number.
    int lines = 0;
    size_t start = 0;
    for (size_t end; (end = text->find("\r\n", start)) != std::string::npos; start = end + 2, ++lines)
        EXPECT_EQ(2, std::count(text->begin() + long(start), text->begin() + long(end), '\t')) << *text;
    EXPECT_EQ(4, lines) << *text;

    // One cell: its display text, trimmed (the first column shows the
    // pipe's start node, K2 for the second pipe).
    win->mBoxModeOn = 0;
    win->SetCurCell(1, win->DB()->EdiFlds().Find(win->DB()->FldNo("ANFNAM")) - 1);
    win->CopyToClipboard();
    ASSERT_TRUE(xvt_cb_open(false));
    EXPECT_EQ("K2", xvt_cb_get_data(CB_TEXT).value_or(""));
    xvt_cb_close();
}

TEST_F(EdiWinTest, ScrollingLinesMovesTheRowsAndKeepsTheHeading)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    xvt_dwin_update(win->mWin);
    auto row = [&](int32_t line, bool header) {
        const int y = header ? win->mDevHeight - (win->mFirstLineY + win->mLineHeight / 2)
                             : win->mDevHeight - (win->LineY(line) + win->mLineHeight / 2);
        std::vector<COLOR> pixels;
        for (int x = 0; x < 300; x += 3)
            pixels.push_back(kit::GetPixel(win->mWin, x, y));
        return pixels;
    };
    const auto heading = row(0, true);
    const auto second = row(1, false);
    win->mStartLine = 1;
    win->ScrollPict(1, 0);
    EXPECT_EQ(heading, row(0, true));
    // Line 1 is now the first line shown, where line 0 was.
    EXPECT_EQ(second, row(1, false));
}

TEST_F(EdiWinTest, TheFieldMenusInsertCommandAppendsAFieldWithoutContextColumnAndIgnoresAnUnknownOne)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    CFldArr& flds = win->DB()->EdiFlds();
    const int16_t fld = flds.Get(0);
    ASSERT_EQ(0, flds.DeleteIndex(0, 0));
    const int count = flds.Count();
    EXPECT_EQ(std::string(win->DB()->FldName(fld)), CurEdiFldName(fld));
    gEdiContext = EdiContext{};
    EdiAddClmnCmd(fld);
    EXPECT_EQ(count + 1, flds.Count());
    EXPECT_EQ(fld, flds.Get(count));
    EdiAddClmnCmd(30000);
    EXPECT_EQ(count + 1, flds.Count());
    EXPECT_EQ(nullptr, CurEdiFldName(30000));
}
