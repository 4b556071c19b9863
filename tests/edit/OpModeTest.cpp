// The operating modes over an open network: the mode switch with its
// refusals and one-shot actions, the temporary modes, and the mouse
// handler's filtering of presses, moves and lost releases.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/calcrun/CalcSwitches.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/ToolWin.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <vector>

namespace {

// A mode that counts what the switch and the mouse handler call.
class CountingMode : public COpMode {
public:
    CountingMode() : COpMode(0, 0, 0, 0, 0, 0, 0, 0) {}
    int StartMode() override
    {
        ++mStarts;
        return mStartResult;
    }
    void EndMode() override { ++mEnds; }
    int MouseDown(const CWorldPoint&, EVENT* ev) override
    {
        ++mDowns;
        mDownEvent = *ev;
        return mDownResult;
    }
    int MouseMove(const CWorldPoint&, EVENT*) override { return ++mMoves, 0; }
    int MouseUp(const CWorldPoint&, EVENT*) override { return ++mUps, 0; }

    int mStarts = 0, mEnds = 0, mDowns = 0, mMoves = 0, mUps = 0;
    int mStartResult = 0, mDownResult = 0;
    EVENT mDownEvent{};
};

constexpr int kFreeNo = 147; // a number without a mode of its own

class OpModeTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        OpenNet('W', {NodeRow("K1", 100, 100), NodeRow("K2", 200, 100)}, {PipeRow("K1", "K2")});
        ASSERT_EQ(0, CreateOpModes());
    }
    void TearDown() override
    {
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
        gApplState.ReadingNetz = 0;
        DeleteOpModes();
        ElementsFixture::TearDown();
    }
    // Installs a counting mode at a free number and makes it current.
    CountingMode& Counting(int no = kFreeNo)
    {
        auto mode = std::make_unique<CountingMode>();
        CountingMode& ref = *mode;
        gModes.OpModes[size_t(no)] = std::move(mode);
        SetOpMode(no);
        return ref;
    }
    static EVENT Mouse(EVENT_TYPE type, int h, int v, short button = MOUSE_BUTTON_PRIMARY, bool shift = false,
                       bool control = false)
    {
        EVENT ev = MakeEvent(type);
        ev.v.mouse.where = PNT{v, h};
        ev.v.mouse.button = button;
        ev.v.mouse.shift = shift;
        ev.v.mouse.control = control;
        if (type == E_MOUSE_DOWN)
            kit::SetMouseButtonDown(button, true);
        if (type == E_MOUSE_UP)
            kit::SetMouseButtonDown(button, false);
        return ev;
    }
    static int Handle(EVENT ev) { return gModes.CurMode->MouseHandler(NULL_WIN, &ev); }
};

TEST_F(OpModeTest, CreateOpModesFillsTheTableFromTheElementTypesAndTheFixedModes)
{
    EXPECT_EQ(d_None, gModes.CurOpMode);
    EXPECT_EQ(gModes.OpModes[0].get(), gModes.CurMode);
    ASSERT_NE(nullptr, gModes.OpModes[KNOMNGR]);
    EXPECT_EQ(gElementMngr->Get(KNOMNGR)->OpModeIfAny(), gModes.OpModes[KNOMNGR].get())
        << "the node type's own mode, not a copy";
    EXPECT_EQ(nullptr, gModes.OpModes[d_Del]);
    const COpMode& couplings = *gModes.OpModes[131];
    EXPECT_EQ(2, couplings.mMngr2);
    EXPECT_EQ(1729, couplings.HintTextId());
    EXPECT_EQ(215, gModes.OpModes[156]->Cursor());
    EXPECT_EQ(222, gModes.OpModes[138]->IconIdDown());
    // Deleting the program's own modes leaves the type descriptors' modes
    // alive (ASan reports a double free otherwise).
    DeleteOwnOpModes();
    EXPECT_EQ(nullptr, gModes.OpModes[0]);
    EXPECT_EQ(nullptr, gModes.OpModes[131]);
    ASSERT_EQ(0, CreateOpModes());
}

TEST_F(OpModeTest, SwitchingRefusesWhatTheStateDoesNotAllow)
{
    SetOpMode(KNOMNGR);
    ASSERT_EQ(KNOMNGR, gModes.CurOpMode);
    SetOpMode(146);
    EXPECT_EQ(d_None, gModes.CurOpMode) << "146 stands for the standard mode";
    SetOpMode(140);
    EXPECT_EQ(d_None, gModes.CurOpMode) << "the preview zoom needs the preview";
    SetOpMode(170);
    EXPECT_EQ(d_None, gModes.CurOpMode);
    EXPECT_NE(std::string::npos, TraceText().find("NewOpMode >= 0 && NewOpMode <= MaxOpModes"));
    SetOpMode(148);
    EXPECT_NE(std::string::npos, TraceText().find("gModes.OpModes[NewOpMode]"));
    mNetz->CloseNetwork();
    SetOpMode(KNOMNGR);
    EXPECT_EQ(d_None, gModes.CurOpMode) << "no input without a network";
    SetOpMode(153);
    EXPECT_EQ(d_None, gModes.CurOpMode) << "the open command may run; it returns to the standard mode";
}

TEST_F(OpModeTest, OneShotModeActsAndLeavesThePreviousModeCurrent)
{
    CountingMode& counting = Counting();
    ASSERT_EQ(1, counting.mStarts);
    SetOpMode(138);
    EXPECT_EQ(kFreeNo, gModes.CurOpMode);
    EXPECT_EQ(&counting, gModes.CurMode);
    EXPECT_EQ(0, counting.mEnds) << "the previous mode goes on";
    EXPECT_EQ(1, counting.mStarts);

    // An input mode stays current through the whole-network view; the
    // calculation runs synchronously, and its end processing sets the
    // default mode back.
    SetOpMode(KNOMNGR);
    COpMode* input = gModes.CurMode;
    SetOpMode(138);
    EXPECT_EQ(KNOMNGR, gModes.CurOpMode);
    EXPECT_EQ(input, gModes.CurMode);
    ASSERT_EQ(1, gCalcSynchronous);
    SetOpMode(139);
    EXPECT_NE(std::string::npos, TraceText().find("DoCalc: "));
    EXPECT_EQ(d_None, gModes.CurOpMode);
}

TEST_F(OpModeTest, FailingStartFallsBackToTheStandardMode)
{
    auto mode = std::make_unique<CountingMode>();
    mode->mStartResult = -1;
    gModes.OpModes[kFreeNo] = std::move(mode);
    SetOpMode(KNOMNGR);
    gInputGesture = 1;
    SetOpMode(kFreeNo);
    EXPECT_EQ(d_None, gModes.CurOpMode);
    EXPECT_EQ(gModes.OpModes[0].get(), gModes.CurMode);
    EXPECT_EQ(0, gInputGesture);
    EXPECT_NE(std::string::npos, TraceText().find("OpModess[147]->StartMode failed\n"));
}

// The network has no valve table, and a directory stands where one would
// be made: the valves' input mode does not start and the standard mode is
// current.
TEST_F(OpModeTest, AnInputModeWhoseTableCannotOpenLeavesTheStandardMode)
{
    const CElementDesc* valves = gElementMngr->Get(VENMNGR);
    ASSERT_NE(nullptr, valves);
    ASSERT_NE(nullptr, gModes.OpModes[VENMNGR]);
    std::filesystem::create_directories(mDir / valves->TableFileName("TEST"));
    SetOpMode(KNOMNGR);
    SetOpMode(VENMNGR);
    EXPECT_EQ(d_None, gModes.CurOpMode);
    EXPECT_EQ(gModes.OpModes[0].get(), gModes.CurMode);
    char line[64];
    std::snprintf(line, sizeof line, "OpModess[%d]->StartMode failed\n", int(VENMNGR));
    EXPECT_NE(std::string::npos, TraceText().find(line));
}

TEST_F(OpModeTest, TemporaryModesNeitherEndNorStartModes)
{
    CountingMode& counting = Counting();
    BeginTempOpMode(136);
    EXPECT_EQ(136, gModes.CurOpMode);
    EXPECT_EQ(0, counting.mEnds);
    EXPECT_EQ(1, counting.mStarts);
    EndTempOpMode();
    EXPECT_EQ(kFreeNo, gModes.CurOpMode);
    EXPECT_EQ(&counting, gModes.CurMode);
    EXPECT_EQ(1, counting.mStarts);
    EXPECT_EQ(-1, gModes.PrevOpMode);

    // The pan mode is left although its button is still held; another
    // temporary mode holding a button stays.
    BeginTempOpMode(135);
    gModes.CurMode->mButton = 1;
    EndTempOpMode();
    EXPECT_EQ(kFreeNo, gModes.CurOpMode);
    BeginTempOpMode(136);
    gModes.CurMode->mButton = 1;
    EndTempOpMode();
    EXPECT_EQ(136, gModes.CurOpMode);
    gModes.CurMode->mButton = 0;
    EndTempOpMode();
    EXPECT_EQ(kFreeNo, gModes.CurOpMode);
}

TEST_F(OpModeTest, MouseHandlerIgnoresASecondButtonAndUnchangedMoves)
{
    CountingMode& mode = Counting();
    Handle(Mouse(E_MOUSE_DOWN, 10, 10));
    Handle(Mouse(E_MOUSE_DOWN, 12, 12, MOUSE_BUTTON_SECONDARY));
    Handle(Mouse(E_MOUSE_UP, 12, 12, MOUSE_BUTTON_SECONDARY));
    EXPECT_EQ(1, mode.mDowns);
    EXPECT_EQ(0, mode.mUps);
    EXPECT_EQ(MOUSE_BUTTON_PRIMARY + 1, mode.PressedButton());
    Handle(Mouse(E_MOUSE_MOVE, 10, 10));
    EXPECT_EQ(0, mode.mMoves) << "the press position again";
    Handle(Mouse(E_MOUSE_MOVE, 10, 10, MOUSE_BUTTON_PRIMARY, true));
    EXPECT_EQ(1, mode.mMoves) << "same place, Shift now held";
    Handle(Mouse(E_MOUSE_MOVE, 11, 10, MOUSE_BUTTON_PRIMARY, true));
    EXPECT_EQ(2, mode.mMoves);
    Handle(Mouse(E_MOUSE_UP, 11, 10));
    EXPECT_EQ(1, mode.mUps);
    EXPECT_EQ(0, mode.PressedButton());
}

TEST_F(OpModeTest, AReleaseOutsideTheWindowArrivesWithTheNextMove)
{
    CountingMode& mode = Counting();
    Handle(Mouse(E_MOUSE_DOWN, 10, 10));
    kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false); // released outside
    Handle(Mouse(E_MOUSE_MOVE, 30, 30));
    EXPECT_EQ(1, mode.mUps);
    EXPECT_EQ(0, mode.mMoves);
    EXPECT_EQ(0, mode.PressedButton());
    EXPECT_NE(std::string::npos, TraceText().find("*** E_MOUSE_UP substituted by CMouseEv::MouseHandler\n"));
}

TEST_F(OpModeTest, NoReleaseIsSubstitutedDuringATemporaryMode)
{
    Counting();
    BeginTempOpMode(136);
    auto& zoom = *gModes.CurMode;
    Handle(Mouse(E_MOUSE_DOWN, 10, 10));
    kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
    Handle(Mouse(E_MOUSE_MOVE, 30, 30));
    EXPECT_EQ(MOUSE_BUTTON_PRIMARY + 1, zoom.PressedButton());
    EXPECT_EQ(std::string::npos, TraceText().find("substituted"));
    zoom.mButton = 0;
}

TEST_F(OpModeTest, EventsDuringANetworkReadAreDropped)
{
    CountingMode& mode = Counting();
    gApplState.ReadingNetz = 1;
    Handle(Mouse(E_MOUSE_DOWN, 10, 10));
    EXPECT_EQ(0, mode.mDowns);
    EXPECT_EQ(0, mode.PressedButton());
}

TEST_F(OpModeTest, ClickWithARefusedPressCallsNoReleaseAndCarriesAClearedEvent)
{
    CountingMode& mode = Counting();
    mode.mDownResult = -1;
    EXPECT_EQ(-1, mode.MouseClick(CWorldPoint(50, 60), MOUSE_BUTTON_SECONDARY + 1));
    EXPECT_EQ(1, mode.mDowns);
    EXPECT_EQ(0, mode.mUps);
    EXPECT_EQ(0, mode.PressedButton());
    const EVENT& ev = mode.mDownEvent;
    EXPECT_EQ(MOUSE_BUTTON_SECONDARY, ev.v.mouse.button);
    EXPECT_EQ(0, ev.v.mouse.shift);
    EXPECT_EQ(0, ev.v.mouse.control);
    EXPECT_EQ(0, ev.v.mouse.where.h);
    EXPECT_EQ(0, ev.v.mouse.where.v);
    mode.mDownResult = 0;
    EXPECT_EQ(0, mode.MouseClick(CWorldPoint(50, 60), MOUSE_BUTTON_PRIMARY + 1));
    EXPECT_EQ(1, mode.mUps);
}

// The point of the last press stays with the mode even when the press hook
// refuses it, as the standard mode does for the context menu.
TEST_F(OpModeTest, TheLastClickPointIsKeptForARefusedPress)
{
    CountingMode& mode = Counting();
    Handle(Mouse(E_MOUSE_DOWN, 10, 20));
    Handle(Mouse(E_MOUSE_UP, 10, 20));
    mode.mDownResult = -1;
    Handle(Mouse(E_MOUSE_DOWN, 30, 40, MOUSE_BUTTON_SECONDARY));
    CWorldPoint click;
    ASSERT_TRUE(GetLastClickPnt(&click));
    EXPECT_EQ(30, click.IntX());
    EXPECT_EQ(int(gApplWin.GSSyMax) - 40, click.IntY());
    EXPECT_NE(mode.mDownPnt.IntX(), click.IntX()) << "the press point of the drag protocol stays the accepted one";
}

// A registered dialog that only counts how often it is opened.
class CountingDlog : public CVarMapDlog {
public:
    explicit CountingDlog(int no, int* runs) : CVarMapDlog(no, 0, 0, 0, nullptr), mRuns(runs) {}
    int Run(int) override { return ++*mRuns, 1; }

private:
    int* mRuns;
};

// Mode 150 opens the representation dialog 190 (221 is the layers'), and
// each dialog mode answers for the menu item that opens its dialog, so
// that the item and the tool button are one command: both greyed without
// a network, both usable with one.
TEST_F(OpModeTest, DialogModesOpenTheirDialogAndStandForItsMenuItem)
{
    int representation = 0, layers = 0;
    ASSERT_EQ(0, RegisterVarDlog(new CountingDlog(kDarstellDlog, &representation)));
    ASSERT_EQ(0, RegisterVarDlog(new CountingDlog(221, &layers)));
    struct Registry {
        ~Registry() { DeleteVarDlogs(); }
    } registry;
    SetOpMode(KNOMNGR);
    SetOpMode(150);
    EXPECT_EQ(1, representation);
    EXPECT_EQ(0, layers);
    EXPECT_EQ(KNOMNGR, gModes.CurOpMode);

    struct Case {
        int command;
        int mode;
    } const cases[] = {{20004, 150}, {20003, 149}, {20101, 154}, {20002, -1}, {20205, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const MenuItemDef* item = FindMenuItem(c.command);
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.mode, OpModeOfMenuAction(item->IntHandler, item->Arg));
    }
    int position = -1;
    for (int i = 0; i < ToolButtonCount(); ++i)
        position = ToolEntry(i) == 150 ? i : position;
    ASSERT_GE(position, 0);
    const MenuItemDef* item = FindMenuItem(20004);
    for (bool open : {true, false}) {
        SCOPED_TRACE(open);
        if (!open)
            mNetz->CloseNetwork();
        const bool toolGreyed = ToolButtonLookOf(position, 0, 0).State == 2;
        EXPECT_EQ(!open, toolGreyed);
        EXPECT_EQ(toolGreyed, item->DisablePred(item->Arg) != 0);
    }
}

// The whole-network view chosen on the tool bar during the pipe input
// mode: the input mode stays current, and afterwards its button shows
// pressed and the view button released again.
TEST_F(OpModeTest, WholeNetworkFromTheToolBarKeepsTheInputModeAndItsButton)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    auto owned = std::make_unique<CToolWin>();
    const RCT rct{0, 0, 30, 1400};
    owned->mWin = xvt_win_create(W_PLAIN, &rct, "", 0, NULL_WIN, 0, -1, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    CToolWin& tool = *owned;
    gSubWinMgr.AddSub(std::move(owned));
    struct Windows {
        ~Windows()
        {
            gSubWinMgr.DeleteAll();
            xvt_app_destroy();
        }
    } windows;
    const auto positionOf = [](int entry) {
        for (int i = 0; i < ToolButtonCount(); ++i)
            if (ToolEntry(i) == entry)
                return i;
        return -1;
    };
    const auto pixels = [&tool](int i) {
        std::vector<COLOR> p;
        for (int y = 3; y < 27; ++y)
            for (int x = ToolButtonX(i); x < ToolButtonX(i) + 29; ++x)
                p.push_back(kit::GetPixel(tool.mWin, x, y));
        return p;
    };
    // Whether button i shows the given look now (drawing both looks to
    // compare, then the one it showed).
    const auto shows = [&](int i, int pressed) {
        const std::vector<COLOR> now = pixels(i);
        tool.DrawToolButton(i, pressed, 0);
        const std::vector<COLOR> look = pixels(i);
        tool.DrawToolButton(i, !pressed, 0);
        const bool distinct = pixels(i) != look;
        tool.DrawToolButton(i, now == look ? pressed : !pressed, 0);
        return distinct && now == look;
    };
    const int pipes = positionOf(LEIMNGR), whole = positionOf(138);
    ASSERT_GE(pipes, 0);
    ASSERT_GE(whole, 0);
    // Pictures the bundle holds, so that the looks differ.
    gModes.OpModes[LEIMNGR]->mIconId = 1002;
    gModes.OpModes[138]->mIconId = 1003;
    SetOpMode(LEIMNGR);
    ASSERT_EQ(LEIMNGR, gModes.CurOpMode);
    COpMode* input = gModes.CurMode;
    ASSERT_TRUE(shows(pipes, 1));

    EVENT ev = MakeEvent(E_MOUSE_DOWN);
    ev.v.mouse.where = PNT{12, ToolButtonX(whole) + 15};
    tool.mButton = 1;
    tool.MouseDown(CWorldPoint(), &ev);
    ev.type = E_MOUSE_UP;
    tool.MouseUp(CWorldPoint(), &ev);
    tool.mButton = 0;
    EXPECT_NE(std::string::npos, TraceText().find("==>> ToolWin Entered New Mode 138"));
    EXPECT_EQ(LEIMNGR, gModes.CurOpMode);
    EXPECT_EQ(input, gModes.CurMode);
    EXPECT_TRUE(shows(pipes, 1));
    EXPECT_TRUE(shows(whole, 0));
}

TEST_F(OpModeTest, ModesWithAllButtons)
{
    for (int no : {0, 8, 20, 131, 136, 158})
        EXPECT_EQ(1, TakesAllButtons(no)) << no;
    for (int no : {1, 2, 135, 161})
        EXPECT_EQ(0, TakesAllButtons(no)) << no;
}

} // namespace
