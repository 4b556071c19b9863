// The balancing run: a bad hour, the run without flow calculation with its
// node statuses and the step that is not available yet, the run that needs
// the load profiles failing honestly without a report, the consumption
// check with and without consumptions and its question, and the context
// kept between the steps of a time-dependent run.
#include "tests/calcctl/AbverFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/TaskWinEvents.h"

#include <fstream>

namespace {

class AbverRun : public AbverFixture {
protected:
    CTTime Hour(int hour)
    {
        CTTime t;
        t.SetRel(0, hour, 0, 0);
        return t;
    }

    // RunAbver with the logs read back afterwards.
    int Run(int hour, int disabled)
    {
        CTTime t = Hour(hour);
        if (hour > 23)
            t.mHour = hour; // not normalised: the run must refuse it
        const int result = RunAbver(t, "", disabled);
        mLog = ReadLog("Abver.log");
        mErr = ReadLog("Abver.err");
        return result;
    }

    std::string ReadLog(const char* name)
    {
        for (const auto& dir : {gApplSetup.TEMPDir, mDir, mTmp})
            if (std::filesystem::exists(dir / name))
                return zlxtest::ScratchDir::read(dir / name);
        return "";
    }

    std::string mLog;
    std::string mErr;
};

TEST_F(AbverRun, HourOutsideTheDayIsRefused)
{
    Net();
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    EXPECT_EQ(Run(24, 1), -1);
    EXPECT_EQ(Run(23, 1), 0);
}

TEST_F(AbverRun, WithoutFlowCalculationStatusesAndReportStepsStillRun)
{
    Net();
    // Measurement data that a run with flow calculation would apply (and,
    // without the profiles of the points, fail on).
    Points({{"PA", "P", "10", "1", "1"}});
    Data({{"PA", "1.5", "20240101100000", "5", "0"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, MEASUREPOINTSMNGR}));
    mNetz->GenData()->USEMESSDAT = 1;
    gCalcRunState.MessData = 1;
    EXPECT_EQ(Run(6, 1), 0);
    EXPECT_EQ(Field(Records(MEASUREPOINTSMNGR)[0], 2), "10.0") << "the measurement data are skipped";
    mNetz->GenData()->USEMESSDAT = 0;
    EXPECT_NE(mLog.find(GetStr1(3758)), std::string::npos) << mLog;
    EXPECT_EQ(AbverPrepareCount() > 0, true);
    // The node inflows stay as they were: nothing was balanced.
    const std::vector<std::string> nodes = Records(KNOMNGR);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(Field(nodes[2], 5), "3.0");
}

// A pipe valve whose flap type has no curve (no flap-type catalogue) is
// named in the run's log and its object gets a loss coefficient of 0; the
// balancing goes on.
TEST_F(AbverRun, AFlapTypeWithoutCurveGetsZetaZero)
{
    Net();
    Table(HYSMNGR,
          {"LEINR:I:8", "ZOLVEXID:C:24", "XRECHTS:N:12:3", "YHOCH:N:12:3", "REGKTYP:C:20", "RKSTELLUNG:N:8:2",
           "ZETA:N:10:3"},
          {{"1", "S1", "150", "50", "RK1", "50", "7"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, HYSMNGR}));
    EXPECT_EQ(Run(6, 1), 0) << mLog << mErr;
    EXPECT_NE((mLog + mErr).find("Klappentyp \"RK1\" ohne Kennlinie"), std::string::npos) << mLog << mErr;
    CGraficObjwDB* valve = Obj(HYSMNGR, 1);
    ASSERT_NE(valve, nullptr);
    CFldRef zeta("ZETA", 0);
    EXPECT_EQ(valve->dGetFld(zeta), 0.0);
}

// A tank's level fixes the pressure of its node (4 m: 0.392266 bar), whose
// statuses the run sets, in its record and in the node object, which the
// calculation that follows reads.
TEST_F(AbverRun, ATankFixesThePressureOfItsNode)
{
    Net();
    Table(BEHMNGR, {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "HIST:N:10:3", "XRECHTS:N:12:3", "YHOCH:N:12:3"},
          {{"K3", "3", "B1", "4", "300", "50"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    auto* node = dynamic_cast<CKnoObj*>(Obj(KNOMNGR, 3));
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->HasState(KNOSTATE_PRESSFIXED));
    EXPECT_EQ(Run(6, 1), 0) << mLog << mErr;
    EXPECT_TRUE(node->HasState(KNOSTATE_PRESSFIXED));
    EXPECT_TRUE(node->HasState(KNOSTATE_FLOWUNKNOWN));
    EXPECT_FALSE(dynamic_cast<CKnoObj*>(Obj(KNOMNGR, 2))->HasState(KNOSTATE_PRESSFIXED));
    const std::vector<std::string> nodes = Records(KNOMNGR);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_NEAR(std::stod(Field(nodes[2], 6)), 0.392, 1e-9) << nodes[2];
    EXPECT_EQ(Field(nodes[2], 12), "!");
    EXPECT_EQ(Field(nodes[2], 13), "?");
}

// An empty tank releases its node: the statuses the node had go, in the
// table and in the node object, so that the calculation no longer holds
// the node at a pressure.
TEST_F(AbverRun, AnEmptyTankReleasesItsNode)
{
    Net();
    Table(BEHMNGR, {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "HIST:N:10:3", "XRECHTS:N:12:3", "YHOCH:N:12:3"},
          {{"K3", "3", "B1", "4", "300", "50"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    EXPECT_EQ(Run(6, 1), 0) << mLog << mErr;
    auto* node = dynamic_cast<CKnoObj*>(Obj(KNOMNGR, 3));
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->HasState(KNOSTATE_PRESSFIXED));
    CGraficObjwDB* tank = Obj(BEHMNGR, 1);
    ASSERT_NE(tank, nullptr);
    CFldRef hist("HIST", 0);
    ASSERT_EQ(tank->SetDouble(hist, 0.0), 0);
    EXPECT_EQ(Run(7, 1), 0) << mLog << mErr;
    EXPECT_FALSE(node->HasState(KNOSTATE_PRESSFIXED));
    EXPECT_FALSE(node->HasState(KNOSTATE_FLOWUNKNOWN));
    const std::vector<std::string> nodes = Records(KNOMNGR);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(Field(nodes[2], 12), "");
}

TEST_F(AbverRun, WithFlowCalculationTheMissingProfilesEndTheRunWithoutReport)
{
    Net();
    Table(ABNMNGR, {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "VERBRAUCH:N:12:3", "XRECHTS:N:12:3", "YHOCH:N:12:3"},
          {{"K2", "2", "V1", "1.5", "200", "40"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, ABNMNGR}));
    EXPECT_EQ(Run(6, 0), -1);
    // The profile catalogue cannot be read (text 2102).
    EXPECT_NE(mErr.find(std::string(GetStr1(2102)).substr(0, 20)), std::string::npos) << mErr;
    const std::string header = std::string(GetStr1(3150)).substr(0, 12);
    EXPECT_EQ(mLog.find(header), std::string::npos) << "no report claims a balance";
}

class AbverCheck : public AbverRun {
protected:
    // The context of a run over the open network with the node inflows.
    void Check(int expected)
    {
        CLoadProfileEval ctx('W', nullptr, nullptr);
        mInflows = {1, 2, 3};
        ctx.mNodeInflows = mInflows.data();
        ASSERT_EQ(AbverAlloc(ctx.mSourceCounts, 3, sizeof(int16_t), 250), 0);
        EXPECT_EQ(AbverCheckConsumptions(ctx, 3), expected);
    }
    std::vector<float> mInflows;
};

TEST_F(AbverCheck, WithoutConsumptionsOnlyLineLoadEndNodesLoseInflow)
{
    Net({}, {}, "2.5");
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    gBatchMode = 0;
    gUnattendedRun = 0;
    kit::PushScriptedAnswer(1); // would end the run if asked
    Check(0);
    EXPECT_EQ(mInflows, (std::vector<float>{0, 0, 3}));
    kit::ClearScriptedAnswers();
}

TEST_F(AbverCheck, OwnInflowIsAskedAboutAndTheAnswersCount)
{
    Net();
    Table(ABNMNGR, {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "VERBRAUCH:N:12:3", "XRECHTS:N:12:3", "YHOCH:N:12:3"},
          {{"K2", "2", "V1", "1.5", "200", "40"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, ABNMNGR}));
    gBatchMode = 0;
    gUnattendedRun = 0;
    // Node 1 keeps an inflow of its own: "cancel" ends the run.
    kit::PushScriptedAnswer(1);
    Check(-1);
    // "Do not ask again": the run goes on, every node loses its inflow,
    // and later runs are not asked.
    kit::PushScriptedAnswer(2);
    Check(0);
    EXPECT_EQ(gAbverStat.mDontAsk, 1);
    EXPECT_EQ(mInflows, (std::vector<float>{0, 0, 0}));
    kit::PushScriptedAnswer(1);
    Check(0);
    gAbverStat.Clear();
    EXPECT_EQ(gAbverStat.mDontAsk, 1) << "the flag survives the start of the next run";
    kit::ClearScriptedAnswers();
}

TEST_F(AbverRun, TimeDependentStepsReuseTheKeptContext)
{
    Net();
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    mNetz->GenData()->QelaRunning = 1;
    const int before = AbverPrepareCount();
    EXPECT_EQ(Run(1, 1), 0);
    EXPECT_EQ(HasKeptAbverEval(), 1);
    mNetz->GenData()->QelaStepNo = 1;
    EXPECT_EQ(Run(2, 1), 0);
    EXPECT_EQ(AbverPrepareCount(), before + 1) << "the second step does not prepare the profiles again";
    DeleteAbverEval();
    EXPECT_EQ(HasKeptAbverEval(), 0);
    mNetz->GenData()->QelaRunning = 0;
    mNetz->GenData()->QelaStepNo = 0;
}

} // namespace

namespace {

TEST_F(AbverRun, PreRunWithShiftDisablesTheFlowCalculation)
{
    Net();
    Table(ABNMNGR, {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "VERBRAUCH:N:12:3", "XRECHTS:N:12:3", "YHOCH:N:12:3"},
          {{"K2", "2", "V1", "1.5", "200", "40"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, ABNMNGR}));
    const std::filesystem::path tempDir = gApplSetup.TEMPDir;
    gApplSetup.TEMPDir = mTmp;
    // Without the Shift key the profiles are needed and missing.
    EXPECT_EQ(AbverPreRunAtHour(6), -1);
    gMenuShift = 1;
    EXPECT_EQ(AbverPreRunAtHour(6), 0);
    gMenuShift = 0;
    // A temporary directory that is no directory ends the run before it
    // starts; the current directory is never changed. (A file stands in
    // for it: a path that does not exist would send the logs written
    // meanwhile into the current directory.)
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::ofstream(mTmp / "notadir") << "x";
    gApplSetup.TEMPDir = mTmp / "notadir";
    EXPECT_EQ(AbverPreRunAtHour(6), -1);
    EXPECT_EQ(std::filesystem::current_path(), cwd);
    gApplSetup.TEMPDir = tempDir;
}

} // namespace
