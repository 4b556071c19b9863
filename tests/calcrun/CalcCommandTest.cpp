// The Calculate command on real networks that GDAL writes: the run inside
// the program with BER.TXT, ZEIT and CURTIME as python3-dbfread reads them
// back, the refusals, the retry of a failed warm start in batch mode, the
// beep after a long run, the outside run with its 300 ms timer and a
// script as the outside program, and the run state around it.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/CalcKind.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/App.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "platform/os/Process.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/calcrun/CalcEndApp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the test hooks and the solver callback saw.
struct Seen {
    int runs = 0;
    std::vector<char> restarts;
    std::vector<int> seriesRuns;
    int runHook = 0;
    int readHook = 0;
    int showHook = 0;
    int runHookResult = 0;
    std::string script;
    long long advanceMs = 0;
};
Seen sSeen;

void CountRun(CCalcData*, int phase)
{
    if (phase != 0)
        return;
    ++sSeen.runs;
    sSeen.restarts.push_back(gNetzMngr->GenData()->NEUSTART);
    sSeen.seriesRuns.push_back(gCalcRunState.SeriesRun);
    if (sSeen.advanceMs)
        kit::AdvanceClock(sSeen.advanceMs);
}

// The outside program: a Python script started by argument vector with the
// temporary directory as its argument, registered with the end
// processing's watch.
int32_t RunHook()
{
    ++sSeen.runHook;
    if (sSeen.runHookResult != 0)
        return sSeen.runHookResult;
    if (sSeen.script.empty())
        return 0;
    std::string error;
    const int pid = os::StartProcess({zlxtest::kPython, "-c", sSeen.script, CalcTempDir().string()}, {}, &error);
    if (pid <= 0)
        return 1;
    WatchCalcProgram(pid);
    return 0;
}
int32_t ReadHook()
{
    ++sSeen.readHook;
    return 0;
}
int32_t ShowHook()
{
    ++sSeen.showHook;
    return 0;
}

class CalcCommand : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sSeen = Seen{};
        gTraceLevel = 1;
        gOptn.PreCalcDlg = 1;
        gFirstInstance = 1;
        gCalcTimerId = -1;
        gMenuShift = 0;
        kit::TakeQuestionLog();
    }

    void TearDown() override
    {
        StopCalcTimer();
        SetMediumOverride(nullptr);
        if (MediumDef* water = gMediaList ? gMediaList->Get('W', 1) : nullptr)
            water->Run = nullptr;
        if (mSubWins) {
            gSubWinMgr.DeleteAll();
            SetSubWinFactory(MAPWIN, nullptr);
        }
        if (mApp)
            xvt_app_destroy();
        gFirstInstance = 1;
        gMenuShift = 0;
        CalcNetFixture::TearDown();
    }

    // Three nodes in a row with the run's parameter fields.
    void RunNetwork(const std::vector<std::string>& specs = {}, const std::vector<std::string>& values = {})
    {
        RunTables(specs, values);
        Open();
    }

    void RunTables(const std::vector<std::string>& specs, const std::vector<std::string>& values)
    {
        std::vector<std::string> s = {"ZEIT:N:12:3",  "CURTIME:N:8:2", "NEUSTART:C:1",
                                      "ZEITVON:N:8:2", "RHON:N:10:3",   "ETA:N:10:2"};
        std::vector<std::string> v = {"0", "0", "N", "6.75", "999.7", "1306.0"};
        s.insert(s.end(), specs.begin(), specs.end());
        v.insert(v.end(), values.begin(), values.end());
        Network(3, s, v);
    }

    // A control rule without condition that sets field GEOH of node K2:
    // it fires in every pass, as nothing applies it between the passes.
    void FiringRule()
    {
        Table(84,
              {"CLIENTID:C:60", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "FIELD:C:30", "VALUE:C:40", "COND2:C:200",
               "ISDIFF:C:1", "DIFFEXP:C:200", "TOL:N:8:2"},
              {{"ZK2", "1", "2", "GEOH", "77", "", "F", "", "0"}});
    }

    // One consumer on node K2 and a control rule without condition that
    // sets its consumption: it fires in every pass.
    void FiringConsumerRule()
    {
        Table(ABNMNGR, {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "VERBRAUCH:N:12:3", "XRECHTS:N:12:3", "YHOCH:N:12:3"},
              {{"K2", "2", "V1", "1.5", "200", "40"}});
        Table(84,
              {"CLIENTID:C:60", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "FIELD:C:30", "VALUE:C:40", "COND2:C:200",
               "ISDIFF:C:1", "DIFFEXP:C:200", "TOL:N:8:2"},
              {{"V1", "5", "1", "VERBRAUCH", "2.5", "", "F", "", "0"}});
    }

    // A window of the program that the event mask of a run reaches.
    CKyxChildWin* OpenMapWindow()
    {
        class Plain : public CKyxChildWin {
        public:
            Plain() : CKyxChildWin(0, W_DOC, 3, 0) {}
            int WinType() const override { return MAPWIN; }
        };
        SetSubWinFactory(MAPWIN, [](int) -> std::unique_ptr<CKyxChildWin> { return std::make_unique<Plain>(); });
        mSubWins = true;
        return gSubWinMgr.CreateSub(MAPWIN);
    }

    // The parameter field as python3-dbfread reads it after the network is
    // closed.
    std::string StoredParam(const char* field)
    {
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        const auto values = zlxtest::DbfColumnRepr(mDir / gElementMngr->Get(GENMNGR)->TableFileName("TEST"), field);
        return values.empty() ? std::string() : values[0];
    }

    static std::string CalcLog() { return zlxtest::ScratchDir::read(CalcTempFile("BER.TXT")); }

    // The messages shown: logged into the trace in batch mode, else the
    // kit's question log.
    std::string Questions() const
    {
        std::string all = TraceText();
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }

    void StartApp()
    {
        ASSERT_TRUE(CreateCalcEndApp());
        mApp = true;
    }

    // The outside medium: the override entry with the test's hooks.
    void UseOutsideMedium()
    {
        mOutside.Medium = 'W';
        std::snprintf(mOutside.Key, sizeof mOutside.Key, "%s", "TESTOUT");
        mOutside.Run = RunHook;
        mOutside.ReadResults = ReadHook;
        mOutside.ShowResults = ShowHook;
        SetMediumOverride(&mOutside);
    }

    static void WaitGone(const std::filesystem::path& path)
    {
        for (int i = 0; i < 400 && std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }

    MediumDef mOutside;
    bool mApp = false;
    bool mSubWins = false;
};

// A batch run inside the program: no dialog, one solver run, BER.TXT with
// its closing line, and ZEIT and CURTIME in the parameters on disk. With
// an empty calculation time the run is made at relative 0 d and ZEITVON's
// whole hours (6.75 gives 6 h: CURTIME 6.00).
TEST_F(CalcCommand, BatchRunWritesItsLogDurationAndTime)
{
    RunNetwork();
    mNetz->GenData()->CalcTime.Clear();
    mNetz->GenData()->ZEITVON = 6.75f;
    SetCalcCallback(CountRun);
    EXPECT_EQ(0, DoCalc());

    EXPECT_EQ(0, CalcFailed());
    EXPECT_EQ(0, gApplState.Calculating) << "the busy flag is back";
    EXPECT_EQ(0, gCalcRunState.FromCalcCommand);
    const std::string log = CalcLog();
    EXPECT_NE(log.find("ZOLVEX 8.4.41"), std::string::npos) << log;
    EXPECT_EQ("6.0", StoredParam("CURTIME"));
    const std::string zeit = StoredParam("ZEIT");
    EXPECT_NE("None", zeit);
    EXPECT_GE(std::stod(zeit), 0.0);
}

// A calculation time that is set is used as it is: CURTIME is its hour
// plus its minute / 100.
TEST_F(CalcCommand, CurTimeIsHourPlusMinuteOverHundred)
{
    RunNetwork();
    mNetz->GenData()->CalcTime.SetRel(0, 7, 15, 0);
    EXPECT_EQ(0, CalcSteadyState());
    EXPECT_EQ("7.15", StoredParam("CURTIME"));
}

// The refusals: each gives -1 with its message, and no solver runs.
TEST_F(CalcCommand, Refusals)
{
    Network(1);
    Open();
    SetCalcCallback(CountRun);
    EXPECT_EQ(-1, DoCalc()) << "no pipes";
    EXPECT_NE(Questions().find("Es sind keine"), std::string::npos);
    mNetz->CloseNetwork();

    RunNetwork();
    mNetz->mReadOnly = 1;
    EXPECT_EQ(-1, DoCalc());
    EXPECT_NE(Questions().find(GetStr1(1723)), std::string::npos);
    mNetz->mReadOnly = 0;

    // An outside program of medium W needs the plain temporary directory.
    UseOutsideMedium();
    gFirstInstance = 0;
    EXPECT_EQ(-1, DoCalc());
    EXPECT_NE(Questions().find(GetStr1(3609)), std::string::npos);
    EXPECT_EQ(0, sSeen.runHook);
    gFirstInstance = 1;
    SetMediumOverride(nullptr);

    // BER.TXT cannot be opened: a directory that the checks' deletion of
    // BER.TXT cannot remove stands in its place (of the file an earlier
    // refusal's checks left).
    const std::filesystem::path blocked = CalcTempFile("BER.TXT");
    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked);
    std::ofstream(blocked / "kept") << "x";
    EXPECT_EQ(-1, DoCalc());
    EXPECT_NE(Questions().find(GetStr1(2339)), std::string::npos);
    EXPECT_EQ(0, sSeen.runs);
    EXPECT_EQ(0, gApplState.Calculating);
}

// A network whose own medium has a run hook never shows the parameter
// dialog (nothing would answer it here, so the run would end before the
// hook) and takes no ZEIT.
TEST_F(CalcCommand, RunHookMediumShowsNoDialogAndWritesNoZeit)
{
    RunNetwork();
    StartApp();
    gBatchMode = 0;
    gMediaList->Get('W', 1)->Run = RunHook;
    sSeen.runHookResult = 1;
    EXPECT_EQ(-1, DoCalc());
    EXPECT_EQ(1, sSeen.runHook) << "the run reached the hook without a dialog";
    EXPECT_NE(Questions().find(GetStr1(1307)), std::string::npos);
    EXPECT_EQ(0, mNetz->mFilesReleased) << "the tables are open again";
    EXPECT_EQ("0.0", StoredParam("ZEIT"));
}

// In batch mode a failing warm start is tried once more as a new start,
// noted in BER.TXT and the trace; NEUSTART reads 'N' again afterwards.
// Outside batch mode there is no retry. The failed run still gives 0, and
// CalcFailed tells the failure.
TEST_F(CalcCommand, FailedWarmStartIsRetriedOnlyInBatchMode)
{
    for (const int batch : {1, 0}) {
        // A pipe of length 0: every run fails.
        RunTables({}, {});
        Table(LEIMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2",
                        "DM:N:8:1", "RAU:N:8:3"},
              {{"K1", "K2", "1", "2", "ZS1", "10", "100", "0.1"}, {"K2", "K3", "2", "3", "ZS2", "0", "100", "0.1"}});
        Open();
        gBatchMode = batch;
        gOptn.PreCalcDlg = 0;
        sSeen = Seen{};
        SetCalcCallback(CountRun);
        std::filesystem::remove(CalcTempFile("BER.TXT"));
        EXPECT_EQ(0, DoCalc()) << batch;
        EXPECT_EQ(1, CalcFailed());
        EXPECT_EQ('N', mNetz->GenData()->NEUSTART);
        if (batch) {
            EXPECT_EQ((std::vector<char>{'N', 'J'}), sSeen.restarts);
            EXPECT_NE(CalcLog().find(GetStr1(8006)), std::string::npos);
            EXPECT_NE(TraceText().find(GetStr1(8006)), std::string::npos);
        } else {
            EXPECT_EQ((std::vector<char>{'N'}), sSeen.restarts);
        }
        mNetz->CloseNetwork();
    }
}

// The rules loop: with RULELOOPS 0 a firing rule leaves one solver run
// and the last-pass text with pass 0; with 2 and a rule that keeps firing,
// three runs with passes 1 and 2, then the last-pass text with 2, each
// framed in BER.TXT. Rules on other elements than consumers, meters and
// houses make the later passes series runs; SeriesRun is back afterwards.
TEST_F(CalcCommand, RulesLoopPasses)
{
    auto text = [](int no, int fired, int pass) {
        char line[512];
        std::snprintf(line, sizeof line, GetStr1(no), fired, pass);
        return std::string(line);
    };
    const std::string frame(53, '=');
    struct Case {
        int loops;
        std::vector<int> series;
        std::vector<std::string> texts;
    };
    const Case cases[] = {{0, {0}, {text(1996, 1, 0)}},
                          {2, {0, 2, 2}, {text(1983, 1, 1), text(1983, 1, 2), text(1996, 1, 2)}}};
    for (const Case& c : cases) {
        RunTables({"RULELOOPS:N:4:0"}, {std::to_string(c.loops)});
        FiringRule();
        Open();
        mNetz->GenData()->SkipCalcPrep = 1;
        std::filesystem::remove(CalcTempFile("BER.TXT"));
        sSeen = Seen{};
        SetCalcCallback(CountRun);
        EXPECT_EQ(0, DoCalc()) << c.loops;
        EXPECT_EQ(c.series, sSeen.seriesRuns) << c.loops;
        EXPECT_EQ(0, gCalcRunState.SeriesRun);
        const std::string log = CalcLog();
        size_t at = 0;
        for (const std::string& t : c.texts) {
            at = log.find(frame + "\n " + t + "\n" + frame, at);
            EXPECT_NE(at, std::string::npos) << t << "\n" << log;
            if (at == std::string::npos)
                break;
            ++at;
        }
        mNetz->CloseNetwork();
    }
}

// Rules that change consumers, meters or houses: every pass stays a full
// run (no series run), and each pass's framed text stands twice in
// BER.TXT, the second time as an error line.
TEST_F(CalcCommand, ConsumerRulesRepeatThePassFrameAsAnError)
{
    RunTables({"RULELOOPS:N:4:0"}, {"1"});
    FiringConsumerRule();
    Open();
    mNetz->GenData()->SkipCalcPrep = 1;
    std::filesystem::remove(CalcTempFile("BER.TXT"));
    SetCalcCallback(CountRun);
    EXPECT_EQ(0, DoCalc());
    EXPECT_EQ((std::vector<int>{0, 0}), sSeen.seriesRuns);
    const std::string frame(53, '=');
    const std::string log = CalcLog();
    for (const auto& [no, pass] : {std::pair{1983, 1}, std::pair{1996, 1}}) {
        char text[512];
        std::snprintf(text, sizeof text, GetStr1(no), 1, pass);
        const std::string block = "\n" + frame + "\n " + text + "\n" + frame + "\n";
        const size_t first = log.find(block);
        ASSERT_NE(first, std::string::npos) << text << "\n" << log;
        EXPECT_EQ(first + block.size(), log.find(block, first + 1)) << "the frame follows at once a second time\n" << log;
    }
}

// A run over five minutes of the kit's clock ends with a beep; a short
// one does not.
TEST_F(CalcCommand, LongRunBeeps)
{
    RunNetwork();
    SetCalcCallback(CountRun);
    const int before = kit::BeepCount();
    EXPECT_EQ(0, DoCalc());
    EXPECT_EQ(before, kit::BeepCount());
    sSeen.advanceMs = 300001;
    EXPECT_EQ(0, DoCalc());
    EXPECT_EQ(before + 1, kit::BeepCount());
}

// The outside run: the error files go, Calc.Mem is written, DoCalc returns
// at once with the 300 ms timer running; the tick after the program
// removed Calc.Mem runs the read and show hooks and stops the timer.
TEST_F(CalcCommand, OutsideRunEndsOnTheTickAfterTheMarkerIsGone)
{
    RunNetwork();
    StartApp();
    gBatchMode = 0;
    gOptn.PreCalcDlg = 0;
    UseOutsideMedium();
    std::ofstream(CalcTempFile(kCalcErrFile)) << "1\n";
    std::ofstream(CalcTempFile(kFatalErrFile)) << "x\n";
    sSeen.script = "import os, sys, time\n"
                   "d = sys.argv[1]\n"
                   "open(os.path.join(d, 'seen.txt'), 'w').write(str(os.path.exists(os.path.join(d, 'Calc.Mem'))))\n"
                   "os.remove(os.path.join(d, 'Calc.Mem'))\n";
    EXPECT_EQ(0, DoCalc());
    EXPECT_EQ(1, sSeen.runHook);
    EXPECT_NE(-1, gCalcTimerId);
    EXPECT_EQ(0, gCalcRunState.Sync);
    EXPECT_NE(nullptr, gCalcRunState.StatusDlg);
    EXPECT_FALSE(std::filesystem::exists(CalcTempFile(kCalcErrFile)));
    EXPECT_FALSE(std::filesystem::exists(CalcTempFile(kFatalErrFile)));
    EXPECT_EQ(0, sSeen.readHook) << "nothing read before the program ends";
    WaitGone(CalcTempFile(kCalcMemFile));
    EXPECT_EQ("True", zlxtest::ScratchDir::read(CalcTempDir() / "seen.txt")) << "Calc.Mem was written first";
    kit::AdvanceClock(299);
    EXPECT_EQ(0, sSeen.readHook) << "no tick before 300 ms";
    kit::AdvanceClock(1);
    EXPECT_EQ(1, sSeen.readHook);
    EXPECT_EQ(1, sSeen.showHook);
    EXPECT_EQ(-1, gCalcTimerId);
    EXPECT_EQ(nullptr, gCalcRunState.StatusDlg) << "the status dialog is closed";
    EXPECT_EQ(0, mNetz->mFilesReleased) << "the tables are open again";
}

// The windows take only the run's events while an outside program runs,
// and every event again (-1) with the plain cursor when the run has ended
// or its start failed in the run hook.
TEST_F(CalcCommand, OutsideRunGivesTheWindowsTheirEventsBack)
{
    for (const int hookResult : {0, 1}) {
        RunNetwork();
        StartApp();
        gBatchMode = 0;
        gOptn.PreCalcDlg = 0;
        UseOutsideMedium();
        CKyxChildWin* map = OpenMapWindow();
        ASSERT_NE(nullptr, map);
        sSeen = Seen{};
        sSeen.runHookResult = hookResult;
        sSeen.script = "import os, sys\nos.remove(os.path.join(sys.argv[1], 'Calc.Mem'))\n";
        if (hookResult == 0) {
            EXPECT_EQ(0, DoCalc());
            EXPECT_EQ(0x200d0, xvt_win_get_event_mask(map->mWin)) << "restricted while the program runs";
            EXPECT_EQ(4, xvt_win_get_cursor(map->mWin));
            WaitGone(CalcTempFile(kCalcMemFile));
            kit::AdvanceClock(300);
            EXPECT_EQ(-1, gCalcTimerId);
            EXPECT_EQ(1, sSeen.readHook);
        } else {
            EXPECT_EQ(-1, DoCalc());
            EXPECT_NE(Questions().find(GetStr1(1307)), std::string::npos);
        }
        EXPECT_EQ(EM_ALL, xvt_win_get_event_mask(map->mWin)) << hookResult;
        EXPECT_EQ(0, xvt_win_get_cursor(map->mWin)) << hookResult;
        gSubWinMgr.DeleteAll();
        StopCalcTimer();
        SetMediumOverride(nullptr);
        xvt_app_destroy();
        mApp = false;
        mNetz->CloseNetwork();
    }
}

// A run inside the program that its control rules refuse (a condition
// naming an object the network does not have) makes no calculation and
// gives the windows their events back, which the status window of the
// run had restricted.
TEST_F(CalcCommand, RefusedRulesGiveTheWindowsTheirEventsBack)
{
    RunTables({}, {});
    Table(84,
          {"CLIENTID:C:60", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "FIELD:C:30", "VALUE:C:40", "COND2:C:200",
           "ISDIFF:C:1", "DIFFEXP:C:200", "TOL:N:8:2"},
          {{"ZK2", "1", "2", "GEOH", "77", "K99.ZUFLUSS < 1", "F", "", "0"}});
    Open();
    StartApp();
    gBatchMode = 0;
    gOptn.PreCalcDlg = 0;
    mNetz->GenData()->SkipCalcPrep = 1;
    CKyxChildWin* map = OpenMapWindow();
    ASSERT_NE(nullptr, map);
    SetCalcCallback(CountRun);
    EXPECT_EQ(-1, DoCalc());
    EXPECT_EQ(0, sSeen.runs);
    EXPECT_EQ(EM_ALL, xvt_win_get_event_mask(map->mWin));
    EXPECT_EQ(0, xvt_win_get_cursor(map->mWin));
    gSubWinMgr.DeleteAll();
    xvt_app_destroy();
    mApp = false;
    mNetz->CloseNetwork();
}

// A program that ends without removing Calc.Mem ends the wait as a
// failure at the next tick.
TEST_F(CalcCommand, OutsideProgramGoneWithoutRemovingTheMarkerFails)
{
    RunNetwork();
    StartApp();
    gBatchMode = 0;
    gOptn.PreCalcDlg = 0;
    UseOutsideMedium();
    sSeen.script = "import sys\n";
    EXPECT_EQ(0, DoCalc());
    ASSERT_NE(-1, gCalcTimerId);
    for (int i = 0; i < 200 && gCalcTimerId != -1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        kit::AdvanceClock(300);
    }
    EXPECT_EQ(-1, gCalcTimerId);
    EXPECT_EQ(1, CalcFailed());
    EXPECT_FALSE(std::filesystem::exists(CalcTempFile(kCalcMemFile)));
}

// Cancel in the status dialog ends the wait at the next tick.
TEST_F(CalcCommand, CancelInTheStatusDialogEndsTheWait)
{
    RunNetwork();
    StartApp();
    gBatchMode = 0;
    gOptn.PreCalcDlg = 0;
    UseOutsideMedium();
    EXPECT_EQ(0, DoCalc());
    ASSERT_NE(nullptr, gCalcRunState.StatusDlg);
    EVENT cancel{};
    cancel.type = E_CONTROL;
    cancel.v.ctl.id = 2;
    xvt_win_dispatch_event(static_cast<WINDOW>(gCalcRunState.StatusDlg), &cancel);
    kit::AdvanceClock(300);
    EXPECT_EQ(-1, gCalcTimerId);
    EXPECT_EQ(nullptr, gCalcRunState.StatusDlg);
    EXPECT_NE(TraceText().find("cancelled the wait"), std::string::npos);
}

// The run state: ClearCalcModes clears the kinds and nothing else, the
// kinds 1 to 10 read back (9 as 10 while RAUBER is set), and the plain
// command restores the run state and IMAX.
TEST_F(CalcCommand, RunStateKindsAndPlainCommand)
{
    RunNetwork();
    CCalcRunState& s = gCalcRunState;
    s.Sync = 0;
    s.StatusDlg = &s;
    s.StartTime = 1234.5;
    s.SubNetMarks[17] = 3;
    SetCalcKind(nullptr, 10);
    s.SeriesRun = 1;
    ClearCalcModes(s);
    EXPECT_EQ(1, GetCalcKind());
    EXPECT_EQ(0, s.SeriesRun);
    EXPECT_EQ(0, s.Sync);
    EXPECT_EQ(&s, s.StatusDlg);
    EXPECT_EQ(1234.5, s.StartTime);
    EXPECT_EQ(3, s.SubNetMarks[17]);
    s = CCalcRunState{};

    for (int kind = 1; kind <= 10; ++kind) {
        mNetz->GenData()->RAUBER = kind == 8 || kind == 10;
        SetCalcKind(nullptr, kind);
        EXPECT_EQ(kind, GetCalcKind());
    }
    mNetz->GenData()->RAUBER = 1;
    SetCalcKind(nullptr, 9);
    EXPECT_EQ(10, GetCalcKind());
    mNetz->GenData()->RAUBER = 0;

    SetCalcKind(nullptr, 3);
    s.HydReserve = 7;
    const int32_t imax = mNetz->GenData()->IMAX;
    SetCalcCallback(CountRun);
    PlainCalcCommand();
    EXPECT_EQ(1, sSeen.runs);
    EXPECT_EQ(3, GetCalcKind());
    EXPECT_EQ(7, s.HydReserve);
    EXPECT_EQ(imax, mNetz->GenData()->IMAX);
    EXPECT_EQ(0, mNetz->GenData()->SkipCalcPrep);
}

} // namespace
