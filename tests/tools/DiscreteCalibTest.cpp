// The discrete calibration on the sample network with the calibration
// columns: the free zone, the series driven by a stand-in calculation that
// hands the installed callback a work record of its own (which zone each
// run sees, the marks and the closed flag around the solver, a failing
// run), and one series with the real calculation whose results
// python3-dbfread reads back.
#include "tests/calcctl/CalcNetFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/elements/OpenRepairs.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tools/DiscreteCalib.h"
#include "calc/CCALC/CalcData.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kPipes = 7;
CFldRef sRau("RAU");

// What the stand-in calculation saw in one run.
struct SeenRun {
    std::vector<int> zones; // RAUZONE of every pipe in the table
    int32_t rauber = 0;
    int seriesRun = 0;
    int calibrate = 0;
    std::vector<double> marks; // the bound RAUZONE column inside the solver
    std::vector<int16_t> flags; // the flag words inside the solver
    std::vector<double> marksAfter;
    std::vector<int16_t> flagsAfter;
};

struct StandIn {
    std::vector<SeenRun> runs;
    int failAt = 0;      // run (from 1) whose solver fails
    int16_t closedPipe = -1; // pipe index closed in the calculation data
};
StandIn gStandIn;

CLeiObj* PipeNo(int n)
{
    return dynamic_cast<CLeiObj*>(gNetzMngr->Obj(LEIMNGR)->GetObj(n));
}

// The calculation as the series sees it: the inputs in a work record, the
// callback before and after the solver, a result into the pipes of the
// zone being calibrated and into the error sums.
int StandInCalc()
{
    SeenRun seen;
    for (int n = 1; n <= kPipes; ++n)
        seen.zones.push_back(int(PipeNo(n)->dGetFld(LEIFLDRAUZONE)));
    GenFileParams& gen = *gNetzMngr->GenData();
    seen.rauber = gen.RAUBER;
    seen.seriesRun = gCalcRunState.SeriesRun;
    seen.calibrate = gCalcRunState.Calibrate;
    std::vector<double> zoneCol(seen.zones.begin(), seen.zones.end());
    std::vector<int16_t> flags(kPipes, 0);
    if (gStandIn.closedPipe >= 0)
        flags[size_t(gStandIn.closedPipe)] = 1;
    CCalcData cd;
    cd.acfld[0] = {"RAUZONE", zoneCol.data(), kPipes, 8};
    cd.sni = flags.data();
    cd.lmax = kPipes;
    const CalcCallback callback = SetCalcCallback(nullptr);
    (void)SetCalcCallback(callback);
    EXPECT_NE(nullptr, callback);
    callback(&cd, 0);
    seen.marks = zoneCol;
    seen.flags = flags;
    const int run = int(gStandIn.runs.size()) + 1;
    if (run == gStandIn.failAt) {
        gStandIn.runs.push_back(seen);
        return -1;
    }
    callback(&cd, 1);
    seen.marksAfter = zoneCol;
    seen.flagsAfter = flags;
    for (int n = 1; n <= kPipes; ++n)
        if (int(PipeNo(n)->dGetFld(LEIFLDRAUZONE)) == 998)
            (void)PipeNo(n)->SetDouble(sRau, 0.1 * run);
    gen.SP = run;
    gen.SQ = 0.5;
    gStandIn.runs.push_back(seen);
    return 0;
}

class DiscreteCalib : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mTool = gOptnTool;
        gOptnTool.UseSelection = 0;
        gOptnTool.OnlyWithHys = 0;
        gOptnTool.CalibMode = 0;
        gOptnTool.CloseValveCalcMode = 0;
        gOptnTool.KeepOtherRoughs = 0;
        gStandIn = StandIn{};
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        gOptnTool = mTool;
        CalcNetFixture::TearDown();
    }
    void OpenSample(const std::vector<std::string>& zones)
    {
        std::vector<std::string> argv = {zlxtest::kPython, SAMPLE_GENERATOR, mDir.string(), "SAMPLE", "--calib"};
        for (const std::string& z : zones) {
            argv.push_back("--zone");
            argv.push_back(z);
        }
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mDir, 0));
        CacheAllTables();
        mNetz->GenData()->SkipCalcPrep = 1;
    }
    double Fld(int n, CFldRef& ref) { return PipeNo(n)->dGetFld(ref); }
    // The pipes' columns after the network was closed, as python3-dbfread
    // reads them: one line per pipe, the values separated by blanks.
    std::vector<std::string> ReadBack(const std::string& columns)
    {
        mNetz->CloseNetwork();
        const std::string script = "import sys\nfrom dbfread import DBF\n"
                                   "for r in DBF(sys.argv[1]):\n"
                                   "    print(' '.join(str(r[c]) for c in sys.argv[2].split(',')))\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / "SSAMPLE.DBF").string(), columns},
                                         out))
            << out;
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    OptnTool mTool;
};

// Zones 3, 7 and 999 in use: the pipes' own zone is 998; without 999 it is
// 999; with every zone from 1 to 999 in use there is none, the internal
// error says so and nothing is calculated.
TEST_F(DiscreteCalib, FreeZoneIsTheHighestUnused)
{
    OpenSample({"2=3", "4=7", "6=999"});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(998, DiscreteCalibFreeZone());
    ASSERT_EQ(0, PipeNo(6)->SetDouble(LEIFLDRAUZONE, 5));
    EXPECT_EQ(999, DiscreteCalibFreeZone());
    // A pipe left out by the selection does not hold its zone.
    ASSERT_EQ(0, PipeNo(6)->SetDouble(LEIFLDRAUZONE, 999));
    gOptnTool.UseSelection = 1;
    dynamic_cast<CDrawGraficObj*>(PipeNo(1))->SetSelected(1);
    EXPECT_EQ(999, DiscreteCalibFreeZone());
}

TEST_F(DiscreteCalib, AllZonesTakenCalculatesNothing)
{
    // 999 pipes in a row, pipe i in zone i.
    Network(1000);
    std::vector<std::vector<std::string>> pipes;
    for (int i = 1; i < 1000; ++i)
        pipes.push_back({"K" + std::to_string(i), "K" + std::to_string(i + 1), std::to_string(i),
                         std::to_string(i + 1), "ZS" + std::to_string(i), "10", "100", "0.1", std::to_string(i),
                         "0"});
    Table(LEIMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2",
                    "DM:N:8:1", "RAU:N:8:3", "RAUZONE:N:4:0", "ERRSUM:N:14:6"},
          pipes);
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    EXPECT_EQ(0, DiscreteCalibFreeZone());
    const size_t mark = TraceText().size();
    EXPECT_EQ(-1, DiscreteCalibrate(StandInCalc));
    EXPECT_NE(std::string::npos, TraceText().find("useRauClass > 0", mark));
    EXPECT_TRUE(gStandIn.runs.empty());
    EXPECT_EQ(nullptr, SetCalcCallback(nullptr));
    // One pipe back in zone 0 frees zone 1.
    ASSERT_EQ(0, PipeNo(1)->SetDouble(LEIFLDRAUZONE, 0));
    EXPECT_EQ(1, DiscreteCalibFreeZone());
}

// Only pipes with a valve: pipe 3 carries one and is the only pipe
// calculated, yet the zone 999 of pipe 5 (without a valve) still counts.
TEST_F(DiscreteCalib, OnlyWithHysSkipsPipesWithoutValvesButCountsTheirZones)
{
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, mDir.string(), "SAMPLE", "--calib",
                                      "--zone", "5=999"},
                                     out))
        << out;
    const std::filesystem::path folder = mDir / "makehys";
    std::filesystem::create_directories(folder);
    const auto made = zlxtest::MakeDbfWithGdal(
        folder, "T",
        {"CLIENTTYP:I:4", "CLIENTNO:I:8", "TYP:I:4", "SCHIEBNO:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3",
         "OFFSET:N:10:3"},
        {{"2", "3", "3", "V1", "0", "0", "50"}});
    std::filesystem::rename(made, mDir / gElementMngr->Get(HYSMNGR)->TableFileName("SAMPLE"));
    std::filesystem::remove_all(folder);
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mDir, 0));
    (void)PlaceInLineObjects();
    CacheAllTables();
    ASSERT_NE(nullptr, PipeNo(3)->GetFirstDepObj(1011));
    gOptnTool.OnlyWithHys = 1;
    ASSERT_EQ(0, DiscreteCalibrate(StandInCalc));
    ASSERT_EQ(1u, gStandIn.runs.size());
    EXPECT_EQ(998, gStandIn.runs[0].zones[2]);
    EXPECT_NEAR(1.5, Fld(3, LEIFLDERRSUM), 1e-9);
    EXPECT_EQ(0.0, Fld(1, LEIFLDERRSUM));
}

// Without the result columns nothing runs: the results would be lost.
TEST_F(DiscreteCalib, MissingResultColumnIsToldAndNothingRuns)
{
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, mDir.string(), "SAMPLE"}, out)) << out;
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mDir, 0));
    const size_t mark = TraceText().size();
    EXPECT_EQ(-1, DiscreteCalibrate(StandInCalc));
    EXPECT_NE(std::string::npos, TraceText().find("ERRSUM fehlt", mark)) << TraceText().substr(mark);
    EXPECT_TRUE(gStandIn.runs.empty());
}

// Roughness mode: every pipe runs alone in zone 998 with RAUBER 1, the
// follow-up flag from the second run on and the calibration flag set; the
// pipe gets its zone back and the run's roughness and error sum; the
// parameters, callback and flags are as before afterwards.
TEST_F(DiscreteCalib, RoughnessModeRunsEachPipeInItsOwnZone)
{
    OpenSample({"2=3", "4=7", "6=999"});
    ASSERT_FALSE(HasFatalFailure());
    const GenFileParams before = *mNetz->GenData();
    gCalcRunState.SeriesRun = 0;
    ASSERT_EQ(0, DiscreteCalibrate(StandInCalc));
    ASSERT_EQ(size_t(kPipes), gStandIn.runs.size());
    const std::vector<int> zones = {1, 3, 1, 7, 1, 999, 1};
    for (int n = 1; n <= kPipes; ++n) {
        const SeenRun& run = gStandIn.runs[size_t(n - 1)];
        std::vector<int> expected = zones;
        expected[size_t(n - 1)] = 998;
        EXPECT_EQ(expected, run.zones) << n;
        EXPECT_EQ(1, run.rauber);
        EXPECT_EQ(n > 1 ? 1 : 0, run.seriesRun) << n;
        EXPECT_EQ(1, run.calibrate);
        // Without KeepOtherRoughs the calculation's marks stay as they are.
        EXPECT_EQ(std::vector<double>(expected.begin(), expected.end()), run.marks) << n;
        EXPECT_EQ(zones[size_t(n - 1)], int(Fld(n, LEIFLDRAUZONE))) << n;
        EXPECT_NEAR(0.1 * n, Fld(n, LEIFLDRAUDISC), 1e-6) << n;
        EXPECT_NEAR(n + 0.5, Fld(n, LEIFLDERRSUM), 1e-9) << n;
    }
    EXPECT_EQ(before.SP, mNetz->GenData()->SP);
    EXPECT_EQ(before.RAUBER, mNetz->GenData()->RAUBER);
    EXPECT_EQ(nullptr, SetCalcCallback(nullptr));
    EXPECT_EQ(0, gCalcRunState.SeriesRun);
    EXPECT_EQ(0, gCalcRunState.Calibrate);
}

// KeepOtherRoughs: inside the solver only the current pipe is marked, and
// the marks are back after it.
TEST_F(DiscreteCalib, KeepOtherRoughsMarksOnlyThePipe)
{
    OpenSample({"3=5"});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.KeepOtherRoughs = 1;
    ASSERT_EQ(0, DiscreteCalibrate(StandInCalc));
    ASSERT_EQ(size_t(kPipes), gStandIn.runs.size());
    for (int n = 1; n <= kPipes; ++n) {
        const SeenRun& run = gStandIn.runs[size_t(n - 1)];
        std::vector<double> marks(kPipes, 0.0);
        marks[size_t(n - 1)] = 1;
        EXPECT_EQ(marks, run.marks) << n;
        EXPECT_EQ(std::vector<double>(run.zones.begin(), run.zones.end()), run.marksAfter) << n;
    }
}

// Closed-pipe mode: the pipe is closed inside the solver and its flag is
// back afterwards (a pipe closed before stays closed); RAUDISC and
// ZETADISC are never written, the zones never change, RAUBER follows
// CloseValveCalcMode.
TEST_F(DiscreteCalib, ClosedModeClosesThePipeAndWritesOnlyTheErrorSum)
{
    OpenSample({"2=3"});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.CalibMode = 1;
    gOptnTool.CloseValveCalcMode = 1;
    gOptnTool.KeepOtherRoughs = 1; // not for this mode
    gStandIn.closedPipe = 3;
    ASSERT_EQ(0, DiscreteCalibrate(StandInCalc));
    ASSERT_EQ(size_t(kPipes), gStandIn.runs.size());
    for (int n = 1; n <= kPipes; ++n) {
        const SeenRun& run = gStandIn.runs[size_t(n - 1)];
        EXPECT_EQ(0, run.rauber);
        EXPECT_EQ(n == 2 ? 3 : 1, run.zones[size_t(n - 1)]) << "the zone stays";
        EXPECT_EQ(1, run.flags[size_t(n - 1)] & 1) << n;
        EXPECT_EQ(n == 4 ? 1 : 0, run.flagsAfter[size_t(n - 1)] & 1) << n;
        EXPECT_EQ(1, run.flagsAfter[3] & 1) << "pipe 4 was closed before and stays closed";
        EXPECT_EQ(std::vector<double>(run.zones.begin(), run.zones.end()), run.marks) << "no marks changed";
        EXPECT_EQ(0.0, Fld(n, LEIFLDRAUDISC));
        EXPECT_EQ(0.0, Fld(n, LEIFLDZETADISC));
        EXPECT_NEAR(n + 0.5, Fld(n, LEIFLDERRSUM), 1e-9);
    }
    gOptnTool.CloseValveCalcMode = 0;
    gStandIn = StandIn{};
    ASSERT_EQ(0, DiscreteCalibrate(StandInCalc));
    EXPECT_EQ(1, gStandIn.runs.at(0).rauber);
}

// A failing third calculation ends the series with 2118: the first two
// pipes keep their results, the third has its zone back and no result, the
// others are not calculated; the parameters and the callback are back.
TEST_F(DiscreteCalib, FailingCalculationEndsTheSeries)
{
    OpenSample({"3=7"});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.KeepOtherRoughs = 1;
    gStandIn.failAt = 3;
    const GenFileParams before = *mNetz->GenData();
    const int quiet = gBatchMode;
    const size_t mark = TraceText().size();
    EXPECT_EQ(-1, DiscreteCalibrate(StandInCalc));
    EXPECT_NE(std::string::npos, TraceText().find("Die Berechnung ist fehlgeschlagen.", mark));
    EXPECT_EQ(size_t(3), gStandIn.runs.size());
    EXPECT_NEAR(1.5, Fld(1, LEIFLDERRSUM), 1e-9);
    EXPECT_NEAR(2.5, Fld(2, LEIFLDERRSUM), 1e-9);
    EXPECT_EQ(7, int(Fld(3, LEIFLDRAUZONE)));
    EXPECT_EQ(0.0, Fld(3, LEIFLDERRSUM));
    EXPECT_EQ(0.0, Fld(4, LEIFLDERRSUM));
    EXPECT_EQ(before.SP, mNetz->GenData()->SP);
    EXPECT_EQ(before.RAUBER, mNetz->GenData()->RAUBER);
    EXPECT_EQ(nullptr, SetCalcCallback(nullptr));
    EXPECT_EQ(quiet, gBatchMode.load());
}

// The real calculation, pipe 2 and 5 selected: both are calculated and
// written, the zones are back in the file and the others untouched.
TEST_F(DiscreteCalib, RealCalculationWritesTheSelectedPipes)
{
    OpenSample({"2=4"});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.UseSelection = 1;
    dynamic_cast<CDrawGraficObj*>(PipeNo(2))->SetSelected(1);
    dynamic_cast<CDrawGraficObj*>(PipeNo(5))->SetSelected(1);
    ASSERT_EQ(0, DiscreteCalibrate(CalcSteadyState)) << TraceText();
    const std::vector<std::string> rows = ReadBack("RAUZONE,RAU,RAUDISC,ERRSUM");
    ASSERT_EQ(size_t(kPipes), rows.size());
    for (int n = 1; n <= kPipes; ++n) {
        std::istringstream in(rows[size_t(n - 1)]);
        int zone = 0;
        double rau = 0, raudisc = 0, errsum = -1;
        in >> zone >> rau >> raudisc >> errsum;
        EXPECT_EQ(n == 2 ? 4 : 1, zone) << rows[size_t(n - 1)];
        if (n == 2 || n == 5)
            EXPECT_NEAR(rau, raudisc, 1e-6) << rows[size_t(n - 1)];
        else
            EXPECT_EQ(0.0, raudisc) << rows[size_t(n - 1)];
    }
}

} // namespace
