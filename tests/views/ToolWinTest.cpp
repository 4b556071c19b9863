// The tool bar: its button tables and geometry, how the buttons look with
// and without a network, and which presses switch the interaction mode.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/ToolWin.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <memory>
#include <string>

namespace {

class ToolWinTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));
        OpenTraceFile();
        gTraceLevel = 1;
        for (int no : {0, 2, 131, 136, 137, 138, 149, 153}) {
            gModes.OpModes[size_t(no)] = std::make_unique<COpMode>(0, 0, 0, 1000 + no, 0, 1700 + no, 0, 0);
            gModes.OpModes[size_t(no)]->mModeNo = no;
        }
        gModes.CurOpMode = d_None;
        gModes.CurMode = gModes.OpModes[0].get();
        auto tool = std::make_unique<CToolWin>();
        const RCT rct{0, 0, 30, 1400};
        tool->mWin = xvt_win_create(W_PLAIN, &rct, "", 0, NULL_WIN, 0, -1, &TaskHandler, 0);
        mTool = tool.get();
        gSubWinMgr.AddSub(std::move(tool));
    }

    void TearDown() override
    {
        gModes.OptnPreview = 0;
        ChangeToolWindow(); // back to the normal table
        gSubWinMgr.DeleteAll();
        gModes.CurMode = nullptr;
        gModes.CurOpMode = d_None;
        for (auto& mode : gModes.OpModes)
            mode.reset();
        gRunningMenuCommand = 0;
        gApplState.IMEXAutoShowDlog = 0;
        gNetzMngr = nullptr;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    static long TaskHandler(WINDOW, EVENT*) { return 0; }

    void OpenNetwork()
    {
        mNet.mIsOpen = 1;
        gNetzMngr = &mNet;
    }

    // The middle of position i's button.
    static PNT At(int i) { return PNT{12, ToolButtonX(i) + 15}; }
    static int PositionOf(int entry)
    {
        for (int i = 0; i < ToolButtonCount(); ++i)
            if (ToolEntry(i) == entry)
                return i;
        return -1;
    }

    EVENT Mouse(EVENT_TYPE type, PNT where)
    {
        EVENT ev = MakeEvent(type);
        ev.v.mouse.where = where;
        return ev;
    }
    void Press(PNT where)
    {
        EVENT ev = Mouse(E_MOUSE_DOWN, where);
        mTool->mButton = 1;
        mTool->MouseDown(CWorldPoint(), &ev);
    }
    void MoveTo(PNT where)
    {
        EVENT ev = Mouse(E_MOUSE_MOVE, where);
        mTool->MouseMove(CWorldPoint(), &ev);
    }
    void Release(PNT where)
    {
        EVENT ev = Mouse(E_MOUSE_UP, where);
        mTool->MouseUp(CWorldPoint(), &ev);
        mTool->mButton = 0;
    }
    void Click(int entry)
    {
        Press(At(PositionOf(entry)));
        Release(At(PositionOf(entry)));
    }

    CToolWin* mTool = nullptr;
    CNetzManager mNet;
};

TEST_F(ToolWinTest, TablesAndGeometry)
{
    EXPECT_EQ(ToolButtonCount(), 42);
    // x = buttons before the position times 31 plus separators times 8.
    struct Case {
        int pos, entry, x;
    } cases[] = {{0, -1, 0}, {1, 153, 8}, {5, -1, 132}, {6, 0, 140}, {25, 902, 637}, {27, 901, 699}, {41, 802, 1064}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        EXPECT_EQ(ToolEntry(c.pos), c.entry);
        EXPECT_EQ(ToolButtonX(c.pos), c.x);
    }
    EXPECT_TRUE(IsSimEntry(35) && IsSimEntry(36) && IsSimEntry(41));
    EXPECT_FALSE(IsSimEntry(27));
    EXPECT_TRUE(IsSpecialEntry(27) && IsSpecialEntry(25) && IsSpecialEntry(36));
    EXPECT_FALSE(IsSpecialEntry(1));

    gModes.OptnPreview = 1;
    ChangeToolWindow();
    EXPECT_EQ(ToolButtonCount(), 19);
    EXPECT_EQ(ToolEntry(2), 143);
    EXPECT_EQ(ToolEntry(18), 141);
    gModes.OptnPreview = 0;
    ChangeToolWindow();
    EXPECT_EQ(ToolEntry(2), 152);
    EXPECT_EQ(gModes.CurOpMode, d_None); // the normal table sets the standard mode
}

TEST_F(ToolWinTest, ButtonsAreDisabledWithoutANetworkButTheOpenButton)
{
    for (int i = 0; i < ToolButtonCount(); ++i) {
        const int entry = ToolEntry(i);
        if (entry == -1 || entry == 801 || entry >= 901)
            continue;
        SCOPED_TRACE(i);
        const ToolButtonLook look = ToolButtonLookOf(i, 1, 0);
        EXPECT_EQ(look.State, entry == 153 ? 0 : 2);
        EXPECT_EQ(look.Frame, entry == 153 ? 201 : 0);
    }
    OpenNetwork();
    const int pipe = PositionOf(2);
    EXPECT_EQ(ToolButtonLookOf(pipe, 0, 0).State, 1);
    EXPECT_EQ(ToolButtonLookOf(pipe, 0, 0).Frame, 0);
    EXPECT_EQ(ToolButtonLookOf(pipe, 0, 1).Frame, 200);
    EXPECT_EQ(ToolButtonLookOf(pipe, 0, 1).State, 0);
    EXPECT_EQ(ToolButtonLookOf(pipe, 1, 0).Picture, 1002); // the mode's icon
    EXPECT_EQ(ToolButtonLookOf(PositionOf(800), 0, 0).Picture, 141);
    EXPECT_EQ(ToolButtonLookOf(PositionOf(802), 0, 0).Picture, 140);
}

TEST_F(ToolWinTest, WhileBusyOnlyTheViewModesSwitch)
{
    OpenNetwork();
    gRunningMenuCommand = 20000; // a command runs: the program is busy
    ASSERT_TRUE(IsApplBusy());
    struct Case {
        int mode;
        bool switches;
    } cases[] = {{2, false}, {131, false}, {149, false}, {136, true}, {137, true}, {138, true}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetOpMode(c.mode == 0 ? 136 : 0);
        const int before = gModes.CurOpMode;
        Click(c.mode);
        EXPECT_EQ(gModes.CurOpMode, c.switches ? c.mode : before);
    }
    gRunningMenuCommand = 0;
    Click(149);
    EXPECT_EQ(gModes.CurOpMode, 149);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("==>> ToolWin Entered New Mode 149 ("), std::string::npos);
    EXPECT_NE(trace.find("<<== ToolWin Done with   Mode 149 ("), std::string::npos);
}

TEST_F(ToolWinTest, ReleaseElsewhereSwitchesNothing)
{
    OpenNetwork();
    const int pipe = PositionOf(2);
    Press(At(pipe));
    EXPECT_EQ(mTool->mPressed, pipe);
    MoveTo(At(pipe + 1));
    EXPECT_EQ(mTool->mShownPressed, 0);
    Release(At(pipe + 1));
    EXPECT_EQ(gModes.CurOpMode, d_None);
    // Leaving and coming back before the release switches.
    Press(At(pipe));
    MoveTo(At(pipe + 1));
    MoveTo(At(pipe));
    Release(At(pipe));
    EXPECT_EQ(gModes.CurOpMode, 2);
}

TEST_F(ToolWinTest, HitTestRefusesSeparatorsEdgesAndDisabledButtons)
{
    const PNT separator{12, ToolButtonX(5) + 4};
    EXPECT_EQ(mTool->ToolHitTest(separator), -1);
    EXPECT_EQ(mTool->ToolHitTest(PNT{0, 150}), -1);    // top edge
    EXPECT_EQ(mTool->ToolHitTest(PNT{29, 150}), -1);   // bottom edge
    EXPECT_EQ(mTool->ToolHitTest(PNT{12, 1390}), -1);  // beyond the last button
    EXPECT_EQ(mTool->ToolHitTest(At(6)), 6);
    // A press on nothing leaves no pressed button.
    Press(separator);
    EXPECT_EQ(mTool->mPressed, -1);
    Release(separator);
}

// The two simulation buttons step the time navigator: the last one a time
// step later, the first one earlier. A time without stored results says so
// (text 2762) and keeps the time shown before.
TEST_F(ToolWinTest, SimulationButtonsStepTheNavigatorsTime)
{
    OpenNetwork();
    gNoMessageDlog = 1;
    SetQelaShowTime(QelaStartTime());
    const int32_t shown = gQelaShowTime.Minutes(0);
    const std::string format = GetStr1(2762);
    const std::string noResults = format.substr(format.find("%s") + 2);
    for (const int entry : {802, 800}) {
        SCOPED_TRACE(entry);
        const size_t mark = TraceText().size();
        Click(entry);
        const std::string trace = TraceText().substr(mark);
        const size_t message = trace.find("==>> MessageDlog:");
        ASSERT_NE(std::string::npos, message) << trace;
        EXPECT_NE(std::string::npos, trace.find(noResults, message)) << trace;
        EXPECT_EQ(shown, gQelaShowTime.Minutes(0));
    }
    gNoMessageDlog = 0;
    EXPECT_EQ(gModes.CurOpMode, d_None);
}

TEST_F(ToolWinTest, CreateMakesTheFilterFieldOverItsPositions)
{
    EVENT ev = MakeEvent(E_CREATE);
    mTool->EventHandler(&ev, mTool->mWin);
    WINDOW filter = xvt_win_get_ctl(mTool->mWin, TOOL_FILTER_CTL);
    ASSERT_NE(filter, NULL_WIN);
    RCT r{};
    xvt_vobj_get_client_rect(filter, &r);
    EXPECT_EQ(r.right - r.left, 6 * 31); // positions 27 .. 32
    EXPECT_FALSE(xvt_vobj_is_enabled(filter)); // no network
    EXPECT_EQ(ToolWinMenuDisabled(0), 1);
    OpenNetwork();
    EnableToolFilter(mTool->mWin);
    EXPECT_TRUE(xvt_vobj_is_enabled(filter));
    EXPECT_EQ(ToolWinMenuDisabled(0), 0);
}

} // namespace

namespace {

// A button shows its mode's picture from the bundle (icon 1002 for the
// pipe mode here) over the bar's colour; a picture the bundle lacks leaves
// the background.
TEST_F(ToolWinTest, ButtonsShowTheirPicturesFromTheBundle)
{
    OpenNetwork();
    auto differs = [this](int i) {
        const int x = ToolButtonX(i);
        const COLOR back = kit::GetPixel(mTool->mWin, x + 1, 2);
        int n = 0;
        for (int y = 3; y < 25; ++y) // inside the button's background
            for (int dx = 0; dx < 29; ++dx)
                n += kit::GetPixel(mTool->mWin, x + dx, y) != back ? 1 : 0;
        return n;
    };
    mTool->DrawToolButton(PositionOf(2), 0, 0);
    EXPECT_GT(differs(PositionOf(2)), 20);
    mTool->DrawToolButton(PositionOf(131), 0, 0); // icon 1131: none
    EXPECT_EQ(differs(PositionOf(131)), 0);
}

} // namespace

namespace {

// Without a held button the button under the mouse is hot, except the
// button of the current mode; while the import dialog shows itself the
// row takes no presses and no hot buttons.
TEST_F(ToolWinTest, HotButtonFollowsTheMouseAndImportDialogBlocksTheRow)
{
    OpenNetwork();
    const int pipe = PositionOf(2);
    MoveTo(At(pipe));
    EXPECT_EQ(mTool->mHot, pipe);
    MoveTo(At(PositionOf(0))); // the current mode's button
    EXPECT_EQ(mTool->mHot, 0);
    MoveTo(PNT{12, ToolButtonX(5) + 4}); // a separator
    EXPECT_EQ(mTool->mHot, 0);

    gApplState.IMEXAutoShowDlog = 1;
    MoveTo(At(pipe));
    EXPECT_EQ(mTool->mHot, 0);
    Click(2);
    EXPECT_EQ(gModes.CurOpMode, d_None);
    gApplState.IMEXAutoShowDlog = 0;
    Click(2);
    EXPECT_EQ(gModes.CurOpMode, 2);
}

} // namespace
