// The project statistics of a calculation on a real network: every node
// counts once, for the project of the first link in link order that
// reaches it, with its flow as inflow or withdrawal; the sums are not made
// during a time-dependent run, a fire-flow run or a batch run, and other
// objects than nodes count only with a flow, when isolated or marked.
// Unsupplied nodes are reported once, as a warning when they draw water.
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/calcrun/WorkRecord.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcrun/CalcHooks.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include <set>

namespace {

// The node flows the solver leaves: 3 in at K1, 1 out at each other node.
void NodeFlows(CCalcData* Cd, int Phase)
{
    if (Phase != 1)
        return;
    for (int32_t i = 0; i < Cd->nkmax; ++i)
        Cd->qe[i] = i == 0 ? 3.0f : -1.0f;
}

class ProjectSumsTest : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (HasFatalFailure())
            return;
        Network(4);
        Open();
        for (uint16_t id : {1, 2})
            ASSERT_NE(nullptr, Projects().Add(id, id == 1 ? "Nord" : "Sued"));
        mBatch = gApplState.BatchJobRunning;
    }
    void TearDown() override
    {
        gApplState.BatchJobRunning = mBatch;
        gQelaActive = 0;
        CalcNetFixture::TearDown();
    }

    CProjectMap& Projects() { return mNetz->Data()->ProjectMap(); }
    const CProjectResults& Results(uint16_t id) { return Projects().FindID(id)->mResults; }

    // Pipes K1-K2, K2-K3, K3-K4 in projects p, then one calculation.
    void Calculate(const std::array<uint16_t, 3>& p)
    {
        CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
        for (int32_t n = 1; n <= 3; ++n)
            pipes->GetObj(n)->mLayerKey = p[size_t(n - 1)];
        SetCalcCallback(NodeFlows);
        ASSERT_EQ(0, ExecCalc());
    }

    int mBatch = 0;
};

TEST_F(ProjectSumsTest, NodeCountsForTheFirstLinkThatReachesIt)
{
    struct Case {
        std::array<uint16_t, 3> pipes;
        int nodes1;
        double inflow1, outflow1, outflow2;
    };
    // K2 is reached by the first and the second pipe: the first decides.
    const Case cases[] = {
        {{1, 2, 2}, 2, 3, 1, 2},
        {{2, 1, 1}, 2, 0, 2, 1},
        {{1, 1, 2}, 3, 3, 2, 1},
        {{1, 1, 1}, 4, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pipes[0] << c.pipes[1] << c.pipes[2]);
        Calculate(c.pipes);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(c.nodes1, Results(1).mNodeCount);
        EXPECT_EQ(4 - c.nodes1, Results(2).mNodeCount);
        EXPECT_DOUBLE_EQ(c.inflow1, Results(1).mInflow);
        EXPECT_DOUBLE_EQ(c.outflow1, Results(1).mOutflow);
        EXPECT_DOUBLE_EQ(c.outflow2, Results(2).mOutflow);
        double value = 0;
        EXPECT_EQ(1, GetProjectCalcValue(1, "GESMENGE", &value));
        EXPECT_DOUBLE_EQ(c.outflow1, value);
    }
}

// The sums of the last calculation are cleared and not made again while a
// batch run, a time-dependent run or a fire-flow run is on.
TEST_F(ProjectSumsTest, NoSumsDuringBatchTimeDependentOrFireFlowRuns)
{
    Calculate({1, 2, 2});
    ASSERT_EQ(2, Results(1).mNodeCount);
    gApplState.BatchJobRunning = 1;
    Calculate({1, 2, 2});
    EXPECT_EQ(0, Results(1).mNodeCount);
    EXPECT_EQ(0, Results(2).mNodeCount);
    gApplState.BatchJobRunning = 0;
    gQelaActive = 1;
    Calculate({1, 2, 2});
    EXPECT_EQ(0, Results(1).mNodeCount);
    gQelaActive = 0;

    // The node pass on its own: fire flow keeps it out.
    WorkRecord w(4, 3);
    for (size_t i = 0; i < 3; ++i) {
        w.knoa[i] = int32_t(i + 1);
        w.knob[i] = int32_t(i + 2);
    }
    ClearProjectResults();
    gCalcRunState.FireFlowMode = 1;
    CollectProjectNodeFlows(w.cd);
    EXPECT_EQ(0, Results(1).mNodeCount);
    gCalcRunState.FireFlowMode = 0;
    CollectProjectNodeFlows(w.cd);
    EXPECT_EQ(2, Results(1).mNodeCount);
    EXPECT_EQ(2, Results(2).mNodeCount);
}

// Objects other than nodes: only with a flow, when isolated or with a
// violation mark; sub-network numbers are collected; no project, no sums.
TEST_F(ProjectSumsTest, OtherObjectsCountWithFlowIsolationOrMarks)
{
    ClearProjectResults();
    CCoreGraficObj* pipe = mNetz->Obj(LEIMNGR)->GetObj(1);
    pipe->mState &= ~0xC0u;
    AddProjectFlow(0, 3, pipe, 1, 0);
    EXPECT_TRUE(Results(1).mSubNets.empty());
    AddProjectFlow(-2.5, 3, pipe, 1, 0);
    AddProjectFlow(0, 4, pipe, 1, 1);
    pipe->mState |= 0xC0u;
    AddProjectFlow(0, 5, pipe, 1, 0);
    AddProjectFlow(7, 5, pipe, 9, 0);
    AddProjectFlow(7, 5, nullptr, 1, 0);
    const CProjectResults& r = Results(1);
    EXPECT_DOUBLE_EQ(2.5, r.mOutflow);
    EXPECT_DOUBLE_EQ(0, r.mInflow);
    EXPECT_EQ(1, r.mCalcErr);
    EXPECT_EQ(1, r.mBoundErrP);
    EXPECT_EQ(1, r.mBoundErrX);
    EXPECT_EQ((std::set<uint16_t>{3, 4, 5}), std::set<uint16_t>(r.mSubNets.begin(), r.mSubNets.end()));
    EXPECT_EQ(0, r.mNodeCount);
    double value = 0;
    EXPECT_EQ(1, GetProjectCalcValue(1, "VIOLATX", &value));
    EXPECT_DOUBLE_EQ(2, value);
    pipe->mState &= ~0xC0u;
}

} // namespace

namespace {

// Unsupplied nodes make one status entry with their sub-networks, count,
// withdrawal and the first node: a warning when they draw water, a lighter
// entry when not; a network without them makes none.
TEST_F(ProjectSumsTest, UnsuppliedNodesAreReportedOnce)
{
    struct Case {
        float q;
        int cls;
    };
    for (const Case c : {Case{-1.5f, 0x80000}, Case{0.0f, 0x40000}}) {
        WorkRecord w(4, 3);
        w.kni[1] = w.kni[3] = kKniUnsupplied;
        w.qe[1] = w.qe[3] = c.q;
        w.iknum[1] = 4;
        w.iknum[3] = 5;
        StatusResetMaxClass();
        const size_t before = TraceText().size();
        ReportUnsuppliedNodes(w.cd);
        EXPECT_EQ(c.cls, StatusMaxClass()) << c.q;
        char text[512];
        std::snprintf(text, sizeof text, GetStr2(3823), 2, 2, 2.0 * std::fabs(double(c.q)),
                      UnitPlaceholderText("StrLsm3"), 2);
        EXPECT_NE(std::string::npos, TraceText().substr(before).find(text)) << c.q;
    }
    StatusResetMaxClass();
    WorkRecord none(4, 3);
    ReportUnsuppliedNodes(none.cd);
    EXPECT_EQ(0, StatusMaxClass());
}

} // namespace
