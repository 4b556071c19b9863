// The sample sewer network through the whole storm-water run: the input
// file of the prepare step, the engine's start script of the program
// directory running the public engine SWMM 5.2.4 on it, and the read hook
// taking that run's report and binary results into the network's tables,
// read back value for value against what the engine's output library
// reads from the same binary file and against the report's own rows.
#include "tests/extcalc/SewerRunFixture.h"

#include "SOURCE/base/MngrNumbers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uint16_t kSewerNodeResults = 63;
constexpr uint16_t kSewerPipeResults = 64;
constexpr uint16_t kSewerAreaResults = 89;
constexpr uint16_t kSewerWeirResults = 97;
constexpr uint16_t kSewerValveResults = 99;

// The sample's nodes in table order, as the engine names them.
const std::vector<std::string> kSewerNodes = {"S1", "S2", "S$3", "B1", "S4", "S5", "O1"};
const std::vector<std::string> kSewerPipes = {"L1", "L2", "L3", "L4"};

class Swmm5SewerRunTest : public SewerRunFixture {
protected:
    void TearDown() override
    {
        (void)unsetenv("ZLX_SWMM_ENGINE");
        SewerRunFixture::TearDown();
    }

    // The start script of the source tree in the program directory, the
    // engine named by ZLX_SWMM_ENGINE (none when Engine is empty).
    void InstallScript(const std::string& Engine)
    {
        const fs::path dir = MakeSwmmDir();
        fs::copy_file(zlxtest::SourceDir() / "res/SWMM" / SWMM5_SCRIPT, dir / SWMM5_SCRIPT,
                      fs::copy_options::overwrite_existing);
        if (Engine.empty())
            (void)unsetenv("ZLX_SWMM_ENGINE");
        else
            (void)setenv("ZLX_SWMM_ENGINE", Engine.c_str(), 1);
    }

    // Starts the run hook with the completion marker in place and waits
    // until the script has deleted it; false when it is still there.
    bool RunScript()
    {
        const fs::path marker = gApplSetup.TEMPDir / "Calc.Mem";
        std::ofstream(marker) << "running\n";
        EXPECT_EQ(0, RunSWMM()) << TraceNow();
        for (int i = 0; i < 2400 && fs::exists(marker); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return !fs::exists(marker);
    }

    // The records of one element of a result table against the output
    // library's values of every period: Columns[i] is the library's value
    // Order[i].
    void ExpectPeriods(uint16_t Table, int No, const std::string& Key, const std::string& Columns,
                       const std::vector<size_t>& Order,
                       const std::map<std::string, std::map<std::string, std::vector<double>>>& Library)
    {
        const auto records = Records(Table, Columns);
        const auto periods = Library.find(Key);
        ASSERT_NE(Library.end(), periods) << Key;
        for (const auto& [time, v] : periods->second) {
            const auto rec = records.find(std::to_string(No) + "|" + time);
            ASSERT_NE(records.end(), rec) << Key << " " << time;
            for (size_t i = 0; i < Order.size(); ++i)
                EXPECT_NEAR(v[Order[i]], rec->second[i], 1e-4 + 1e-6 * std::fabs(v[Order[i]]))
                    << Key << " " << time << " column " << i;
        }
    }
};

// The prepare step's input, run by the start script with the public
// engine, is read back whole: every node's, pipe's, weir's, valve's and
// drain area's values of every period as the output library reads them,
// the last period's in the nodes, and the summary tables' values in the
// elements as the report's rows give them; the job script's check of the
// run agrees.
TEST_F(Swmm5SewerRunTest, TheEngineRunOfTheSampleIsReadBackValueForValue)
{
    OpenSewer(true);
    if (IsSkipped() || HasFatalFailure())
        return;
    (void)WriteSewerInput();
    const std::string runswmm = Runswmm();
    ASSERT_FALSE(runswmm.empty());
    InstallScript(runswmm);
    ASSERT_TRUE(RunScript()) << "the script did not end the run";
    mReport = zlxtest::ScratchDir::read(Work("ZOLVSWMM.rpt"));
    EXPECT_EQ(std::string::npos, mReport.find("ERROR")) << mReport;
    EXPECT_EQ(std::string::npos, mReport.find("WARNING")) << mReport;
    ASSERT_EQ(0, ReadSWMMResults()) << TraceNow() << mReport;

    const auto library = LibraryValues();
    ASSERT_FALSE(library.empty());
    EXPECT_EQ(120u, library.at("1|S1").size()) << "two hours in steps of one minute";
    for (size_t n = 0; n < kSewerNodes.size(); ++n)
        ExpectPeriods(kSewerNodeResults, int(n + 1), "1|" + kSewerNodes[n],
                      "WSTAND WSTANDNN VOLUME LATFLOW INFLOW OVERFLOW", {0, 1, 2, 3, 4, 5}, library);
    for (size_t n = 0; n < kSewerPipes.size(); ++n)
        ExpectPeriods(kSewerPipeResults, int(n + 1), "2|" + kSewerPipes[n], "FLUSS VM DEPTH CAPACITY",
                      {0, 2, 1, 4}, library);
    ExpectPeriods(kSewerWeirResults, 1, "2|W1", "FLUSS DEPTH", {0, 1}, library);
    ExpectPeriods(kSewerValveResults, 1, "2|F1", "FLUSS DEPTH", {0, 1}, library);
    ExpectPeriods(kSewerAreaResults, 1, "0|A1", "RUNOFF", {4}, library);
    const std::string last = library.at("1|S1").rbegin()->first;
    for (size_t n = 0; n < kSewerNodes.size(); ++n) {
        const std::vector<double>& v = library.at("1|" + kSewerNodes[n]).at(last);
        EXPECT_NEAR(v[0], Value(KNOMNGR, int(n + 1), "WSTAND"), 1e-4) << kSewerNodes[n];
        EXPECT_NEAR(v[1], Value(KNOMNGR, int(n + 1), "WSTANDNN"), 1e-4) << kSewerNodes[n];
    }

    const char* depth = "Node Depth Summary";
    for (size_t n = 0; n < kSewerNodes.size(); ++n) {
        const char* name = kSewerNodes[n].c_str();
        EXPECT_NEAR(ReportNum(depth, name, 3), Value(KNOMNGR, int(n + 1), "WMAX"), 1e-4) << name;
        EXPECT_NEAR(ReportNum(depth, name, 4), Value(KNOMNGR, int(n + 1), "WMAXNN"), 1e-4) << name;
        EXPECT_NEAR(ReportNum("Node Inflow Summary", name, 3), Value(KNOMNGR, int(n + 1), "MAXINFTOTL"), 1e-4)
            << name;
    }
    EXPECT_GT(Value(KNOMNGR, 1, "WMAX"), 0) << "the rain reaches S1";
    EXPECT_NEAR(ReportNum("Outfall Loading Summary", "O1", 3), Value(KNOMNGR, 7, "OUTMAXFLOW"), 1e-4);
    EXPECT_NEAR(1000 * ReportNum("Outfall Loading Summary", "O1", 4), Value(KNOMNGR, 7, "OUTVOLTOTL"), 1e-3);
    EXPECT_GT(Value(KNOMNGR, 7, "OUTVOLTOTL"), 0);

    const char* links = "Link Flow Summary";
    for (size_t n = 0; n < kSewerPipes.size(); ++n) {
        const char* name = kSewerPipes[n].c_str();
        EXPECT_NEAR(ReportNum(links, name, 2), Value(LEIMNGR, int(n + 1), "MAXFLOW"), 1e-4) << name;
        EXPECT_NEAR(ReportNum(links, name, 5), Value(LEIMNGR, int(n + 1), "MAXVELOC"), 1e-4) << name;
        EXPECT_NEAR(ReportNum(links, name, 7), Value(LEIMNGR, int(n + 1), "DESFILLREL"), 1e-4) << name;
        EXPECT_NEAR(ReportNum("Cross Section Summary", name, 3), Value(LEIMNGR, int(n + 1), "AFULL"), 1e-4)
            << name;
    }
    EXPECT_GT(Value(LEIMNGR, 1, "MAXFLOW"), 0);
    EXPECT_NEAR(ReportNum(links, "F1", 2), Value(RUCKMNGR, 1, "MAXFLOW"), 1e-4);

    const char* areas = "Subcatchment Runoff Summary";
    EXPECT_NEAR(ReportNum(areas, "A1", 1), Value(FLAMNGR, 1, "TOTLPERCPT"), 1e-4);
    EXPECT_NEAR(ReportNum(areas, "A1", 9), Value(FLAMNGR, 1, "OUTFLWPEAK"), 1e-4);
    EXPECT_NEAR(ReportNum(areas, "A1", 10), Value(FLAMNGR, 1, "RUNCOEFF"), 1e-4);
    EXPECT_GT(Value(FLAMNGR, 1, "TOTLPERCPT"), 0);
    EXPECT_EQ(TraceNow().find("mismatch"), std::string::npos);

    // The run's check of the job script passes on these tables.
    (void)mNetz->Flush();
    const std::string checker = (zlxtest::SourceDir() / "tests/extcalc/check_sewer_run.py").string();
    std::string check;
    EXPECT_EQ(0, zlxtest::RunCapture(
                     {zlxtest::kPython, checker, mDir.string(), "SEWER", gApplSetup.TEMPDir.string(), "--read-back"},
                     check))
        << check;
    EXPECT_NE(std::string::npos, check.find("node S$3")) << check;
}

// The start script's failures end the run too and leave their reason in
// the work directory: without an engine, with an engine that is not a
// program, without an input file; the read hook then finds no report.
TEST_F(Swmm5SewerRunTest, TheStartScriptEndsTheRunWhenItCannotRunTheEngine)
{
    OpenSewer();
    if (IsSkipped() || HasFatalFailure())
        return;
    (void)WriteSewerInput();
    const std::string notProgram = (mScratch.path() / "none").string();
    std::ofstream(notProgram) << "text\n";
    struct Case {
        std::string engine;
        bool input;
        const char* reason;
    } cases[] = {
        {"", true, "no storm-water engine"},
        {notProgram, true, "is not a program that can be run"},
        {"/bin/true", false, "there is no input file ZolvSwmm.inp"},
    };
    // No runswmm on PATH for the first case.
    const char* path = std::getenv("PATH");
    const std::string keptPath = path ? path : "";
    (void)setenv("PATH", "/usr/bin:/bin", 1);
    for (const Case& c : cases) {
        InstallScript(c.engine);
        if (!c.input)
            fs::remove(gApplSetup.TEMPDir / "ZolvSwmm.inp");
        EXPECT_TRUE(RunScript()) << c.reason;
        EXPECT_NE(std::string::npos, WorkFile("ZlxSwmm5.txt").find(c.reason)) << WorkFile("ZlxSwmm5.txt");
        EXPECT_EQ("", WorkFile("ZOLVSWMM.rpt")) << c.reason;
        EXPECT_NE(0, ReadSWMMResults()) << c.reason;
    }
    (void)setenv("PATH", keptPath.c_str(), 1);
}

// An input the engine refuses: the script ends with status 1 and the
// engine's report, which the read hook does not count as a run.
TEST_F(Swmm5SewerRunTest, AnEngineErrorFailsTheScriptAndTheRead)
{
    OpenSewer();
    if (IsSkipped() || HasFatalFailure())
        return;
    const fs::path input = WriteSewerInput();
    const std::string runswmm = Runswmm();
    ASSERT_FALSE(runswmm.empty());
    InstallScript(runswmm);
    std::ofstream(input, std::ios::app) << "\n[JUNCTIONS]\nS1 not-a-number 2 0 0 0\n";
    std::ofstream(gApplSetup.TEMPDir / "Calc.Mem") << "running\n";
    std::string out;
    EXPECT_EQ(1, zlxtest::RunCapture({"/bin/sh", (SwmmProgramDir() / SWMM5_SCRIPT).string(), SwmmProgramDir().string(),
                                      gApplSetup.TEMPDir.string()},
                                     out))
        << out << WorkFile("ZlxSwmm5.txt");
    EXPECT_FALSE(fs::exists(gApplSetup.TEMPDir / "Calc.Mem"));
    EXPECT_NE(std::string::npos, WorkFile("ZOLVSWMM.rpt").find("ERROR")) << WorkFile("ZOLVSWMM.rpt");
    EXPECT_EQ(-1, ReadSWMMResults());
}

} // namespace
