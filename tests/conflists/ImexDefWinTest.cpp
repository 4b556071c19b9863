// The definition window of a text table: where a table lies in the sample
// file, which columns a selection names, whole words under a double click,
// the marks in every record line, record counts read from the file (kept
// inside it), and the window beside dialog 135 with the way back to the
// configuration dialogs through the task window's timer.
#include "tests/conflists/ImexTextFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexDefRange.h"
#include "SOURCE/imex/ImexDefWin.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Core.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/TextEdit.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace imextext;
using Lines = std::vector<std::string>;

std::vector<std::tuple<int, int, int>> Spans(const std::vector<ImexDefSpan>& spans)
{
    std::vector<std::tuple<int, int, int>> out;
    for (const ImexDefSpan& s : spans)
        out.emplace_back(s.Line, s.From, s.To);
    return out;
}

// Columns 10-14 selected on the second line of a two-line record mark
// columns 10-14 on the second line of every record of the table.
TEST(ImexDefRangeTest, MarksFollowTheSelectedLineInEveryRecord)
{
    const Lines lines = {"K1 0001 Meier", "  zweite Zeile 11111", "K1 0002 Li", "  zweite Zeile 22222",
                         "K1 0003 Schmidt", "  zweite Zeile 33333"};
    ImexDefTable table;
    table.Format = 0;
    table.LinesPerRecord = 2;
    const ImexDefSel sel = ImexReadSelection(lines, 3, 9, 3, 14, "");
    EXPECT_EQ(9, sel.Start);
    EXPECT_EQ(14, sel.End);
    EXPECT_EQ(3, sel.FirstLine);
    EXPECT_EQ(3, sel.LastLine);
    const int first = ImexFirstMarkedLine(3, 0, 2);
    EXPECT_EQ(1, first);
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{1, 9, 14}, {3, 9, 14}, {5, 9, 14}}),
              Spans(ImexMarkSpans(lines, table, sel.Start, sel.End, first, 5, -1)));
    // The line being selected is left out.
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{1, 9, 14}, {5, 9, 14}}),
              Spans(ImexMarkSpans(lines, table, sel.Start, sel.End, first, 5, 3)));
}

// A double click widens to the whole word in every record line, longer or
// shorter words in the same columns included.
TEST(ImexDefRangeTest, ADoubleClickTakesWholeWordsOfAllRecords)
{
    const Lines lines = {"01 Meier  X", "02 Schmidtmann Y", "03 Li     Z"};
    ImexDefTable table;
    table.Format = 0;
    int start = 5, end = 6;
    ImexExpandWord(lines, table, 0, 2, start, end);
    EXPECT_EQ(3, start);
    EXPECT_EQ(14, end);
    // Format 1 looks only at the lines of the table's tag.
    table.Format = 1;
    table.Tag = "01";
    start = 5;
    end = 6;
    ImexExpandWord(lines, table, 0, 2, start, end);
    EXPECT_EQ(3, start);
    EXPECT_EQ(8, end);
}

// A selection that ends at the start of a line ends on the line before;
// with delimited rows the column is the number of delimiters before the
// caret (a click into the third value gives index 2, shown as 3).
TEST(ImexDefRangeTest, SelectionLinesAndDelimitedColumns)
{
    const Lines lines = {"a;bb;ccc;d", "e;ff;ggg;h", "i;jj;kkk;l", "m"};
    const ImexDefSel lineStart = ImexReadSelection(lines, 1, 0, 3, 0, "");
    EXPECT_EQ(1, lineStart.FirstLine);
    EXPECT_EQ(2, lineStart.LastLine);
    const ImexDefSel third = ImexReadSelection(lines, 0, 6, 0, 6, ";");
    EXPECT_EQ(2, third.Start);
    EXPECT_EQ((std::pair{5, 8}), ImexDelimSpan(lines[0], 2, ";"));
    EXPECT_EQ((std::pair{-1, -1}), ImexDelimSpan(lines[3], 2, ";"));
    ImexDefTable table;
    table.Format = 0;
    table.RowDelim = ";";
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{0, 5, 8}, {1, 5, 8}, {2, 5, 8}}),
              Spans(ImexMarkSpans(lines, table, 2, 2, 0, 3, -1)));
}

// Where a table lies: format 1 by its tagged lines, 2 after its header
// line up to the next table's, 3 between separator lines.
TEST(ImexDefRangeTest, TablesAreFoundByTagsHeadersAndSeparators)
{
    const Lines tagged = {"Kopf", "R;1;2", "K;5", "R;3;4", "K;6", "RX;7"};
    ImexDefTable t;
    t.Format = 1;
    t.RowDelim = ";";
    t.Tag = "R";
    t.HeaderLines = 1;
    EXPECT_EQ((std::pair{1, 3}), ImexTableRange(tagged, t));

    const Lines headed = {"[Rohre]", "1", "2", "[Knoten]", "3"};
    t.Format = 2;
    t.Tag = "[Rohre]";
    t.AllTags = {"[Rohre]", "[Knoten]"};
    t.HeaderLines = 0;
    EXPECT_EQ((std::pair{1, 2}), ImexTableRange(headed, t));
    t.Tag = "[Knoten]";
    EXPECT_EQ((std::pair{4, 4}), ImexTableRange(headed, t));

    const Lines separated = {"a", "b", "---", "c", "---", "d", "e"};
    t.Format = 3;
    t.TableSeparator = "---";
    t.SectionsBefore = 0;
    EXPECT_EQ((std::pair{0, 1}), ImexTableRange(separated, t));
    t.SectionsBefore = 2;
    EXPECT_EQ((std::pair{5, 6}), ImexTableRange(separated, t));
}

// Formats 0 and 4: a table starts after the tables before it; counts read
// from the file are checked numbers and every range stays inside the file,
// however large or negative a count is.
TEST(ImexDefRangeTest, CountedRangesStayInsideTheFile)
{
    const ImexCountedTable first{1, false, 3, 2};
    const ImexCountedTable second{2, false, 4, 1};
    EXPECT_EQ((std::pair{10, 13}), ImexCountedRange({first}, second, 1, 100));
    const ImexCountedTable follows{5, true, 2, 1};
    EXPECT_EQ((std::pair{8, 9}), ImexCountedRange({first}, follows, 1, 100));
    const ImexCountedTable huge{0, false, LONG_MAX, 1000};
    EXPECT_EQ((std::pair{0, 19}), ImexCountedRange({}, huge, 0, 20));
    EXPECT_EQ((std::pair{20, 19}), ImexCountedRange({huge}, second, 0, 20));
    const ImexCountedTable negative{0, false, -5, 1};
    EXPECT_EQ((std::pair{0, -1}), ImexCountedRange({}, negative, 0, 20));

    const Lines lines = {"Anzahl: 3", "Anzahl: 99999999999", "Anzahl: -4", "Anzahl: ab", "x;12;y"};
    EXPECT_EQ(3, ImexReadCount(lines, "", 8, 9, 0));
    EXPECT_EQ(5, ImexReadCount(lines, "", 8, 19, 1));
    EXPECT_EQ(-1, ImexReadCount(lines, "", 8, 10, 2));
    EXPECT_EQ(-1, ImexReadCount(lines, "", 8, 10, 3));
    EXPECT_EQ(-1, ImexReadCount(lines, "", 8, 10, 7));
    EXPECT_EQ(-1, ImexReadCount(lines, "", 80, 90, 0));
    EXPECT_EQ(5, ImexReadCount(lines, ";", 1, 1, 4));
}

class ImexDefWinTest : public zlxtest::ImexTextFixture {
protected:
    void SetUp() override
    {
        ImexTextFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));
        gApplState.InitFinished = 1;
        mSavedOptn = gOptn;
        gOptn.MessBar = gOptn.ToolWin = gOptn.MapSig = gOptn.LegendSig = gOptn.LayerWin = 0;
        gApplState.IMEXAutoShowDlog = 0;
        gApplState.IMEXTimerId = -1;
    }
    void TearDown() override
    {
        for (int t = 0; TextConf() && t < TextConf()->Count(); ++t)
            if (CStructArrDlg* f = TextConf()->StructArr(t); f && f->GetWin() != NULL_WIN)
                f->CloseDlog(SADLG_CANCEL, 0);
        if (mList.GetWin() != NULL_WIN)
            mList.CloseDlog(SADLG_OK, 0);
        gSubWinMgr.DeleteAll();
        gApplState.IMEXAutoShowDlog = 0;
        gApplState.IMEXTimerId = -1;
        gApplState.InitFinished = 0;
        gOptn = mSavedOptn;
        xvt_app_destroy();
        ImexTextFixture::TearDown();
    }
    static long TaskHandler(WINDOW, EVENT* ev)
    {
        if (ev->type == E_TIMER)
            TaskWinTimer(ev->v.timer.id);
        return 0;
    }
    static void Press(WINDOW Win, int Id, bool dbl = false)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        ev.v.ctl.ci.v.lbox.dbl_click = dbl ? 1 : 0;
        xvt_win_dispatch_event(Win, &ev);
    }
    static void Send(WINDOW Win, EVENT_TYPE type, short ch = 0)
    {
        EVENT ev = MakeEvent(type);
        if (type == E_CHAR)
            ev.v.chr.ch = ch;
        xvt_win_dispatch_event(Win, &ev);
    }
    static std::string Title(WINDOW Win, int Id)
    {
        char buf[256] = {};
        return xvt_vobj_get_title(xvt_win_get_ctl(Win, Id), buf, sizeof buf);
    }
    std::string Sample(const std::string& text)
    {
        const auto path = mScratch.path() / "sample.txt";
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    // Opens table T for definition as dialog 134's Edit does: the
    // definition window beside dialog 135.
    CIMEXDefWin* Define(int T)
    {
        TextConf()->SetParent(&mList, 0);
        EXPECT_EQ(1, TextConf()->EditEntry(T)) << Trace();
        return dynamic_cast<CIMEXDefWin*>(gSubWinMgr.GetSub(IMEXDEFWIN));
    }
    static void Select(CIMEXDefWin* win, int par1, int ch1, int par2, int ch2)
    {
        xvt_tx_set_sel(win->Tx(), TX_POS{par1, ch1}, TX_POS{par2, ch2});
        Send(win->mWin, E_MOUSE_UP);
    }

    Optn mSavedOptn;
};

// A click into the third value of a delimited file shows column 3 (text
// 2459); the marks cover that value in every line of the table.
TEST_F(ImexDefWinTest, AClickIntoTheThirdValueShowsColumn3)
{
    auto conf = Config("Text", ";", 0);
    PutText(conf, IMEXNET_FILENAME_AT, Sample("a;bb;ccc;d\ne;ff;ggg;h\n").c_str());
    auto table = Table("PIPE");
    PutI32(table, TAB_RECCOUNT_AT, 2);
    ASSERT_EQ(0, Load(Block(conf, {{table, {Field()}}}), kCurrent));
    CIMEXDefWin* win = Define(0);
    ASSERT_NE(nullptr, win) << Trace();
    ASSERT_EQ(2, int(win->Lines().size()));
    Select(win, 0, 6, 0, 6);
    char expected[256];
    std::snprintf(expected, sizeof expected, GetStr1(2459), 3, 1, 1);
    EXPECT_EQ(expected, Title(Fields(0)->GetWin(), 1100));
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{1, 5, 8}}), Spans(win->Marks()));
}

// A double click on a word of a fixed-column file selects the whole word
// and marks it in every record line.
TEST_F(ImexDefWinTest, ADoubleClickMarksTheWholeWord)
{
    auto conf = Config("Fest", "", 0);
    PutText(conf, IMEXNET_FILENAME_AT, Sample("01 Meier  X\n02 Schmidtmann Y\n03 Li     Z\n").c_str());
    auto table = Table("PIPE");
    PutI32(table, TAB_RECCOUNT_AT, 3);
    ASSERT_EQ(0, Load(Block(conf, {{table, {}}}), kCurrent));
    CIMEXDefWin* win = Define(0);
    ASSERT_NE(nullptr, win) << Trace();
    xvt_tx_set_sel(win->Tx(), TX_POS{0, 5}, TX_POS{0, 5});
    Send(win->mWin, E_MOUSE_DBL);
    Send(win->mWin, E_MOUSE_UP); // the release of the double click changes nothing
    EXPECT_EQ(3, win->Selection().Start);
    EXPECT_EQ(14, win->Selection().End);
    // The line being selected keeps its selection unmarked.
    EXPECT_EQ((std::vector<std::tuple<int, int, int>>{{1, 3, 14}, {2, 3, 14}}), Spans(win->Marks()));
}

// Escape in the window closes window and dialog (the automatic tests'
// flag of the open dialog falls); 100 ms later the task
// window's timer opens the configuration list, and 100 ms after that the
// list opens the configuration that was being edited.
TEST_F(ImexDefWinTest, EscapeGoesBackToTheConfigurationDialogs)
{
    ASSERT_EQ(0, Load(Block(Config("Rundweg", ";", 1), {{Table("PIPE", "R"), {}}}), kCurrent));
    CIMEXDefWin* win = Define(0);
    ASSERT_NE(nullptr, win) << Trace();
    EXPECT_EQ(1, gApplState.IMEXAutoShowDlog);
    EXPECT_STREQ("Rundweg", gApplState.IMEXAutoDlogSelName);
    const WINDOW dlg = Fields(0)->GetWin();
    ASSERT_NE(NULL_WIN, dlg);
    // The automatic tests see the dialog open until it closes.
    EXPECT_EQ(1, IsTextTableDefOpen);
    Send(win->mWin, E_CHAR, K_ESC);
    EXPECT_EQ(NULL_WIN, Fields(0)->GetWin());
    EXPECT_EQ(0, IsTextTableDefOpen);
    EXPECT_EQ(nullptr, gSubWinMgr.GetSub(IMEXDEFWIN));
    EXPECT_NE(-1, gApplState.IMEXTimerId);
    EXPECT_EQ(NULL_WIN, mList.GetWin());
    kit::AdvanceClock(100);
    EXPECT_NE(NULL_WIN, mList.GetWin()) << Trace();
    EXPECT_EQ(-1, gApplState.IMEXTimerId);
    EXPECT_EQ(0, mList.SelEntry());
    kit::AdvanceClock(100);
    // The configuration's dialog opened; headless nobody answers it.
    EXPECT_NE(std::string::npos, Trace().find("no user answers the element edit dialog")) << Trace();
}

// A configuration list read anew (a network's configuration file opened)
// drops the fields whose dialog is open: the definition window goes with
// them and paints nothing of them afterwards.
TEST_F(ImexDefWinTest, AListReadAnewClosesTheOpenDefinition)
{
    const auto block = [] { return Block(Config("Rundweg", ";", 1), {{Table("PIPE", "R"), {}}}); };
    ASSERT_EQ(0, Load(block(), kCurrent));
    CIMEXDefWin* win = Define(0);
    ASSERT_NE(nullptr, win) << Trace();
    ASSERT_EQ(0, Load(block(), kCurrent));
    EXPECT_EQ(nullptr, gSubWinMgr.GetSub(IMEXDEFWIN));
    xvt_app_process_pending_events();
    EXPECT_EQ(NULL_WIN, Fields(0)->GetWin());
}

// With its count taken from the file a table gets the number standing at
// its count position when the file loads, a number beyond the file's lines
// cut to them; the tables after it start behind its records.
TEST_F(ImexDefWinTest, CountsAreReadWhenTheFileLoads)
{
    struct Case {
        const char* count;
        int32_t read;
        std::pair<int, int> second;
    };
    const Case cases[] = {{"2", 2, {3, 5}}, {"99999999999", 6, {6, 5}}, {"xx", -1, {1, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        auto conf = Config("Zaehlen", "", 0);
        PutText(conf, IMEXNET_FILENAME_AT, Sample(std::string("Anzahl: ") + c.count + "\nR1\nR2\nK1\nK2\nK3\n").c_str());
        auto counted = Table("NODE");
        PutI32(counted, TAB_HEADERLINES_AT, 1);
        PutI16(counted, TAB_COUNT_FROM_FILE_AT, 1);
        PutI16(counted, TAB_COUNT_POS_AT + FLD_START_AT, 8);
        PutI16(counted, TAB_COUNT_POS_AT + FLD_END_AT, 19);
        auto fixed = Table("PIPE");
        PutI32(fixed, TAB_RECCOUNT_AT, 3);
        ASSERT_EQ(0, Load(Block(conf, {{counted, {}}, {fixed, {}}}), kCurrent));
        CIMEXDefWin* win = Define(1);
        ASSERT_NE(nullptr, win) << Trace();
        EXPECT_EQ(c.read, I32(TableRec(0), TAB_RECCOUNT_AT));
        EXPECT_EQ(c.second, win->TableRange());
        Fields(1)->CloseDlog(SADLG_CANCEL, 0);
        gSubWinMgr.DeleteAll();
    }
}

// Dialog 136 takes the count position from the window's marked range; on
// OK dialog 135 shows the number standing there.
TEST_F(ImexDefWinTest, TheCountDialogTakesTheMarkedPosition)
{
    auto conf = Config("Zaehlen", "", 0);
    PutText(conf, IMEXNET_FILENAME_AT, Sample("Kopf\nAnzahl: 4\nR1\nR2\nR3\nR4\n").c_str());
    auto table = Table("NODE");
    PutI16(table, TAB_COUNT_FROM_FILE_AT, 1);
    ASSERT_EQ(0, Load(Block(conf, {{table, {}}}), kCurrent));
    CIMEXDefWin* win = Define(0);
    ASSERT_NE(nullptr, win) << Trace();
    Select(win, 1, 8, 1, 9);
    kit::PostToGuiThread([] {
        if (const WINDOW d = kit::ShownModalDialog(); d != NULL_WIN) {
            Press(d, 200);
            Press(d, SADLG_OK);
        }
    });
    EXPECT_EQ(SADLG_OK, Fields(0)->RecordCountDlog());
    const unsigned char* pos = TableRec(0) + TAB_COUNT_POS_AT;
    EXPECT_EQ(8, I16(pos, FLD_START_AT));
    EXPECT_EQ(9, I16(pos, FLD_END_AT));
    EXPECT_EQ(1, I16(pos, FLD_LINE_AT));
    EXPECT_EQ("4", Title(Fields(0)->GetWin(), 208));
}

// Edit in the configuration's dialog, opened from the list, closes both
// dialogs and opens the table's dialog beside the definition window; the
// dialog follows the window when that is sized or moved.
TEST_F(ImexDefWinTest, EditInTheConfigurationOpensTheDefinition)
{
    ASSERT_EQ(0, Load(Block(Config("Liste", ";", 1), {{Table("PIPE", "R"), {Field()}}}), kCurrent));
    (void)mList.OpenDlog(nullptr, 1);
    ASSERT_NE(NULL_WIN, mList.GetWin());
    mList.SelectLine(0);
    kit::PostToGuiThread([this] {
        if (const WINDOW w = TextConf()->GetWin(); w != NULL_WIN)
            Press(w, SADLG_EDIT);
    });
    Press(mList.GetWin(), SADLG_EDIT);
    EXPECT_EQ(NULL_WIN, mList.GetWin());
    EXPECT_EQ(NULL_WIN, TextConf()->GetWin());
    const WINDOW dlg = Fields(0)->GetWin();
    ASSERT_NE(NULL_WIN, dlg) << Trace();
    auto* win = dynamic_cast<CIMEXDefWin*>(gSubWinMgr.GetSub(IMEXDEFWIN));
    ASSERT_NE(nullptr, win);
    RCT start;
    xvt_vobj_get_outer_rect(dlg, &start);
    const int width = start.right - start.left;
    const auto expectBeside = [&](const char* what) {
        SCOPED_TRACE(what);
        RCT own, beside;
        xvt_vobj_get_outer_rect(win->mWin, &own);
        xvt_vobj_get_outer_rect(dlg, &beside);
        PNT corner{own.top, own.left};
        xvt_vobj_translate_points(xvt_vobj_get_parent(win->mWin), xvt_vobj_get_parent(dlg), &corner, 1);
        EXPECT_EQ(std::max<int>(corner.h, width), beside.right);
        EXPECT_EQ(width, beside.right - beside.left);
        EXPECT_EQ(start.top, beside.top);
    };
    Send(win->mWin, E_SIZE);
    expectBeside("sized");

    // The user moves the window: the task window's native hook places the
    // dialog again.
    InstallNativeMsgHook();
    kit::detail::WinObj* obj = kit::detail::Find(win->mWin);
    ASSERT_NE(nullptr, obj);
    const RCT before = obj->client;
    kit::detail::MovedByUser(*obj, before.left + width + 120, before.top + 30);
    RCT moved;
    xvt_vobj_get_outer_rect(win->mWin, &moved);
    EXPECT_NE(before.left, moved.left);
    expectBeside("moved");
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
}

} // namespace
