// The hooks of the storm-water medium over a real storm-water network: a
// stand-in engine script records how it was started and deletes Calc.Mem
// as the engine's script must; the prepare hook, also as the "$SWMM"
// exchange, runs up to the model's input writer; the read hook hands the
// end of the simulated period on; the show hook opens the report and the
// findings or the input file; without the program directory every hook
// fails.
#include "tests/extcalc/SwmmFixture.h"

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/QelaWin.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/TextWin.h"
#include "platform/kit/App.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SwmmRunTest : public SwmmFixture {
protected:
    void SetUp() override
    {
        SwmmFixture::SetUp();
        // A blank and a quote in the program directory must not split or
        // change the arguments.
        gApplSetup.ZOLVEXDir = mScratch.path() / "Prog dir \"q\"";
        fs::create_directories(gApplSetup.ZOLVEXDir);
        OpenSwmm({SwmmNode("K1", 101, 99), SwmmNode("K2", 100.5, 98.5, "?")},
                 {{"STEST.DBF", kSwmmPipeFields, {"('K1', 'K2', 50, 1, 300, 0, 0, 1.5, 0, 0, 0, 0)"}}});
    }
    void TearDown() override
    {
        if (mApp)
            xvt_app_destroy();
        SwmmFixture::TearDown();
    }

    // The stand-in engine script: it writes its directory and arguments,
    // one a line, into started.txt of the directory it runs in, then
    // deletes Calc.Mem there.
    fs::path MakeScript(const char* Dir, const char* Name)
    {
        const fs::path script = MakeSwmmDir(Dir) / Name;
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$0\" \"$@\" > started.tmp && mv started.tmp "
                                 "started.txt\nrm -f Calc.Mem\n";
        fs::permissions(script, fs::perms::owner_all);
        return script;
    }
    static std::string WaitForFile(const fs::path& Path)
    {
        for (int i = 0; i < 200 && !fs::exists(Path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return zlxtest::ScratchDir::read(Path);
    }
    void App()
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mApp = true;
    }
    // The title and first line of the window of that type, "" without one.
    static std::string Shown(int Type)
    {
        auto* win = dynamic_cast<CTextWin*>(gSubWinMgr.GetSub(Type));
        if (!win)
            return "";
        char title[600];
        char line[512];
        return std::string(xvt_vobj_get_title(win->mWin, title, sizeof title)) + "|" +
               (win->GetLineText(0, 0, line, sizeof line) ? line : "");
    }
    void WriteWork(const char* Name, const char* Text) { std::ofstream(gApplSetup.TEMPDir / Name) << Text; }

    bool mApp = false;
};

// Without SWMM below the base directory every hook and the findings
// window fail with text 2755 and its path, and nothing starts.
TEST_F(SwmmRunTest, AMissingProgramDirectoryFailsEveryHook)
{
    ASSERT_FALSE(HasFatalFailure());
    const std::string message = Formatted(2755, (gApplSetup.ZOLVEXDir / "SWMM").c_str());
    for (int (*hook)() : {PrepareSWMMRun, RunSWMM, ReadSWMMResults, ShowSWMMResults, ShowSWMMCheckFindings}) {
        const size_t before = TraceNow().size();
        EXPECT_EQ(-1, hook());
        EXPECT_NE(TraceNow().find(message, before), std::string::npos);
    }
    EXPECT_EQ(TraceNow().find("Executing sys-commandline"), std::string::npos);
}

// The script of the model version, whatever the case of its name and of
// the program directory on disk, gets the program and the work directory
// as whole arguments, runs in the work directory and ends the run by
// deleting Calc.Mem there. The results of an earlier run are gone before
// it starts.
TEST_F(SwmmRunTest, TheEngineScriptOfTheModelVersionStartsInTheWorkDirectory)
{
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        int swmm5;
        const char* dir;
        const char* script;
        std::vector<const char*> oldResults;
    };
    const Case cases[] = {{1, "swmm", "zlxswmm5.sh", {"ZOLVSWMM.rpt", "swmm5out.out"}},
                          {0, "Swmm", "ZOLVSWMM.SH", {"ZOLVSWMM.OUT", "Fort10."}}};
    for (const Case& c : cases) {
        const fs::path script = MakeScript(c.dir, c.script);
        mNetz->GenData()->USESWMM5 = c.swmm5;
        const fs::path work = gApplSetup.TEMPDir;
        fs::remove(work / "started.txt");
        WriteWork("Calc.Mem", "running\n");
        for (const char* name : c.oldResults)
            WriteWork(name, "old\n");
        ASSERT_EQ(0, RunSWMM()) << TraceNow();
        EXPECT_EQ(work.string() + "\n" + script.string() + "\n" + script.parent_path().string() + "\n" +
                      work.string() + "\n",
                  WaitForFile(work / "started.txt"))
            << c.script;
        for (int i = 0; i < 200 && fs::exists(work / "Calc.Mem"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        EXPECT_FALSE(fs::exists(work / "Calc.Mem")) << c.script;
        for (const char* name : c.oldResults)
            EXPECT_FALSE(fs::exists(work / name)) << name;
        fs::remove_all(script.parent_path());
    }
}

// The calculation's wait ends when the engine's script ends: a script
// that leaves Calc.Mem behind makes the run a failure, and the printed
// output of an earlier run is not there to be read as this run's.
TEST_F(SwmmRunTest, AScriptThatEndsWithoutItsMarkerFailsTheRun)
{
    ASSERT_FALSE(HasFatalFailure());
    const fs::path script = MakeSwmmDir() / SWMM4_SCRIPT;
    std::ofstream(script) << "#!/bin/sh\ntouch started.txt\n";
    fs::permissions(script, fs::perms::owner_all);
    gBatchMode = 0;
    gCalcRunState.Sync = 0;
    int dialog = 0;
    gCalcRunState.StatusDlg = &dialog;
    gCalcTimerId = 4711;
    gCalcWaitLimitMs = 24LL * 3600 * 1000;
    ASSERT_EQ(0, WriteCalcMem(CalcTempFile(kCalcMemFile).c_str()));
    WriteWork("ZolvSwmm.Out", "an earlier run\n");
    WatchCalcProgram(0);
    ASSERT_EQ(0, RunSWMM());
    (void)WaitForFile(gApplSetup.TEMPDir / "started.txt");
    // The script has ended once the wait sees its process gone.
    for (int i = 0; i < 200 && gCalcTimerId != -1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        ::CalcEnd(gCalcTimerId);
    }
    EXPECT_EQ(-1, gCalcTimerId);
    EXPECT_TRUE(fs::exists(gApplSetup.TEMPDir / kFatalErrFile));
    EXPECT_FALSE(fs::exists(gApplSetup.TEMPDir / kCalcMemFile));
    EXPECT_EQ(1, CalcFailed());
    EXPECT_FALSE(fs::exists(gApplSetup.TEMPDir / "ZolvSwmm.Out"));
    StopCalcTimer();
    gCalcRunState = CCalcRunState{};
}

// A program directory without the script of the model version starts
// nothing: text 2756 with the script's path.
TEST_F(SwmmRunTest, AMissingScriptStartsNothing)
{
    ASSERT_FALSE(HasFatalFailure());
    MakeScript("SWMM", "ZolvSwmm.sh");
    mNetz->GenData()->USESWMM5 = 1;
    EXPECT_EQ(-1, RunSWMM());
    EXPECT_NE(TraceNow().find(Formatted(2756, (gApplSetup.ZOLVEXDir / "SWMM" / "ZlxSwmm5.sh").c_str())),
              std::string::npos);
    EXPECT_EQ(TraceNow().find("Executing sys-commandline"), std::string::npos);
}

// The prepare hook takes the calculation time from the end of the rain
// when it has none and goes on to the input writer of the model version:
// the older model's fails here without a time step, the newer model's
// writes its input. Nothing starts. The "$SWMM" exchange runs the same
// hook alone.
TEST_F(SwmmRunTest, PrepareRunsUpToTheInputWriterOfTheModelVersion)
{
    ASSERT_FALSE(HasFatalFailure());
    MakeScript("SWMM", "ZolvSwmm.sh");
    GenFileParams& gen = *mNetz->GenData();
    gen.BERZEIT = 0;
    gen.ENDREGT = 90;
    EXPECT_NE(0, PrepareSWMMRun());
    EXPECT_EQ(90.0f, gen.BERZEIT);
    EXPECT_NE(TraceNow().find(GetStr1(2749)), std::string::npos);
    gen.BERZEIT = 45;
    gen.USESWMM5 = 1;
    EXPECT_EQ(0, BuiltinImex("$SWMM", 0, 0)) << TraceNow();
    EXPECT_EQ(45.0f, gen.BERZEIT);
    EXPECT_NE(WorkFile("ZolvSwmm.inp").find("[JUNCTIONS]\nK1\t"), std::string::npos) << WorkFile("ZolvSwmm.inp");
    EXPECT_EQ(WorkFile("ZolvSwmm.inp").find("[STORAGE]"), std::string::npos) << "no storage node, no tank";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(gApplSetup.TEMPDir / "started.txt"));
    EXPECT_EQ(TraceNow().find("Executing sys-commandline"), std::string::npos);
}

// The read hook gives the simulation window the end of the simulated
// period, BERZEIT minutes after the start (across midnight here), calls
// the readers of the model version, which fail here without the engine's
// output, and leaves the network unchanged.
TEST_F(SwmmRunTest, ReadHandsOnTheEndOfTheSimulatedPeriod)
{
    ASSERT_FALSE(HasFatalFailure());
    MakeSwmmDir();
    GenFileParams& gen = *mNetz->GenData();
    gen.USESWMM5 = 1;
    gen.BERZEIT = 150;
    gen.ZEITVON = 22.45f;
    std::snprintf(gen.SETIMEDATE, sizeof gen.SETIMEDATE, "%s", "01.06.2024 00:00");
    (void)SetNetChangedState(1);
    EXPECT_EQ(-1, ReadSWMMResults());
    char text[64];
    EXPECT_STREQ("02.06.2024 01:15", CQelaWin::TimeRangeEnd().FormatLocal(text, sizeof text, 4));
    EXPECT_EQ(0, NetChangedState());
    EXPECT_NE(TraceNow().find("ZOLVSWMM.rpt"), std::string::npos) << "the report of no run is missing";
    EXPECT_EQ(TraceNow().find("ImportSWMM5Out"), std::string::npos);
    gen.USESWMM5 = 0;
    EXPECT_EQ(-1, ReadSWMMResults());
    EXPECT_NE(TraceNow().find((gApplSetup.TEMPDir / "ZOLVSWMM.OUT").string()), std::string::npos);
    EXPECT_EQ(TraceNow().find("ReadSWMM4TimeSeries"), std::string::npos);
}

// The show hook: the report alone at trace level 0; the findings beside
// it when the check left them; at trace level 1 without findings the
// input file. The older model shows its printed output.
TEST_F(SwmmRunTest, ShowOpensTheReportAndTheFindingsOrTheInput)
{
    ASSERT_FALSE(HasFatalFailure());
    App();
    ASSERT_FALSE(HasFatalFailure());
    MakeSwmmDir();
    mNetz->GenData()->USESWMM5 = 1;
    WriteWork("zolvswmm.rpt", "report\n");
    WriteWork("ZolvSwmm.inp", "[TITLE]\n");
    gTraceLevel = 0;
    EXPECT_EQ(0, ShowSWMMResults());
    EXPECT_EQ(std::string(GetStr1(2392)) + "|report", Shown(RESULTTEXTWIN));
    EXPECT_EQ("", Shown(RESULTTEXTWIN2));
    EXPECT_EQ(0, ShowSWMMCheckFindings());
    EXPECT_EQ("", Shown(RESULTTEXTWIN2));

    gTraceLevel = 1;
    EXPECT_EQ(0, ShowSWMMResults());
    EXPECT_EQ("ZolvSwmm.inp|[TITLE]", Shown(RESULTTEXTWIN2));

    WriteWork(SWMM_FINDINGS_FILE, "finding\n");
    EXPECT_EQ(0, ShowSWMMResults());
    EXPECT_EQ(std::string(GetStr1(3549)) + "|finding", Shown(RESULTTEXTWIN2));

    gSubWinMgr.DeleteAll();
    mNetz->GenData()->USESWMM5 = 0;
    WriteWork("ZolvSwmm.Out", "printed\n");
    EXPECT_EQ(0, ShowSWMMResults());
    EXPECT_EQ(std::string(GetStr1(2392)) + "|printed", Shown(RESULTTEXTWIN));
}

} // namespace
