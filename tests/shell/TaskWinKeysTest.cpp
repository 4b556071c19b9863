// The task window's keys, timers and title and the main graphic window's
// events, on an open network of the network-manager fixture and the kit's
// test clock.
#include "tests/netmodel/NetzManagerFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace zlxtest;

namespace {

constexpr uint16_t kLabel = 1018;
constexpr uint16_t kNode = 1001;

// A label that records the keys it gets and how its mark is drawn.
class CKeyObj : public CStackObj {
public:
    using CStackObj::CStackObj;
    void ChangeAttrib(int command) override { mLog.push_back("key " + std::to_string(command)); }
    void MarkSelected() override
    {
        mLog.emplace_back("mark");
        CStackObj::MarkSelected();
    }
    void UnmarkSelected(int deselect) override
    {
        mLog.push_back("unmark " + std::to_string(deselect));
        CStackObj::UnmarkSelected(deselect);
    }
    std::vector<std::string> mLog;
};

// Forwards every event but create to the task window's handler: the start
// itself is not run here.
long TestTaskHandler(WINDOW win, EVENT* ev)
{
    return ev->type == E_CREATE ? 0 : TaskWinEventHandler(win, ev);
}

// A mode that counts the presses it gets and refuses them, so that no
// button stays held between them.
class PressCountingMode : public COpMode {
public:
    PressCountingMode() : COpMode(5, 0, 0, 0, 0, 0, 0, 0) {}
    int MouseDown(const CWorldPoint&, EVENT*) override { return ++mDowns, -1; }
    int mDowns = 0;
};

class TaskKeysTest : public NetzManagerFixture {
protected:
    void SetUp() override
    {
        NetzManagerFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, TestTaskHandler, &config));
        mTask = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        // Modes an earlier test made go first: the current mode must never
        // point at a slot replaced here.
        DeleteOpModes();
        gModes.OpModes[0] = std::make_unique<COpMode>(0, 0, 0, 0, 0, 0, 0, 0);
        gModes.OpModes[5] = std::make_unique<COpMode>(5, 0, 0, 0, 0, 0, 0, 0);
        gModes.CurOpMode = d_None;
        gTraceLevel = 2;
        OpenTraceFile();
    }
    void TearDown() override
    {
        SetLastFoundObj(nullptr);
        DeleteOpModes();
        gModes.CurOpMode = d_None;
        gModes.OptnPreview = 0;
        gOptnDigi.Active = 0;
        gApplState.InitFinished = 0;
        gApplState.NetBusy = 0;
        gApplState.IMEXAutoRun = 0;
        gApplState.BatchJobRunning = 0;
        gApplState.BlinkTimerId = gApplState.IMEXTimerId = gApplState.CalcTimerId = -1;
        gApplWin.GrafWin = NULL_WIN;
        gSubWinMgr.DeleteAll();
        xvt_app_destroy();
        NetzManagerFixture::TearDown();
    }
    // The trace since the last call.
    std::string Trace()
    {
        CloseTraceFile();
        std::string text = TraceText();
        OpenTraceFile();
        return text;
    }
    void OpenEmptyNetwork(const char* name = "SAMPLE")
    {
        CNetzManager& netz = Build(2, {{1, kLabel}, {2, kNode}});
        netz.mIsOpen = 1;
        std::snprintf(netz.mNetName, sizeof netz.mNetName, "%s", name);
    }
    void Key(short key, bool control = false, bool shift = false)
    {
        kit::InjectChar(mTask, key, shift, control);
        xvt_app_process_pending_events();
    }

    WINDOW mTask = NULL_WIN;
};

TEST_F(TaskKeysTest, ControlKeysZoomAndPan)
{
    OpenEmptyNetwork();
    struct Case {
        short key;
        const char* line;
    };
    const Case cases[] = {{'+', "ZoomInStep:"},         {317, "ZoomInStep:"},          {'-', "ZoomOutStep:"},
                          {'#', "ZoomToBorder(1):"},    {K_DOWN, "PanViewCmd(1):"},    {K_UP, "PanViewCmd(2):"},
                          {K_WRIGHT, "PanViewCmd(3):"}, {K_WLEFT, "PanViewCmd(4):"}};
    for (const Case& c : cases) {
        Trace();
        Key(c.key, true);
        const std::string t = Trace();
        EXPECT_NE(t.find(c.line), std::string::npos) << c.key << "\n" << t;
        EXPECT_EQ(t.find("   <- AllWinEvents = E_CHAR"), std::string::npos) << c.key;
    }
    Key('+'); // without control: no zoom
    EXPECT_EQ(Trace().find("ZoomInStep"), std::string::npos);
}

TEST_F(TaskKeysTest, EscapeReturnsToTheStandardMode)
{
    OpenEmptyNetwork();
    Trace();
    Key(K_ESC);
    EXPECT_EQ(Trace().find("SetOpMode"), std::string::npos) << "Escape in the standard mode does nothing";
    gModes.CurOpMode = 5;
    Key(K_ESC);
    EXPECT_NE(Trace().find("SetOpMode 0:"), std::string::npos) << "146 is taken as the standard mode";
}

TEST_F(TaskKeysTest, CalculationKeyCarriesShiftAndControl)
{
    OpenEmptyNetwork();
    Trace();
    Key(338, false, true);
    Key(338, true, false);
    const std::string t = Trace();
    EXPECT_NE(t.find("CalcStartLocked (shift 1, control 0)"), std::string::npos) << t;
    EXPECT_NE(t.find("CalcStartLocked (shift 0, control 1)"), std::string::npos) << t;
    EXPECT_EQ(gMenuShift, 0);
    EXPECT_EQ(gMenuControl, 0);
}

TEST_F(TaskKeysTest, WithoutNetworkKeysGoToTheTableEditor)
{
    Key('a');
    EXPECT_EQ(Trace().find("Char =  97"), std::string::npos) << "no editor window";
    auto edi = std::make_unique<CEdiWin>();
    edi->mWin = mTask;
    gSubWinMgr.AddSub(std::move(edi));
    Key('a', true);
    Key('+', true);
    const std::string t = Trace();
    EXPECT_NE(t.find("Char =  97, \"a\""), std::string::npos) << t;
    EXPECT_NE(t.find("Char =  43, \"+\""), std::string::npos) << "no zoom without a network";
    EXPECT_EQ(t.find("ZoomInStep"), std::string::npos);
}

TEST_F(TaskKeysTest, SelectedLabelTakesItsKeys)
{
    OpenEmptyNetwork();
    CKyxObjArr* mngr = mNetz->Obj(1);
    mngr->Allocate(std::make_unique<CStackObj>(mngr, -1000, -1000));
    auto owned = std::make_unique<CKeyObj>(mngr, 5, 5);
    CKeyObj* label = owned.get();
    mngr->AddObj(std::move(owned));
    label->MarkSelected();
    SetIsSelect(1); // as the standard mode records a single selection
    ASSERT_TRUE(IsSingleSelect());
    SetLastFoundObj(label);
    label->mLog.clear();

    for (short key : {short('+'), short('-'), short(301), short(305), short(308), short(332)})
        Key(key, true); // control does not matter: the label takes them first
    ASSERT_EQ(label->mLog.size(), 18u);
    EXPECT_EQ(label->mLog[0], "unmark 0");
    EXPECT_EQ(label->mLog[1], "key 43");
    EXPECT_EQ(label->mLog[2], "mark");
    EXPECT_EQ(label->mLog[16], "key 332");
    EXPECT_EQ(gLastObjKey, 332);
    EXPECT_EQ(Trace().find("ZoomInStep"), std::string::npos);

    label->mLog.clear();
    Key('x');
    EXPECT_TRUE(label->mLog.empty()) << "other keys are not the label's";
    EXPECT_TRUE(label->Selected());
    Key(K_ESC);
    EXPECT_FALSE(label->Selected()) << "Escape deselects";
    EXPECT_EQ(GetLastFoundObj(), nullptr);
}

// The blink timer on the test clock: without a blinking style nothing is
// drawn; the phase drawing alternates and restores the fill option, also
// when the drawing throws.
TEST_F(TaskKeysTest, BlinkTimer)
{
    OpenEmptyNetwork();
    gApplState.BlinkTimerId = xvt_timer_create(mTask, 500);
    ASSERT_NE(gApplState.BlinkTimerId, XVT_TIMER_ERROR);
    Trace();
    kit::AdvanceClock(1500);
    EXPECT_EQ(gBlinkPhase, 0);
    EXPECT_EQ(Trace().find("DrawAll:"), std::string::npos) << "no blinking style: nothing drawn";

    static std::vector<int> phases;
    static int fillSeen = -1;
    phases.clear();
    gOptnGraf.FachFillBg = 1;
    auto record = [](int phase) {
        phases.push_back(phase);
        fillSeen = gOptnGraf.FachFillBg + 10 * gApplState.BlinkDrawing;
    };
    for (int i = 0; i < 3; ++i)
        DrawBlinkPhase(record);
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(fillSeen, 10) << "fill off and blink drawing on while drawing";
    EXPECT_EQ(gOptnGraf.FachFillBg, 1);
    EXPECT_EQ(gApplState.BlinkDrawing, 0);

    auto thrower = [](int) { throw std::runtime_error("draw failed"); };
    EXPECT_THROW(DrawBlinkPhase(thrower), std::runtime_error);
    EXPECT_EQ(gOptnGraf.FachFillBg, 1);
    EXPECT_EQ(gApplState.BlinkDrawing, 0);
    gBlinkPhase = 0;
}

TEST_F(TaskKeysTest, OtherTimers)
{
    OpenEmptyNetwork();
    // The automatic import/export step: its one-shot timer is destroyed
    // and forgotten before the step reopens the configuration list.
    CIMEXConfList configs;
    gIMEXConfList = &configs;
    gApplState.IMEXAutoRun = 1;
    gApplState.IMEXTimerId = xvt_timer_create(mTask, 100);
    Trace();
    kit::AdvanceClock(350);
    EXPECT_EQ(gApplState.IMEXTimerId, -1);
    EXPECT_NE(configs.GetWin(), NULL_WIN);
    configs.CloseDlog(SADLG_OK, 0);
    gIMEXConfList = nullptr;
    gApplState.IMEXAutoRun = 0;

    // The calculation's timer ends the calculation run (an outside run
    // without its status dialog: the end returns after its first line).
    gCalcRunState.Sync = 0;
    gCalcTimerId = xvt_timer_create(mTask, 300);
    Trace();
    kit::AdvanceClock(300);
    xvt_timer_destroy(gCalcTimerId);
    gCalcTimerId = -1;
    gCalcRunState.Sync = 1;
    EXPECT_NE(Trace().find("Checkin CalcEnd"), std::string::npos);

    // In a mode other than the standard mode with the digitizer on, a tick
    // no earlier timer takes polls the digitizer.
    const long other = xvt_timer_create(mTask, 200);
    kit::AdvanceClock(200);
    EXPECT_EQ(Trace().find("DigiTimerPoll"), std::string::npos);
    gModes.CurOpMode = 5;
    gOptnDigi.Active = 1;
    kit::AdvanceClock(200);
    EXPECT_NE(Trace().find("DigiTimerPoll"), std::string::npos);
    xvt_timer_destroy(other);
}

TEST_F(TaskKeysTest, Title)
{
    struct Case {
        const char* name;
        std::vector<const char*> args;
        int batch;
        bool network;
        std::string title;
    };
    // The user data directory the title names comes from the program's own
    // directory only when one is set; earlier tests may have left one.
    const std::filesystem::path savedProgDir = gApplSetup.ZOLVEXDir;
    const std::string savedAppData = gAppDataDir;
    const int savedNoUserConf = gNoUserConf;
    gApplSetup.ZOLVEXDir.clear();
    gNoUserConf = 0;
    const std::string product = GetStr1(202);
    const std::string base = product + " 8.4.41";
    const std::string appData = mScratch.path().string();
    gAppDataDir = appData;
    const std::vector<Case> cases = {
        {"plain", {"zolvex32"}, 0, false, base},
        {"network", {"zolvex32"}, 0, true, "SAMPLE - " + base},
        {"import", {"zolvex32", "/F=/data/in/file.txt", "/NoUserConf"}, 1, false, base + " - Import:/data/in/file.txt"},
        {"no batch", {"zolvex32", "/F=/data/in/file.txt"}, 0, false, base},
        {"NoUserConf", {"zolvex32", "/NoUserConf"}, 0, false, base + " - HOME=" + GetUserDataDir().string()},
    };
    for (const Case& c : cases) {
        gCmndLine = std::make_unique<CCmdLineInfo>();
        gCmndLine->ParseArgs(int(c.args.size()), c.args.data());
        gApplState.BatchJobRunning = c.batch;
        OpenEmptyNetwork();
        mNetz->mIsOpen = c.network ? 1 : 0;
        EXPECT_EQ(SetTaskWinTitleText(), c.title) << c.name;
        char shown[1024];
        EXPECT_STREQ(xvt_vobj_get_title(mTask, shown, sizeof shown), c.title.c_str()) << c.name;
    }
    gApplState.BatchJobRunning = 0;

    // A network without a valid name leaves the title as it was.
    gCmndLine.reset();
    OpenEmptyNetwork();
    SetTaskWinTitleText();
    OpenEmptyNetwork("");
    EXPECT_EQ(SetTaskWinTitleText(), "");
    char shown[1024];
    EXPECT_STREQ(xvt_vobj_get_title(mTask, shown, sizeof shown), ("SAMPLE - " + base).c_str());

    // A long user data directory is cut at 512 characters.
    const std::string deep = appData + "/" + std::string(600, 'd');
    const char* args[] = {"zolvex32", "/NoUserConf"};
    gCmndLine = std::make_unique<CCmdLineInfo>();
    gCmndLine->ParseArgs(2, args);
    mNetz->mIsOpen = 0;
    gAppDataDir = deep;
    gCmndLine->Option(CMDOPT_APPDATA).Given = 1;
    gCmndLine->Option(CMDOPT_APPDATA).Valid = 1;
    EXPECT_EQ(SetTaskWinTitleText().size(), 512u);
    gCmndLine.reset();
    gApplSetup.ZOLVEXDir = savedProgDir;
    gAppDataDir = savedAppData;
    gNoUserConf = savedNoUserConf;
}

TEST_F(TaskKeysTest, GrafWinRepaintAndMouse)
{
    RCT rct{0, 0, 100, 100};
    gApplWin.GrafWin = xvt_win_create(W_DOC, &rct, "graf", 0, mTask, 0, 0,
                                      [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(gApplWin.GrafWin, NULL_WIN);
    // While the network is busy the window is only cleared: in the picture
    // background colour, white in the preview. Without a network the start
    // picture is drawn on white.
    EVENT update = MakeEvent(E_UPDATE);
    const COLOR white = COLOR_WHITE & COLOR_RGB_MASK;
    gColors.PictBg = 2;
    gApplState.NetBusy = 1;
    GrafWinEvents(gApplWin.GrafWin, &update);
    EXPECT_EQ(kit::GetPixel(gApplWin.GrafWin, 10, 10) & COLOR_RGB_MASK, COLOR(xColorMap[2]) & COLOR_RGB_MASK);
    gModes.OptnPreview = 1;
    GrafWinEvents(gApplWin.GrafWin, &update);
    EXPECT_EQ(kit::GetPixel(gApplWin.GrafWin, 10, 10) & COLOR_RGB_MASK, white);
    gModes.OptnPreview = 0;
    GrafWinEvents(gApplWin.GrafWin, &update);
    gApplState.NetBusy = 0;
    GrafWinEvents(gApplWin.GrafWin, &update);
    EXPECT_EQ(kit::GetPixel(gApplWin.GrafWin, 10, 10) & COLOR_RGB_MASK, white);
    gColors.PictBg = 9;

    // Mouse events reach the mode only after the start, without network
    // work and with a network; other buttons only in the modes that take
    // every button.
    OpenEmptyNetwork();
    auto counting = std::make_unique<PressCountingMode>();
    PressCountingMode& mode = *counting;
    gModes.OpModes[5] = std::move(counting);
    gModes.CurMode = &mode;
    EVENT down = MakeEvent(E_MOUSE_DOWN);
    down.v.mouse.button = 1;
    GrafWinEvents(gApplWin.GrafWin, &down);
    EXPECT_EQ(0, mode.mDowns) << "before the start has finished";
    gApplState.InitFinished = 1;
    struct Case {
        int mode;
        short button;
        bool handled;
    };
    const Case cases[] = {{0, 1, true}, {8, 2, true}, {20, 1, true}, {131, 1, true}, {136, 1, true},
                          {158, 1, true}, {5, 1, false}, {5, 0, true}};
    for (const Case& c : cases) {
        gModes.CurOpMode = c.mode;
        down.v.mouse.button = c.button;
        const int before = mode.mDowns;
        GrafWinEvents(gApplWin.GrafWin, &down);
        EXPECT_EQ(mode.mDowns > before, c.handled) << c.mode << " " << c.button;
    }
    gModes.CurOpMode = d_None;
    down.v.mouse.button = 0;
    GrafWinEvents(gApplWin.GrafWin, &down);
    EXPECT_STREQ(UndoStepTitle(), GetStr1(3339)) << "the standard mode's undo title";
    EVENT up = MakeEvent(E_MOUSE_UP);
    GrafWinEvents(gApplWin.GrafWin, &up);
    EXPECT_STREQ(UndoStepTitle(), "") << "closed on release";
    gApplState.NetBusy = 1;
    const int downs = mode.mDowns;
    GrafWinEvents(gApplWin.GrafWin, &down);
    EXPECT_EQ(downs, mode.mDowns) << "not while the network is busy";
    gApplState.NetBusy = 0;

    // The scroll controls scroll the window.
    EVENT ctl = MakeEvent(E_CONTROL);
    ctl.v.ctl.id = 1001;
    ctl.v.ctl.ci.v.scroll.what = 4;
    ctl.v.ctl.ci.v.scroll.pos = 17;
    GrafWinEvents(gApplWin.GrafWin, &ctl);
    ctl.v.ctl.id = 1002;
    GrafWinEvents(gApplWin.GrafWin, &ctl);
    const std::string t = Trace();
    EXPECT_NE(t.find("OnHScroll(4, 17, 0)"), std::string::npos) << t;
    EXPECT_NE(t.find("OnVScroll(4, 17, 0)"), std::string::npos) << t;
}

} // namespace
