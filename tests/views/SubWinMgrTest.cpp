// The sub-window manager: one window per type unless hidden, the limit of
// 62 windows, a new window in the place of a closed one of its type and
// data id, closing by type, the n-th window and the cascade of new windows.
#include "tests/views/WinFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinLayoutFile.h"
#include "SOURCE/views/WinEventMask.h"
#include "SOURCE/views/WindowMenu.h"
#include "platform/kit/KitConst.h"

#include <fstream>

namespace {

using zlxtest::CTypedWin;

// A window whose kit window never comes.
class CUnopenedWin : public CTypedWin {
public:
    CUnopenedWin() : CTypedWin(OPTICHARTWIN, 99, 0, 0) {}
};

class SubWinMgrTest : public zlxtest::WinFixture {};

TEST_F(SubWinMgrTest, AHiddenWindowOfTheTypeIsShownInsteadOfASecond)
{
    CKyxChildWin* map = gSubWinMgr.CreateSub(MAPWIN);
    ASSERT_NE(nullptr, map);
    ASSERT_TRUE(map->IsOpen());
    map->Hide();
    EXPECT_FALSE(xvt_vobj_is_visible(map->mWin));
    EXPECT_EQ(nullptr, gSubWinMgr.GetSub(MAPWIN));
    EXPECT_EQ(map, gSubWinMgr.GetSub(MAPWIN, 1));
    EXPECT_EQ(map, gSubWinMgr.CreateSub(MAPWIN));
    EXPECT_EQ(1, gSubWinMgr.WinCount());
    EXPECT_EQ(0, map->mHidden);
    EXPECT_TRUE(xvt_vobj_is_visible(map->mWin));
}

TEST_F(SubWinMgrTest, ASixtyThirdWindowIsRefusedClosedAndDeleted)
{
    for (int i = 0; i < CSubWinMgr::kMaxWins; ++i)
        ASSERT_NE(nullptr, gSubWinMgr.AddSub(std::make_unique<CTypedWin>(EDIWIN, W_DOC, 0, 0), 1));
    EXPECT_EQ(nullptr, gSubWinMgr.CreateSub(OPTICHARTWIN));
    EXPECT_EQ(1, CTypedWin::sDeleted);
    // A window opened by its owner and refused: its kit window goes too.
    auto open = std::make_unique<CTypedWin>(OPTICHARTWIN, W_DOC, 0, 0);
    open->Open();
    const WINDOW win = open->mWin;
    ASSERT_TRUE(xvt_vobj_is_valid(win));
    EXPECT_EQ(nullptr, gSubWinMgr.AddSub(std::move(open)));
    EXPECT_FALSE(xvt_vobj_is_valid(win));
    EXPECT_EQ(2, CTypedWin::sDeleted);
    EXPECT_EQ(CSubWinMgr::kMaxWins, gSubWinMgr.WinCount());
    EXPECT_NE(std::string::npos, TraceText().find("Es sind zu viele Fenster"));
}

TEST_F(SubWinMgrTest, AWindowThatDoesNotOpenIsNotKept)
{
    SetSubWinFactory(OPTICHARTWIN, [](int) { return std::make_unique<CUnopenedWin>(); });
    EXPECT_EQ(nullptr, gSubWinMgr.CreateSub(OPTICHARTWIN));
    EXPECT_EQ(0, gSubWinMgr.WinCount());
    EXPECT_EQ(1, CTypedWin::sDeleted);
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("Unable to Open Window\n"));
    EXPECT_NE(std::string::npos, trace.find("Unable to Get Window"));
}

TEST_F(SubWinMgrTest, AChartTakesThePlaceOfAClosedChartOfItsDataId)
{
    CKyxChildWin* first = gSubWinMgr.CreateSub(OPTICHARTWIN, 0, 7);
    ASSERT_NE(nullptr, first);
    first->SetKitRect({200, 300, 500, 700});
    first->Place();
    const RCT placed = first->KitRect();
    gSubWinMgr.CloseSubs(OPTICHARTWIN, 0, 0);
    EXPECT_FALSE(first->IsOpen());
    EXPECT_EQ(1, gSubWinMgr.WinCount());

    CKyxChildWin* other = gSubWinMgr.CreateSub(OPTICHARTWIN, 0, 8);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(2, gSubWinMgr.WinCount()); // another data id: the closed one stays
    gSubWinMgr.CloseSubByWin(other, 1);

    CKyxChildWin* second = gSubWinMgr.CreateSub(OPTICHARTWIN, 0, 7);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(1, gSubWinMgr.WinCount());
    EXPECT_EQ(2, CTypedWin::sDeleted);
    const RCT now = second->KitRect();
    EXPECT_EQ(placed.top, now.top);
    EXPECT_EQ(placed.left, now.left);
    EXPECT_EQ(placed.bottom, now.bottom);
    EXPECT_EQ(placed.right, now.right);
}

TEST_F(SubWinMgrTest, ClosingByTypeKeepsOrRemovesTheGraphicWindow)
{
    for (int type : {GRAFSUBWIN, MAPWIN, EDIWIN, EDIWIN, OPTICHARTWIN})
        ASSERT_NE(nullptr, gSubWinMgr.CreateSub(type));
    EXPECT_EQ(4, gSubWinMgr.CloseSubs(0, 1, 0));
    ASSERT_EQ(1, gSubWinMgr.WinCount());
    EXPECT_EQ(GRAFSUBWIN, gSubWinMgr.At(0)->WinType());

    ASSERT_NE(nullptr, gSubWinMgr.CreateSub(MAPWIN));
    // Closing without deleting keeps the objects and marks them as had.
    EXPECT_EQ(2, gSubWinMgr.CloseSubs(-1, 0, 1));
    EXPECT_EQ(2, gSubWinMgr.WinCount());
    EXPECT_EQ(1, gSubWinMgr.At(1)->GetHad());
    EXPECT_FALSE(gSubWinMgr.At(1)->IsOpen());
    EXPECT_EQ(2, gSubWinMgr.CloseSubs(-1, 1, 0));
    EXPECT_EQ(0, gSubWinMgr.WinCount());
}

TEST_F(SubWinMgrTest, TheNthWindowOfATypeAndTheLast)
{
    EXPECT_EQ(nullptr, gSubWinMgr.GetNthSub(EDIWIN, -1));
    // Made during start-up, the windows stay in the order they were made
    // (afterwards a new editor comes to the front of the list).
    gApplState.InitFinished = 0;
    CKyxChildWin* a = gSubWinMgr.CreateSub(EDIWIN);
    ASSERT_NE(nullptr, gSubWinMgr.CreateSub(MAPWIN));
    CKyxChildWin* b = gSubWinMgr.CreateSub(EDIWIN);
    CKyxChildWin* c = gSubWinMgr.CreateSub(EDIWIN);
    gApplState.InitFinished = 1;
    EXPECT_EQ(c, gSubWinMgr.GetNthSub(EDIWIN, -1));
    EXPECT_EQ(a, gSubWinMgr.GetNthSub(EDIWIN, 0));
    EXPECT_EQ(b, gSubWinMgr.GetNthSub(EDIWIN, 1));
    EXPECT_EQ(nullptr, gSubWinMgr.GetNthSub(EDIWIN, 3));
    EXPECT_EQ(1, gSubWinMgr.CountOfType(EDIWIN, b));
    b->Hide();
    EXPECT_EQ(c, gSubWinMgr.GetNthSub(EDIWIN, 1));
    // Activation brings a window to the front.
    c->Activate();
    EXPECT_EQ(c, gSubWinMgr.At(0));
    EXPECT_EQ(c, gSubWinMgr.GetTopSub(0));
}

TEST_F(SubWinMgrTest, NewFreeWindowsCascadeByTheCaptionHeight)
{
    const int step = int(xvt_vobj_get_attr(Task(), ATTR_TITLE_HEIGHT));
    ASSERT_GT(step, 0);
    CKyxChildWin* a = gSubWinMgr.CreateSub(QELAWIN);
    CKyxChildWin* b = gSubWinMgr.CreateSub(QELAWIN);
    CKyxChildWin* c = gSubWinMgr.CreateSub(QELAWIN);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->KitRect().left + step, b->KitRect().left);
    EXPECT_EQ(a->KitRect().top + step, b->KitRect().top);
    EXPECT_EQ(a->KitRect().left + 2 * step, c->KitRect().left);
    // Docked windows take their places from the layout, not the cascade.
    CKyxChildWin* e1 = gSubWinMgr.CreateSub(EDIWIN);
    CKyxChildWin* e2 = gSubWinMgr.CreateSub(EDIWIN);
    EXPECT_EQ(e1->KitRect().left, e2->KitRect().left);
}

TEST_F(SubWinMgrTest, ClosingADockedWindowRedrawsTheGraphicWindow)
{
    CKyxChildWin* map = gSubWinMgr.CreateSub(MAPWIN);
    CKyxChildWin* chart = gSubWinMgr.CreateSub(OPTICHARTWIN);
    TakeDrawRecord();
    gSubWinMgr.CloseSubByWin(chart, 0);
    EXPECT_TRUE(TakeDrawRecord().empty());
    gSubWinMgr.CloseSubByWin(map, 0);
    EXPECT_EQ(std::vector<std::string>{"InvalidateGrafWin"}, TakeDrawRecord());
    // Deleting asks nothing of the graphic window; closing by type and
    // marking the windows as had does.
    gSubWinMgr.CloseSubByWin(map, 1);
    EXPECT_TRUE(TakeDrawRecord().empty());
    ASSERT_NE(nullptr, gSubWinMgr.CreateSub(LAYERWIN));
    gSubWinMgr.CloseSubs(LAYERWIN, 0, 1);
    EXPECT_EQ(std::vector<std::string>{"InvalidateGrafWin"}, TakeDrawRecord());
}

TEST_F(SubWinMgrTest, ClosingTheStatusBarForgetsIt)
{
    CKyxChildWin* bar = gSubWinMgr.CreateSub(MESSWIN);
    CKyxChildWin* chart = gSubWinMgr.CreateSub(OPTICHARTWIN);
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, chart);
    gStatusBarWin = bar;
    // Another window's close leaves the reference alone.
    gSubWinMgr.CloseSubByWin(chart, 1);
    EXPECT_EQ(bar, gStatusBarWin);
    // Closed and kept, or closed and deleted: no reference to a window
    // that is gone.
    gSubWinMgr.CloseSubByWin(bar, 0);
    EXPECT_EQ(nullptr, gStatusBarWin);
    gStatusBarWin = bar;
    gSubWinMgr.CloseSubByWin(bar, 1);
    EXPECT_EQ(nullptr, gStatusBarWin);
}

TEST_F(SubWinMgrTest, UpdatingAllOrTheMapWindowsDropsTheMapPicture)
{
    gTraceLevel = 2;
    const std::string line = "FreeMapWinPict: no map picture is held\n";
    const auto count = [this, &line] {
        const std::string trace = TraceText();
        size_t n = 0;
        for (size_t at = trace.find(line); at != std::string::npos; at = trace.find(line, at + 1))
            ++n;
        return n;
    };
    gSubWinMgr.UpdateSubs(EDIWIN);
    EXPECT_EQ(0u, count());
    gSubWinMgr.UpdateSubs(0);
    gSubWinMgr.UpdateSubs(MAPWIN);
    EXPECT_EQ(2u, count());
}

TEST_F(SubWinMgrTest, APanelTakesTheLeftEdgeOfTheOpenPanels)
{
    CKyxChildWin* map = gSubWinMgr.CreateSub(MAPWIN, 1);
    map->SetKitRect({20, 700, 200, 950});
    map->Open();
    CKyxChildWin* layer = gSubWinMgr.CreateSub(LAYERWIN, 1);
    layer->SetKitRect({220, 650, 400, 950});
    layer->Open();
    RCT mapOuter{}, layerOuter{};
    xvt_vobj_get_outer_rect(map->mWin, &mapOuter);
    xvt_vobj_get_outer_rect(layer->mWin, &layerOuter);
    EXPECT_EQ(mapOuter.left, layerOuter.left);
}

TEST_F(SubWinMgrTest, SwitchingBarsAndLayoutFlags)
{
    // The tool bar comes at its default place, goes again, and the option
    // follows it.
    gSubWinMgr.ToggleSubWin(TOOLWIN);
    CKyxChildWin* tool = gSubWinMgr.GetSub(TOOLWIN);
    ASSERT_NE(nullptr, tool);
    EXPECT_EQ(1, gOptn.ToolWin);
    const RCT placed = tool->KitRect();
    tool->SetDefaultRect(0);
    EXPECT_EQ(placed.top, tool->KitRect().top);
    gSubWinMgr.ToggleSubWin(TOOLWIN);
    EXPECT_EQ(nullptr, gSubWinMgr.GetSub(TOOLWIN, 1, 1));
    EXPECT_EQ(0, gOptn.ToolWin);

    // Bit 2 (editors beside the graphic window) clears bit 1.
    struct Step {
        int bit;
        uint32_t flags;
    };
    for (const Step& step : {Step{1, 1}, Step{2, 2}, Step{1, 2}, Step{2, 0}, Step{1, 1}, Step{1, 0}}) {
        ToggleLayoutFlag(step.bit);
        EXPECT_EQ(step.flags, gSubWinMgr.mLayoutFlags) << step.bit;
    }
}

// A cancellable status window restricts the input of every window while
// it is open; one that pumps only its own events leaves the masks alone.
TEST_F(SubWinMgrTest, CancellableStatusWindowRestrictsEveryWindow)
{
    CKyxChildWin* graf = gSubWinMgr.CreateSub(GRAFSUBWIN);
    CKyxChildWin* map = gSubWinMgr.CreateSub(MAPWIN);
    for (int mode : {1, -1, 0}) {
        CStatusWindow status;
        ASSERT_EQ(status.Open(mode, 10, 0, "T"), 0) << mode;
        const bool restricted = mode == 1;
        EXPECT_EQ(restricted ? STATUS_RESTRICTED_MASK : EM_ALL, xvt_win_get_event_mask(graf->mWin)) << mode;
        EXPECT_EQ(restricted ? STATUS_RESTRICTED_MASK : EM_ALL, xvt_win_get_event_mask(map->mWin)) << mode;
        if (restricted) {
            EXPECT_EQ(STATUS_BUSY_CURSOR, xvt_win_get_cursor(map->mWin));
        }
        status.Close();
        EXPECT_EQ(EM_ALL, xvt_win_get_event_mask(graf->mWin)) << mode;
        EXPECT_EQ(EM_ALL, xvt_win_get_event_mask(map->mWin)) << mode;
    }
}

TEST_F(SubWinMgrTest, TheEventMaskReachesEveryOpenWindow)
{
    CKyxChildWin* graf = gSubWinMgr.CreateSub(GRAFSUBWIN);
    CKyxChildWin* map = gSubWinMgr.CreateSub(MAPWIN);
    map->SetCursor(CURSOR_MAP);
    EXPECT_EQ(0, SetAllWinsEventMask(EM_NONE, CURSOR_WAIT));
    EXPECT_EQ(EM_NONE, xvt_win_get_event_mask(graf->mWin));
    EXPECT_EQ(CURSOR_WAIT, xvt_win_get_cursor(map->mWin));
    EXPECT_EQ(0, SetAllWinsEventMask(EM_ALL, CURSOR_ARROW));
    EXPECT_EQ(EM_ALL, xvt_win_get_event_mask(map->mWin));
    EXPECT_EQ(CURSOR_MAP, xvt_win_get_cursor(map->mWin));

    // The graphic window shows the current mode's cursor.
    gModes.OpModes[5] = std::make_unique<COpMode>(5, 0, 0, 0, 17, 0, 0, 0);
    gModes.CurOpMode = 5;
    SetAllWinsEventMask(EM_ALL, CURSOR_ARROW);
    EXPECT_EQ(17, xvt_win_get_cursor(graf->mWin));
    EXPECT_EQ(CURSOR_MAP, xvt_win_get_cursor(map->mWin));
    gModes.CurOpMode = d_None;
    gModes.OpModes[5].reset();
}

} // namespace

namespace {

class SubWinStdTest : public zlxtest::WinFixture {};

TEST_F(SubWinStdTest, TheOptionsOpenTheStandardWindows)
{
    gOptn.ToolWin = 1;
    gOptn.MapSig = 1;
    gOptn.LegendSig = 0;
    gOptn.LayerWin = 1;
    SetSubWinFactory(LAYERWIN, nullptr); // a type the program does not show yet
    gSubWinMgr.OpenStdWinsFromLayout();
    EXPECT_NE(nullptr, gSubWinMgr.GetSub(TOOLWIN));
    EXPECT_NE(nullptr, gSubWinMgr.GetSub(MAPWIN));
    EXPECT_EQ(nullptr, gSubWinMgr.GetSub(LEGENDWIN));
    EXPECT_EQ(2, gSubWinMgr.WinCount());
    EXPECT_NE(std::string::npos, TraceText().find("window type LAYERWIN is not available yet"));
    gSubWinMgr.StoreWinOptions();
    EXPECT_EQ(0, gOptn.LayerWin);
    EXPECT_EQ(1, gOptn.MapSig);
}

TEST_F(SubWinStdTest, AfterALayoutTheOpenPanelsComeBack)
{
    gOptn.MessBar = 1;
    gOptn.ToolWin = 0;
    const std::string list("\0\0\0\0\x02\0"
                           "\x02\0\x0a\0\x0a\0\x64\0\x64\0\x01\0\0\0\0\0"
                           "\x03\0\x0a\0\x0a\0\x64\0\x64\0\x00\0\0\0\0\0",
                           38);
    const auto path = Temp("layout.bin");
    std::ofstream(path, std::ios::binary) << list;
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    ASSERT_EQ(0, ReadWriteSubWinList(0, file, VersionStrToInt("8.4"), 0));
    CKyxChildWin* map = gSubWinMgr.GetSub(MAPWIN);
    ASSERT_NE(nullptr, map); // had: opened again
    EXPECT_EQ(nullptr, gSubWinMgr.GetSub(LEGENDWIN));
    EXPECT_NE(nullptr, gSubWinMgr.GetSub(LEGENDWIN, 1, 1));
    EXPECT_NE(nullptr, gSubWinMgr.GetSub(MESSWIN));
    EXPECT_EQ(nullptr, gSubWinMgr.GetSub(TOOLWIN, 1, 1));
    EXPECT_EQ(0, gSubWinMgr.IndexInType(map));
}

TEST_F(SubWinStdTest, AnEditorClosedWithTheNetworkMakesWayForANewOneWhenItCannotShowItsTable)
{
    CNetzManager mngr;
    gNetzMngr = &mngr;
    const auto editors = [] {
        int n = 0;
        for (CKyxChildWin* w = gSubWinMgr.GetSub(EDIWIN, 1, 1); w; w = gSubWinMgr.GetNextSub(EDIWIN, 1, nullptr, 1))
            ++n;
        return n;
    };
    ASSERT_NE(nullptr, gSubWinMgr.CreateSub(GRAFSUBWIN));
    CKyxChildWin* old = gSubWinMgr.CreateSub(EDIWIN);
    ASSERT_NE(nullptr, old);
    const RCT place = old->KitRect();
    // Closing the network closes the editors and marks them as open.
    gSubWinMgr.CloseSubs(EDIWIN, 0, 1);
    ASSERT_FALSE(old->IsOpen());
    ASSERT_EQ(1, old->GetHad());
    // This one cannot show a table again (as an editor of a type without
    // records in the next network): a new editor takes its place.
    gSubWinMgr.ReopenEditors();
    CKyxChildWin* made = gSubWinMgr.GetSub(EDIWIN);
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(1, CTypedWin::sDeleted) << "the closed editor made way";
    EXPECT_EQ(1, editors());
    EXPECT_EQ(place.top, made->KitRect().top);
    EXPECT_EQ(place.bottom, made->KitRect().bottom);
    // An open editor is enough.
    gSubWinMgr.ReopenEditors();
    EXPECT_EQ(1, editors());
    gNetzMngr = nullptr;
}

} // namespace
