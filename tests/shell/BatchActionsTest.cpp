// The actions of a command line on a real network: only a network opened,
// a batch run that calculates, exports and ends, the calculation kinds and
// the closure hours, the calibration switch and the objects taken out put
// back although the calculation fails, unknown objects, the end with
// NoClose and Close, control-file jobs, the load test's read-log line and
// a command line sent by another program.
// The small network has no fixed pressure, so every calculation that runs
// fails.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/CmdLine.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/shell/CmdLine.h"
#include "SOURCE/shell/CmdLineActions.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/kit/Question.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class BatchActions : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedAutoStart = gOptnWatch.WatchFldrDoAutoStart;
        mSavedPress = gOptnTool.BrandStationPress;
        gOptnWatch.WatchFldrDoAutoStart = 0;
    }
    void TearDown() override
    {
        gOptnWatch.WatchFldrDoAutoStart = mSavedAutoStart;
        gOptnTool.BrandStationPress = mSavedPress;
        gApplState.BatchJobRunning = 0;
        gTraceLevel = 0;
        ClearCalcModes(gCalcRunState);
        SetMediumOverride(nullptr);
        (void)kit::TakeQuestionLog();
        ElementsFixture::TearDown();
    }

    // The network TEST on disk, with the program's signature in its main
    // file and the calibration switch in its parameter table, closed again.
    void WriteNet()
    {
        OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {PipeRow("K1", "K2")},
                {{"TEST.ZLX", "NETZNAME C(20)", {"('ZOLVEX',)"}},
                 {"GTEST.DBF", "MEDI C(1); OPTNMETER L; RAUBER L", {"('W', True, False)"}}});
        mNetz->CloseNetwork();
    }

    // Parses and applies the words as the program's own command line does.
    CCmdLineInfo& CommandLine(std::vector<std::string> words)
    {
        words.insert(words.begin(), "zolvex32");
        std::vector<const char*> argv;
        for (const std::string& w : words)
            argv.push_back(w.c_str());
        (void)ReadCommandLine(int(argv.size()), argv.data());
        return *gCmndLine;
    }

    std::string NetArg() const { return "/N=" + (mDir / "TEST").string(); }

    // The trace lines written since the mark.
    std::string TraceSince(size_t mark) const { return TraceText().substr(mark); }

    static size_t Count(const std::string& text, const std::string& needle)
    {
        size_t n = 0;
        for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1))
            ++n;
        return n;
    }

    // The RAUBER column of the parameter table as python's dbfread reads it.
    std::string RauberOnDisk() const
    {
        std::string out;
        const int rc = zlxtest::RunCapture(
            {zlxtest::kPython, "-c",
             "import sys, dbfread\nprint(list(dbfread.DBF(sys.argv[1]))[0]['RAUBER'])", (mDir / "GTEST.DBF").string()},
            out);
        EXPECT_EQ(0, rc) << out;
        return out;
    }

    int mSavedAutoStart = 0;
    float mSavedPress = 0;
};

TEST_F(BatchActions, OnlyTheNetworkOpensAndTheProgramStaysOpen)
{
    WriteNet();
    CCmdLineInfo& cmd = CommandLine({NetArg()});
    const size_t mark = TraceText().size();
    EXPECT_EQ(0, RunPostStartCommands(&cmd));
    EXPECT_EQ(1, mNetz->mIsOpen);
    EXPECT_EQ(0, cmd.Done);
    EXPECT_EQ(0, gApplState.BatchJobRunning);
    const std::string t = TraceSince(mark);
    EXPECT_EQ(std::string::npos, t.find("DoCalc")) << t;
    EXPECT_EQ(std::string::npos, t.find("FinishBatchRun")) << t;
    EXPECT_FALSE(BatchRunEnded());
    EXPECT_FALSE(BatchCalcMissed()) << "no calculation was asked for";
}

// Each line: the words, the calculation expected in the trace (in order),
// what must not be there, and whether the run ended the program.
TEST_F(BatchActions, TheKindsOfABatchRun)
{
    WriteNet();
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> expected;
        std::string absent;
        bool ended = true;
    };
    const std::string optimiser = "CalcNetwork: one run of the network TEST with the medium entry \"DRUMAXGS\"";
    const Case cases[] = {
        {{"/Y=EXPORT1"}, {"DoCalc: ", "CmdLineExport", "FinishBatchRun: the batch run ends"}, "QelaSimulate"},
        {{"/B=time"}, {"QELA ", "Qela Total Runtime = ", "FinishBatchRun: the batch run ends"}, "DoCalc"},
        {{"/MAX"}, {"CalcLoadCase: mode 18 at 17 h", "DoCalc", "FinishBatchRun: the batch run ends"}, "QelaSimulate"},
        {{"/MAX=20"}, {"CalcLoadCase: mode 18 at 20 h", "FinishBatchRun: the batch run ends"}, "at 17 h"},
        {{"/MAX", "/MIN=2"}, {"mode 18 at 17 h", "mode 20 at 2 h", "FinishBatchRun"}, "mode 19"},
        {{"/B=1", "/NoClose", "/Close"}, {"DoCalc", "FinishBatchRun: the batch run ends"}, optimiser},
        // The optimiser's entry has no outside program in this build: its
        // run is made inside the program, and the program stays open.
        {{"/B=1", "/NoClose"}, {"DoCalc", optimiser}, "QelaSimulate", false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.words;
        words.insert(words.begin(), NetArg());
        CCmdLineInfo& cmd = CommandLine(words);
        const size_t mark = TraceText().size();
        EXPECT_EQ(0, RunPostStartCommands(&cmd));
        const std::string t = TraceSince(mark);
        size_t pos = 0;
        for (const std::string& e : c.expected) {
            const size_t found = t.find(e, pos);
            EXPECT_NE(std::string::npos, found) << c.words[0] << ": " << e << "\n" << t;
            pos = found == std::string::npos ? pos : found;
        }
        EXPECT_EQ(std::string::npos, t.find(c.absent)) << c.words[0] << "\n" << t;
        EXPECT_EQ(c.ended, BatchRunEnded()) << c.words[0];
        EXPECT_TRUE(BatchCalcMissed() || BatchCalcFailed()) << c.words[0] << ": the calculation did not run or failed";
        EXPECT_EQ(0, gApplState.BatchJobRunning) << c.words[0];
        mNetz->CloseNetwork();
    }
}

// The kind of B and option HACalc set the run state's kind flags for the
// calculation; a transient gas run keeps the program open, and its medium
// entry does not outlive a calculation that did not start.
TEST_F(BatchActions, TheKindOfBSetsTheCalculationFlags)
{
    WriteNet();
    struct Case {
        std::vector<std::string> words;
        int stateEst, optimise, houseAssign, done;
    };
    const Case cases[] = {
        {{"/B=se"}, 1, 0, 0, 1},
        {{"/B=OPTI"}, 0, 1, 0, 1},
        {{"/B=calib"}, 1, 0, 0, 1},
        {{"/B=1", "/HACalc"}, 0, 0, 1, 1},
        {{"/B=Std"}, 0, 0, 0, 1},
        {{"/B=iso"}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = c.words;
        words.insert(words.begin(), NetArg());
        CCmdLineInfo& cmd = CommandLine(words);
        gCalcRunState.Optimise = gCalcRunState.StateEst = 1; // cleared first
        const size_t mark = TraceText().size();
        RunPostStartCommands(&cmd);
        const std::string t = TraceSince(mark);
        EXPECT_NE(std::string::npos, t.find("DoCalc")) << c.words[0] << "\n" << t;
        EXPECT_EQ(c.stateEst, gCalcRunState.StateEst) << c.words[0];
        EXPECT_EQ(c.optimise, gCalcRunState.Optimise) << c.words[0];
        EXPECT_EQ(c.houseAssign, gCalcRunState.HouseAssign) << c.words[0];
        EXPECT_EQ(c.done, cmd.Done) << c.words[0];
        // Only a run that counts as done ends the program.
        EXPECT_EQ(c.done == 1, BatchRunEnded()) << c.words[0];
        EXPECT_EQ(nullptr, GetCurMediumDef() && GetCurMediumDef()->Medium == 'I' ? GetCurMediumDef() : nullptr)
            << c.words[0];
        EXPECT_EQ(0, gApplState.BatchJobRunning) << c.words[0];
        ClearCalcModes(gCalcRunState);
        mNetz->CloseNetwork();
    }
}

// A run that stays open calculates with the network optimiser's entry for
// gas networks; when that calculation does not start the entry is given up.
TEST_F(BatchActions, StayingOpenCalculatesWithTheGasOptimiserEntry)
{
    WriteNet();
    CCmdLineInfo& cmd = CommandLine({NetArg(), "/Y=EXPORT1", "/NoClose"});
    gTraceLevel = 1;
    const size_t mark = TraceText().size();
    RunPostStartCommands(&cmd);
    const std::string t = TraceSince(mark);
    const size_t entry = t.find("FinishBatchRun: the calculation runs with the medium entry \"DRUMAXGS\"");
    EXPECT_NE(std::string::npos, entry) << t;
    EXPECT_LT(entry, t.find("CalcNetwork: one run of the network TEST with the medium entry \"DRUMAXGS\"")) << t;
    const MediumDef* inForce = GetCurMediumDef();
    EXPECT_TRUE(!inForce || inForce->Medium != 'P');
}

// Network files that do not pass the check: text 2745 with the full path,
// the batch mode ends and nothing is calculated; a failed import stops
// everything after it.
TEST_F(BatchActions, UnusableFilesAndAFailedImportStopTheRun)
{
    const std::string missing = (mDir / "nowhere" / "NONET").string();
    CCmdLineInfo& cmd = CommandLine({"/N=" + missing, "/B=1"});
    ASSERT_EQ(1, gApplState.BatchJobRunning);
    size_t mark = TraceText().size();
    EXPECT_EQ(-1, RunCommandLineActions(cmd));
    EXPECT_EQ(0, gApplState.BatchJobRunning);
    std::string t = TraceSince(mark);
    EXPECT_NE(std::string::npos, t.find("\"" + missing + "\" ist ung")) << t;
    mark = TraceText().size();
    RunPostStartCommands(&CommandLine({"/N=" + missing, "/B=1"}));
    t = TraceSince(mark);
    EXPECT_EQ(std::string::npos, t.find("DoCalc")) << t;
    EXPECT_FALSE(BatchRunEnded());
    EXPECT_TRUE(BatchCalcMissed()) << "the network to calculate did not open";

    WriteNet();
    const float press = gOptnTool.BrandStationPress;
    CCmdLineInfo& imp = CommandLine({"/X=IMPORT1", NetArg(), "/B=1", "/Y=EXPORT1", "/HYDPMIN=7.5"});
    mark = TraceText().size();
    EXPECT_EQ(0, RunPostStartCommands(&imp));
    t = TraceSince(mark);
    EXPECT_NE(std::string::npos, t.find("CmdLineImport")) << t;
    for (const char* absent : {"DoCalc", "CmdLineExport", "FinishBatchRun"})
        EXPECT_EQ(std::string::npos, t.find(absent)) << absent << "\n" << t;
    EXPECT_FLOAT_EQ(press, gOptnTool.BrandStationPress);
    EXPECT_EQ(0, gApplState.BatchJobRunning);
    EXPECT_EQ(0, mNetz->mIsOpen);
}

// The object of Z is looked up by its ZOLVEX ID and shown, without a
// message, before the calculation.
TEST_F(BatchActions, TheObjectOfZIsShown)
{
    const auto withId = [](const std::string& row, const char* id) {
        return row.substr(0, row.size() - 1) + ", '" + id + "')";
    };
    OpenNet('W', {withId(NodeRow("K1", 0, 0), "ZID-1"), withId(NodeRow("K2", 1000, 0), "ZID-2")},
            {PipeRow("K1", "K2")},
            {{"TEST.ZLX", "NETZNAME C(20)", {"('ZOLVEX',)"}},
             {"GTEST.DBF", "MEDI C(1); OPTNMETER L; RAUBER L", {"('W', True, False)"}}},
            (std::string(kNodeFields) + "; ZOLVEXID C(40)").c_str());
    mNetz->CloseNetwork();
    CCmdLineInfo& cmd = CommandLine({NetArg(), "/Z=ZID-2", "/B=time"});
    gTraceLevel = 1;
    const size_t mark = TraceText().size();
    RunPostStartCommands(&cmd);
    const std::string t = TraceSince(mark);
    EXPECT_EQ(std::string::npos, t.find("ZOLVEX-ID")) << t;
    // Node 2 (manager 1) is shown after the network opened.
    const size_t shown = t.find("ShowObjectInGrafWin(1, 2)");
    EXPECT_NE(std::string::npos, shown) << t;
    EXPECT_LT(shown, t.find("QelaSimulate")) << t;
}

TEST_F(BatchActions, AMenuCommandRunsThenTheNetworkIsCalculated)
{
    WriteNet();
    CCmdLineInfo& cmd = CommandLine({NetArg(), "/COMMAND1=4711"});
    EXPECT_EQ(1, gApplState.BatchJobRunning) << "a menu command makes the run a batch run";
    const size_t mark = TraceText().size();
    RunPostStartCommands(&cmd);
    const std::string t = TraceSince(mark);
    const size_t calc = t.find("DoCalc");
    EXPECT_NE(std::string::npos, calc) << t;
    EXPECT_LT(calc, t.find("FinishBatchRun: the batch run ends")) << t;
}

// The calibration switch is on only for the calculation: it is off again
// in memory and in the table, although the calculation failed.
TEST_F(BatchActions, TheCalibrationSwitchIsOffAfterAFailedCalculation)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    WriteNet();
    CCmdLineInfo& cmd = CommandLine({NetArg(), "/B=Calib"});
    const size_t mark = TraceText().size();
    gTraceLevel = 1;
    RunPostStartCommands(&cmd);
    const std::string t = TraceSince(mark);
    const size_t on = t.find("RunBatchCalc: RAUBER = 1");
    const size_t calc = t.find("DoCalc", on == std::string::npos ? 0 : on);
    const size_t off = t.find("RunBatchCalc: RAUBER = 0", calc == std::string::npos ? 0 : calc);
    EXPECT_NE(std::string::npos, on) << t;
    EXPECT_NE(std::string::npos, calc) << t;
    EXPECT_NE(std::string::npos, off) << t;
    EXPECT_EQ(0, mNetz->GenData()->RAUBER);
    mNetz->CloseNetwork();
    EXPECT_EQ("False\n", RauberOnDisk());
}

// Objects of the PID words are taken out for the closure calculation and
// put back when it fails; an unknown one stops everything before that.
TEST_F(BatchActions, ObjectsTakenOutAreRestoredAndUnknownOnesStopTheRun)
{
    WriteNet();
    CCmdLineInfo& cmd = CommandLine({NetArg(), "/PID=K1", "/PID=K2", "/PTIME=6"});
    const size_t mark = TraceText().size();
    RunPostStartCommands(&cmd);
    const std::string t = TraceSince(mark);
    EXPECT_NE(std::string::npos, t.find("CalcLoadCase: mode 0 at 6 h")) << t;
    ASSERT_EQ(1, mNetz->mIsOpen);
    for (int n = 1; n <= 2; ++n)
        EXPECT_EQ(0, Kno(n)->IsDeleted()) << n;
    EXPECT_EQ(1, mNetz->Obj(LEIMNGR)->Count());
    mNetz->CloseNetwork();

    CCmdLineInfo& bad = CommandLine({NetArg(), "/PID=K1", "/PID=NIX"});
    const size_t mark2 = TraceText().size();
    RunPostStartCommands(&bad);
    const std::string t2 = TraceSince(mark2);
    EXPECT_EQ(std::string::npos, t2.find("CalcLoadCase")) << "nothing is calculated\n" << t2;
    EXPECT_NE(std::string::npos, t2.find("MessageDlog: \"Das Objekt \"NIX\" ist unbekannt")) << t2;
    EXPECT_EQ(0, Kno(1)->IsDeleted());
}

TEST_F(BatchActions, AnUnknownObjectToShowIsReportedAndTheRunGoesOn)
{
    WriteNet();
    CCmdLineInfo& cmd = CommandLine({NetArg(), "/Z=NO-SUCH-ID", "/B=time"});
    const size_t mark = TraceText().size();
    RunPostStartCommands(&cmd);
    const std::string t = TraceSince(mark);
    const size_t shown = t.find("MessageDlog: \"Kein Objekt mit der ZOLVEX-ID \"NO-SUCH-ID\" gefunden.");
    EXPECT_NE(std::string::npos, shown) << t;
    EXPECT_LT(shown, t.find("QelaSimulate")) << t;
}

// Three lines of a control file run as three jobs in order, each with its
// own network options; the trace level and the control-file options of
// the program's own line stay.
TEST_F(BatchActions, AControlFileRunsItsJobsInOrder)
{
    WriteNet();
    const fs::path control = mScratch.path() / "jobs.txt";
    // The second job names a trace level and the menu flag of its own:
    // neither replaces the program's.
    std::ofstream(control) << NetArg() << " /MAX=1\n"
                           << NetArg() << " /MAX=2 /T=5 /O /6To7=3\n"
                           << NetArg() << " /MAX=3\n";
    CCmdLineInfo& cmd = CommandLine({"/T=2", "/6To7=1", "/ControlFile=" + control.string(), "/NoClose"});
    ASSERT_EQ(3u, cmd.Jobs.size());
    const size_t mark = TraceText().size();
    EXPECT_EQ(1, RunControlFileJobs(cmd));
    const std::string t = TraceSince(mark);
    const size_t first = t.find("mode 18 at 1 h");
    const size_t second = t.find("mode 18 at 2 h");
    const size_t third = t.find("mode 18 at 3 h");
    EXPECT_NE(std::string::npos, first) << t;
    EXPECT_LT(first, second) << t;
    EXPECT_LT(second, third) << t;
    EXPECT_TRUE(cmd.Jobs.empty());
    EXPECT_EQ(2, gCmndLine->IntValue(CMDOPT_T));
    EXPECT_EQ(1, gCmndLine->IntValue(CMDOPT_6TO7));
    EXPECT_EQ(0, gCmndLine->IsGiven(CMDOPT_O));
    EXPECT_EQ(control.string(), gCmndLine->GetPath(CMDOPT_CONTROLFILE));
    EXPECT_EQ(1, gCmndLine->IsGiven(CMDOPT_NOCLOSE));
    EXPECT_EQ(0, gApplState.BatchJobRunning);
    EXPECT_EQ(0, RunControlFileJobs(cmd)) << "no jobs left";
}

TEST_F(BatchActions, NoNetworkNoBatchCalculation)
{
    CCmdLineInfo& cmd = CommandLine({"/B=1"});
    const size_t mark = TraceText().size();
    EXPECT_EQ(-1, RunBatchCalc(cmd));
    EXPECT_EQ(0, gApplState.BatchJobRunning);
    EXPECT_NE(std::string::npos, TraceSince(mark).find("MessageDlog: \"Kein Netz ge")) << TraceSince(mark);
}

TEST_F(BatchActions, TheLoadTestWritesItsViewTime)
{
    WriteNet();
    CCmdLineInfo& cmd = CommandLine({NetArg(), "/B=LOAD_TEST"});
    RunPostStartCommands(&cmd);
    std::string log;
    for (const auto& entry : fs::directory_iterator(gApplSetup.TEMPDir))
        if (entry.path().filename().string().rfind("READLOG_", 0) == 0)
            log = zlxtest::ScratchDir::read(entry.path());
    const size_t line = log.find(" Secs VIEW\n");
    ASSERT_NE(std::string::npos, line) << log;
    // "%7.3lf": at least seven characters, three decimals.
    const size_t start = log.rfind("; ", line);
    ASSERT_NE(std::string::npos, start);
    const std::string seconds = log.substr(start + 2, line - start - 2);
    EXPECT_GE(seconds.size(), 7u) << seconds;
    EXPECT_EQ('.', seconds[seconds.size() - 4]) << seconds;
    EXPECT_TRUE(BatchRunEnded());
}

// A command line another program sends (1003) runs here as the program's
// own would, in a record of its own: the network opens, and the program's
// command line is left as it was.
TEST_F(BatchActions, ACommandLineOfAnotherProgramRunsHere)
{
    WriteNet();
    CommandLine({"/T=3"});
    const std::string line = NetArg() + " /HYDPMIN=2.5";
    int answer = 0;
    EXPECT_EQ(0, HandleCopyData(DDE_COMMAND_LINE, line.c_str(), answer));
    EXPECT_EQ(1, answer);
    EXPECT_EQ(1, mNetz->mIsOpen);
    EXPECT_FLOAT_EQ(2.5f, gOptnTool.BrandStationPress);
    EXPECT_EQ(0, gCmndLine->IsGiven(CMDOPT_N));
    EXPECT_EQ(3, gCmndLine->IntValue(CMDOPT_T));
}

} // namespace
