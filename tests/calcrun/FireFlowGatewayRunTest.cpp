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
#include "SOURCE/views/GrafWinSizes.h"

#include <gtest/gtest.h>

namespace {

class FireFlowGatewayRun : public zlxtest::FireFlowRunFixture {};

TEST_F(FireFlowGatewayRun, HydrantJobWritesResultsAndTheRunRestoresTheNetwork)
{
    gOptnTool.BrandStationMode = 0;
    gSize.MinOffsetOnStr = 5;
    mNetz->GenData()->NEUSTART = 'J';
    const float tol = mNetz->GenData()->TOL;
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
