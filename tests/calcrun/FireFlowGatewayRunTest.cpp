// The fire-flow gateways with real calculations of the sample network and
// one hydrant at 40 % of pipe S2: the hydrant job writes its results and
// its protocol line, and after the run the network's parameters, the
// offset option and the run flags are as before; the hydrant run before a
// house check gives the hydrant's flow at the minimum pressure, which then
// meets a house beside it without a further calculation.
#include "tests/calcrun/FireFlowRunFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/netfiles/FireFlowHouseGateway.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/FireFlowGateway.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace {

class FireFlowGatewayRun : public zlxtest::FireFlowRunFixture {};

TEST_F(FireFlowGatewayRun, HydrantJobWritesResultsAndTheRunRestoresTheNetwork)
{
    gOptnTool.BrandStationMode = 0;
    gSize.MinOffsetOnStr = 5;
    mNetz->GenData()->NEUSTART = 'J';
    const int32_t tol = mNetz->GenData()->TOL;
    {
        CFireFlowHydClusterJobGateway gw(1);
        ASSERT_EQ(0, gw.BeforFirstJob());
        EXPECT_EQ(0.0f, gSize.MinOffsetOnStr);
        EXPECT_EQ(1, gCalcRunState.FireFlowMode);
        EXPECT_EQ(1, gApplState.BatchJobRunning);
        mNetz->GenData()->TOL = tol * 2;
        EXPECT_EQ(0, gw.RunJobs());
        EXPECT_EQ(0, gw.ShowResults());
    }
    CFldRef calcP("FWCALCP", 0), calcF("FWCALCF", 0), stat("CALCSTAT", 0);
    EXPECT_GT(Hydrant()->dGetFld(calcP), 0.0);
    EXPECT_NEAR(30.0, Hydrant()->dGetFld(calcF), 1e-3);
    EXPECT_EQ(1, Hydrant()->GetLogical(stat));
    EXPECT_EQ(5.0f, gSize.MinOffsetOnStr);
    EXPECT_EQ(0, gCalcRunState.FireFlowMode);
    EXPECT_EQ(0, gCalcRunState.SeriesRun);
    EXPECT_EQ(0, gApplState.BatchJobRunning);
    EXPECT_EQ('J', mNetz->GenData()->NEUSTART);
    EXPECT_EQ(tol, mNetz->GenData()->TOL);
    const std::string log = Log();
    EXPECT_NE(std::string::npos, log.find("     1: OK ")) << log;
}

TEST_F(FireFlowGatewayRun, HydrantPreRunMeetsTheHouseBesideIt)
{
    gOptnTool.BrandStationMode = 0;
    gOptnTool.BrandStationUseSelection = 0;
    gOptnTool.BrandHouseMaxHydOffset = 100;
    CFireFlowHouseClusterJobGateway gw(1);
    ASSERT_EQ(0, gw.RunHydFlowPreRun());
    EXPECT_EQ(0, gOptnTool.BrandStationMode);
    CFldRef calcF("FWCALCF", 0);
    const double flow = Hydrant()->dGetFld(calcF);
    EXPECT_GT(flow, 10.0);
    ASSERT_EQ(0, gw.BeforFirstJob());
    ASSERT_EQ(0, gw.RunJobs());
    auto* house = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(HAUMNGR)->GetObj(1));
    CFldRef used("FWUSEDHYDS", 0), maxMenge("FWMAXMENGE", 0);
    char text[256] = {};
    EXPECT_STREQ("\"H1\"", TrimBlanks(house->GetStr(used, text)));
    EXPECT_NEAR(flow, house->dGetFld(maxMenge), 1e-3);
}

} // namespace

namespace {

// A hydrant gateway whose pass calculations are counted and fail where the
// test says; each pass notes the parameter TOL and the hydrant's FWBADP it
// starts from, then leaves its own marks in both.
class ScriptedHydGateway : public CFireFlowHydClusterJobGateway {
public:
    ScriptedHydGateway() : CFireFlowHydClusterJobGateway(1) {}
    int CalcPass() override
    {
        const int pass = mPasses++;
        GenFileParams& gen = *gNetzMngr->GenData();
        mTolSeen.push_back(gen.TOL);
        gen.TOL += 7;
        if (CHydObj* hyd = FireFlowHydrant(1)) {
            mBadPSeen.push_back(hyd->dGetFld(mBadP));
            (void)hyd->SetFloat(mBadP, 9.5f);
        }
        const bool fail = mFailing.count(pass) != 0;
        SetCalcFailed(fail ? 1 : 0);
        return fail ? -1 : 0;
    }

    int mPasses = 0;
    std::set<int> mFailing;
    std::vector<int32_t> mTolSeen;
    std::vector<double> mBadPSeen;

private:
    CFldRef mBadP{"FWBADP", 0};
};

// A run in a mode with the passes that fail, and the passes and result
// expected.
struct Case {
    int Mode;
    std::set<int> Failing;
    int Passes;
    int Result;
};

class FireFlowPasses : public zlxtest::FireFlowRunFixture {
protected:
    // The mode of the case set, and a gateway whose passes fail as it says,
    // prepared for its first job.
    std::unique_ptr<ScriptedHydGateway> Prepared(const Case& c)
    {
        gOptnTool.BrandStationMode = c.Mode;
        auto gw = std::make_unique<ScriptedHydGateway>();
        gw->mFailing = c.Failing;
        EXPECT_EQ(0, gw->BeforFirstJob());
        return gw;
    }
    size_t Count(const std::string& Text, const std::string& What)
    {
        size_t n = 0;
        for (size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1))
            ++n;
        return n;
    }
    static constexpr const char* kFailed = "Die Berechnung ist fehlgeschlagen.";
};

// The passes of one hydrant job per mode: one in modes 0 and 1, five in
// mode 2 and twelve in mode 3, each from the saved parameters and with
// the hydrant's low-pressure result cleared; a failed pass before the
// last one is passed over, a failed last pass ends the job with 2118.
TEST_F(FireFlowPasses, JobRunsThePassesOfItsModeAndOnlyTheLastMayFailIt)
{
    const Case cases[] = {
        {0, {}, 1, 0},          {1, {}, 1, 0},        {2, {}, 5, 0},   {3, {}, 12, 0},
        {2, {0, 1, 2, 3}, 5, 0}, {3, {0, 10}, 12, 0}, {3, {11}, 12, 1}, {0, {0}, 1, 1},
    };
    const int32_t tol = mNetz->GenData()->TOL;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << ", " << c.Failing.size() << " failing");
        const size_t mark = TraceText().size();
        {
            const std::unique_ptr<ScriptedHydGateway> gw = Prepared(c);
            EXPECT_EQ(c.Result, RunFireFlowJob(*gw, *Hydrant()));
            EXPECT_EQ(c.Passes, gw->mPasses);
            EXPECT_EQ(std::vector<int32_t>(size_t(c.Passes), tol), gw->mTolSeen);
            EXPECT_EQ(std::vector<double>(size_t(c.Passes), 0.0), gw->mBadPSeen);
        }
        SetCalcFailed(0);
        EXPECT_EQ(tol, mNetz->GenData()->TOL);
        EXPECT_EQ(size_t(c.Result), Count(TraceText().substr(mark), kFailed));
    }
    const std::string log = Log();
    EXPECT_EQ(6u, Count(log, "     1: OK ")) << log;
}

// Mode 0 passes over a hydrant without demand: FWCALCP 0 and no
// calculation; mode 1 calculates it all the same.
TEST_F(FireFlowPasses, HydrantWithoutDemandIsNotCalculatedForItsPressure)
{
    CFldRef menge("FWMENGE", 0), calcP("FWCALCP", 0);
    (void)Hydrant()->SetFloat(menge, 0);
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        gOptnTool.BrandStationMode = mode;
        ScriptedHydGateway gw;
        ASSERT_EQ(0, gw.BeforFirstJob());
        (void)Hydrant()->SetFloat(calcP, 4.25f);
        EXPECT_EQ(0, gw.RunJobs());
        EXPECT_EQ(mode == 0 ? 0 : 1, gw.mPasses);
        EXPECT_EQ(mode == 0 ? 0.0 : 4.25, Hydrant()->dGetFld(calcP));
    }
}

// The joint run of the selected hydrants: every pass opens all of them
// from the given parameters; a failed pass, the first as well as a later
// one, ends the run at once with 2118 and the aborted flag.
TEST_F(FireFlowPasses, JointRunStopsAtAnyFailedPass)
{
    const Case cases[] = {{0, {}, 1, 0}, {2, {}, 5, 0}, {2, {0}, 1, 1}, {3, {6}, 7, 1}, {3, {11}, 12, 1}};
    Hydrant()->Select();
    const int32_t tol = mNetz->GenData()->TOL;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << ", " << c.Failing.size() << " failing");
        const size_t mark = TraceText().size();
        const std::unique_ptr<ScriptedHydGateway> gw = Prepared(c);
        GenFileParams params = *mNetz->GenData();
        params.TOL = tol + 11;
        int aborted = 0;
        EXPECT_EQ(c.Result, gw->JoinSelected(params, &aborted, 0));
        EXPECT_EQ(c.Result, aborted);
        EXPECT_EQ(c.Passes, gw->mPasses);
        EXPECT_EQ(std::vector<int32_t>(size_t(c.Passes), tol + 11), gw->mTolSeen);
        EXPECT_EQ(1, gCalcRunState.HydReserve) << "the selected hydrants are open together";
        EXPECT_EQ(1, gFireFlowData.AllHyds);
        EXPECT_EQ(size_t(c.Result), Count(TraceText().substr(mark), kFailed));
        SetCalcFailed(0);
    }
    Hydrant()->Deselect();
    EXPECT_EQ(tol, mNetz->GenData()->TOL);
}

} // namespace
