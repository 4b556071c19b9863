// The input modes over an open network: a press and release in the
// graphic window enter a node, refused places leave the table as it was,
// objects placed without dragging stay at the press, and the node search
// picks the nearest node.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/support/DbfOnDisk.h"
#include "tests/support/GdalTables.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Question.h"
#include "platform/kit/WinState.h"

namespace {

class InputModeTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mPrefs = gNewObjPrefs;
        mGSSyMax = gApplWin.GSSyMax;
        mTraceLevel = gTraceLevel;
        ClearUndo();
        gNewObjPrefs.AutoKNam = 1;
        std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "N1");
        OpenNet('W', {NodeRow("K1", 100, 100), NodeRow("K2", 300, 100)}, {PipeRow("K1", "K2")});
        SetView();
        for (int n = 1; n <= Nodes()->Count(); ++n)
            Kno(n)->SetShown(1);
        ASSERT_EQ(0, CreateOpModes());
    }
    void TearDown() override
    {
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
        kit::ClearScriptedAnswers();
        gGeoNetwork = 0;
        gBatchMode = 1;
        ClearUndo();
        DeleteOpModes();
        gApplWin.GrafWin = NULL_WIN;
        gNewObjPrefs = mPrefs;
        // Later tests draw with the window height and trace level they set.
        gApplWin.GSSyMax = mGSSyMax;
        gTraceLevel = mTraceLevel;
        DrawWindowFixture::TearDown();
    }
    CKyxObjArr* Nodes() { return mNetz->Obj(KNOMNGR); }
    CInputMode& NodeMode() { return dynamic_cast<CInputMode&>(*gModes.OpModes[KNOMNGR]); }
    int32_t NodeRecords() { return Nodes()->DB()->RecCount(); }
    // A press and release of the primary button at view position (x, y)
    // straight into the current mode, with a move to (mx, my) between.
    void Click(int x, int y, int mx, int my)
    {
        Send(E_MOUSE_DOWN, x, y);
        Send(E_MOUSE_MOVE, mx, my);
        Send(E_MOUSE_UP, mx, my);
    }
    static void Send(EVENT_TYPE type, int x, int y)
    {
        EVENT ev = MakeEvent(type);
        ev.v.mouse.where = PNT{int32_t(gApplWin.GSSyMax - y), int32_t(x)};
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, type != E_MOUSE_UP);
        gModes.CurMode->MouseHandler(NULL_WIN, &ev);
    }

    NewObjPrefs mPrefs;
    decltype(gApplWin.GSSyMax) mGSSyMax{};
    decltype(gTraceLevel) mTraceLevel{};
};

// The graphic window of the running program, headless: the kit delivers
// the injected press and release to the window's handler, which hands
// them to the node input mode, as one undo step.
TEST_F(InputModeTest, PressAndReleaseInTheGraphicWindowEnterOneNode)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    mApp = true;
    const RCT rct{0, 0, 400, 400};
    const WINDOW graf = xvt_win_create(W_DOC, &rct, "Netz", 0, NULL_WIN, 0, EM_ALL, &GrafWinEvents, 0);
    ASSERT_NE(NULL_WIN, graf);
    gApplWin.GrafWin = gDrawWin = graf;
    gApplWin.GSSyMax = 400;
    gTraceLevel = 2;
    SetOpMode(KNOMNGR);
    ASSERT_EQ(KNOMNGR, gModes.CurOpMode);
    const int32_t before = NodeRecords();
    kit::InjectMouse(graf, E_MOUSE_DOWN, PNT{150, 220});
    kit::InjectMouse(graf, E_MOUSE_UP, PNT{150, 220});
    xvt_app_process_pending_events();
    ASSERT_EQ(before + 1, NodeRecords());
    ASSERT_EQ(3, Nodes()->Count());
    CKnoObj* node = Kno(3);
    EXPECT_EQ(220, node->mPos.IntX());
    EXPECT_EQ(400 - 150, node->mPos.IntY()) << "y grows upwards from the window's bottom";
    EXPECT_EQ(0, gModes.CurMode->PressedButton());
    EXPECT_NE(std::string::npos, TraceText().find("EdiNewObjInput(1)"));
    EXPECT_EQ(std::string::npos, TraceText().find("DBF error")) << "the drag's end wrote no record before it existed";
    // The gesture was one undo step: undo takes node and record away,
    // redo brings them back, twice over. The file follows each time: its
    // header counts the records it holds, the dropped record is behind the
    // end mark, and the redone record is the entered one, read by its node
    // without being taken for a node without a name.
    const auto disk = [this] { return zlxtest::DbfOnDisk::Read(mDir / "KTEST.DBF"); };
    const zlxtest::DbfOnDisk entered = disk();
    ASSERT_EQ(uint32_t(before + 1), entered.headerCount);
    ASSERT_EQ(size_t(before + 1), entered.records.size());
    const size_t traced = TraceText().size();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        RunUndoCmd(UNDO_CMD);
        EXPECT_EQ(2, Nodes()->Count());
        EXPECT_EQ(before, NodeRecords());
        const zlxtest::DbfOnDisk undone = disk();
        EXPECT_EQ(uint32_t(before), undone.headerCount);
        EXPECT_EQ("EOF", undone.behind);
        EXPECT_EQ(0, undone.Deleted());
        RunUndoCmd(REDO_CMD);
        ASSERT_EQ(3, Nodes()->Count());
        EXPECT_EQ(before + 1, NodeRecords());
        const zlxtest::DbfOnDisk redone = disk();
        EXPECT_EQ(uint32_t(before + 1), redone.headerCount);
        EXPECT_NE("record", redone.behind);
        ASSERT_EQ(size_t(before + 1), redone.records.size());
        EXPECT_EQ(entered.records.back(), redone.records.back());
        EXPECT_EQ(0, redone.Deleted());
        EXPECT_EQ(220, Kno(3)->mPos.IntX());
    }
    EXPECT_EQ(std::string::npos, TraceText().find("ohne Namen", traced));
    // The record reaches the file: dbfread reads the new node's name.
    mNetz->CloseNetwork();
    const std::string rows = zlxtest::ReadDbfWithDbfread(mDir / "KTEST.DBF");
    EXPECT_NE(std::string::npos, rows.find("|220.0|250.0|")) << rows;
}

// While the digitizer is in use, an input mode waits for its points: the
// task window polls it every 200 ms on one timer, and the standard mode
// stops the polling.
TEST_F(InputModeTest, TheDigitizerIsPolledEvery200MsWhileAnInputModeWaits)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT* ev) -> long {
        if (ev->type == E_TIMER)
            TaskWinTimer(ev->v.timer.id);
        return 0;
    }, &config));
    mApp = true;
    const int32_t active = gOptnDigi.Active;
    struct Restore {
        int32_t active;
        ~Restore()
        {
            gOptnDigi.Active = active;
            gApplState.SpareTimerId = -1;
        }
    } restore{active};
    gTraceLevel = 2;
    const auto polls = [this] {
        const std::string trace = TraceText();
        int n = 0;
        for (size_t at = trace.find("DigiTimerPoll:"); at != std::string::npos; at = trace.find("DigiTimerPoll:", at + 1))
            ++n;
        return n;
    };
    gOptnDigi.Active = 0;
    SetOpMode(KNOMNGR);
    EXPECT_EQ(-1, gApplState.SpareTimerId) << "no digitizer in use: no timer";
    SetOpMode(d_None);
    gOptnDigi.Active = 1;
    SetOpMode(KNOMNGR);
    const long timer = gApplState.SpareTimerId;
    ASSERT_NE(-1, timer);
    EXPECT_NE(std::string::npos, TraceText().find("0 Zeichen aus Puffer entfernt\n"));
    kit::AdvanceClock(199);
    EXPECT_EQ(0, polls());
    kit::AdvanceClock(1);
    EXPECT_EQ(1, polls());
    SetOpMode(KNOMNGR);
    EXPECT_EQ(timer, gApplState.SpareTimerId) << "one timer, whichever modes follow";
    kit::AdvanceClock(200);
    EXPECT_EQ(2, polls());
    SetOpMode(d_None);
    EXPECT_EQ(-1, gApplState.SpareTimerId);
    kit::AdvanceClock(1000);
    EXPECT_EQ(2, polls()) << "the standard mode stopped the polling";
}

TEST_F(InputModeTest, ARefusedPlaceLeavesTheTableUnchanged)
{
    SetOpMode(KNOMNGR);
    const int32_t records = NodeRecords();
    const CWorldPoint taken = Kno(1)->mPos;
    // The node is released on K1; the question whether to place it there
    // anyway is answered with its first button, which refuses.
    Click(taken.IntX(), taken.IntY(), taken.IntX(), taken.IntY());
    EXPECT_EQ(2, Nodes()->Count());
    EXPECT_EQ(records, NodeRecords());
    EXPECT_EQ(nullptr, NodeMode().mFoundObj);
}

TEST_F(InputModeTest, FlagBit2PlacesTheObjectAtThePress)
{
    SetOpMode(KNOMNGR);
    NodeMode().mFlags |= OPMODE_NODRAG;
    Click(500, 600, 900, 700);
    ASSERT_EQ(3, Nodes()->Count());
    EXPECT_EQ(500, Kno(3)->mPos.IntX());
    EXPECT_EQ(600, Kno(3)->mPos.IntY());
    NodeMode().mFlags &= ~OPMODE_NODRAG;
    Click(1500, 1600, 1900, 1700);
    ASSERT_EQ(4, Nodes()->Count());
    EXPECT_EQ(1900, Kno(4)->mPos.IntX()) << "dragged types follow the mouse to the release";
}

TEST_F(InputModeTest, NodeSearchTakesTheNearestAndOnTiesTheHigherNumber)
{
    mNetz->CloseNetwork();
    OpenNet('W', {NodeRow("K1", 100, 100), NodeRow("K2", 300, 100), NodeRow("K3", 500, 100)}, {PipeRow("K1", "K2")});
    for (int n = 1; n <= 3; ++n)
        Kno(n)->SetShown(1);
    Place(1, 1000, 1000);
    Place(2, 1003, 1000);
    Place(3, 1003, 1000);
    CKnoSearchInputMode mode(LEIMNGR, 0, 0, 0, 0, 0, 0, 0);
    EVENT ev = MakeEvent(E_MOUSE_DOWN);
    const CWorldPoint nearK1(1001, 1000);
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(Kno(n)->HitTest(&nearK1)) << "K" << n << " lies in the capture range";
    ASSERT_EQ(0, mode.MouseDown(nearK1, &ev));
    EXPECT_EQ(Kno(1), mode.mFoundObj);
    EXPECT_EQ(1, mode.mHighlighted);
    const CWorldPoint onK2(1003, 1000);
    ASSERT_EQ(0, mode.MouseDown(onK2, &ev));
    EXPECT_EQ(Kno(3), mode.mFoundObj) << "equal distances: the higher array number";
    mode.mLastKnoNo = 3;
    ASSERT_EQ(0, mode.MouseDown(onK2, &ev));
    EXPECT_EQ(Kno(3), mode.mFoundObj);
    EXPECT_EQ(0, mode.mHighlighted) << "the node chosen last is not highlighted again";
    if (mode.mLocked)
        UnLockHandles(1);
}

TEST_F(InputModeTest, AGeographicNetworkBecomesUtmBeforeTheInput)
{
    // The view lies within the first degrees east of Greenwich: zone 31.
    gGeoNetwork = 1;
    gBatchMode = 0; // the user answers
    kit::PushScriptedAnswer(1); // Cancel
    SetOpMode(KNOMNGR);
    EXPECT_EQ(d_None, gModes.CurOpMode);
    EXPECT_EQ(1, gGeoNetwork);
    EXPECT_EQ(0, gNetzMngr->GenData()->COORDSYS);
    kit::PushScriptedAnswer(0); // OK
    SetOpMode(KNOMNGR);
    EXPECT_EQ(KNOMNGR, gModes.CurOpMode);
    EXPECT_EQ(0, gGeoNetwork);
    EXPECT_EQ(3, gNetzMngr->GenData()->COORDSYS);
    EXPECT_EQ(31, gNetzMngr->GenData()->UTMZONE);
}

TEST_F(InputModeTest, InsertAtPlacesANodeWithoutTheMouse)
{
    EVENT ev = MakeEvent(E_MOUSE_DOWN);
    ASSERT_EQ(0, NodeMode().InsertAt(CWorldPoint(700, 800), &ev));
    ASSERT_EQ(3, Nodes()->Count());
    EXPECT_EQ(700, Kno(3)->mPos.IntX());
    EXPECT_EQ(0, NodeMode().mLocked);
}

} // namespace
