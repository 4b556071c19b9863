// The walk of the flow paths over a real network with calculated flows
// and tracer concentrations set by hand: the split at the start node by
// the amounts the entering links bring (letters on odd levels, digits on
// even ones), the per-pipe flows of pass 0, the protocol of pass 1, a
// flow below the tolerance ending its path, a path of many thousand
// pipes followed to its end, the point where two supply areas meet, and
// PATHPART written only when the run has one start node.
#include "tests/tools/ToolsNetFixture.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/FlowPaths.h"
#include "SOURCE/tools/FlowPathsPriv.h"
#include "SOURCE/tools/RoutingDlog.h"
#include "calc/CCALC/CalcData.h"

#include <sstream>

namespace {

// clang 14 takes a constant that only the tests' bodies use for unused (a
// false positive; every test below reads it).
[[maybe_unused]] constexpr const char* kPipeCols = "ANFNAM C(20); ENDNAM C(20); RORL N(10,3); DM N(6,0)";

std::string Pipe(const std::string& a, const std::string& b, int dm)
{
    return "('" + a + "', '" + b + "', 100, " + std::to_string(dm) + ")";
}

class FlowPathSearchTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        mTool = gOptnTool;
        gOptnTool.RoutShowDetails = 1;
        gOptnTool.ShowPipeUsage = 1;
    }
    void TearDown() override
    {
        mLog.reset();
        ClearGlobalConList();
        gOptnTool = mTool;
        ToolsNetFixture::TearDown();
    }

    // The calculation data of the open network: flows per pipe, one
    // quality with its concentration per node.
    void MakeCalcData(const std::vector<float>& flows, const std::vector<float>& conc)
    {
        mFlows = flows;
        mConc = conc;
        mCd.lmax = int32_t(mFlows.size());
        mCd.nkmax = int32_t(mConc.size());
        mCd.q = mFlows.data();
        mCd.quali[0] = mConc.data();
        mCd.qualcount = 1;
        ASSERT_EQ(0, BuildGlobalConList(KNOMNGR, LEIMNGR));
    }

    // Both passes from node s with flow f: the per-pipe flows of pass 0.
    std::vector<double> Search(int32_t s, double f, double c, CRoutClassStats& stats, CRoutPathCtx* last = nullptr)
    {
        CFarArr perPipe;
        EXPECT_EQ(0, perPipe.Alloc("oneQualStrFlow", Arr(LEIMNGR)->Count() + 1));
        for (int pass = 0; pass < 2; ++pass) {
            CRoutPathCtx ctx;
            ctx.mCd = &mCd;
            ctx.mStats = &stats;
            ctx.mQual = 0;
            ctx.mPipeFlow = &perPipe;
            ctx.mPass = pass;
            EXPECT_EQ(0, ctx.Search(s, f, 1.0, int(c), "", 0));
            if (last)
                *last = ctx;
        }
        return std::vector<double>(perPipe.mData, perPipe.mData + perPipe.mCount);
    }

    std::string Protocol()
    {
        mLog.reset();
        return zlxtest::ScratchDir::read(Temp("Routing.log"));
    }

    CCalcData mCd;
    std::vector<float> mFlows, mConc;
    std::unique_ptr<CLogFile> mLog;
    OptnTool mTool;
};

// S (node 1) takes its water through U1 (30 of the traced water: flow 30
// at concentration 1) and U2 (10: flow 20 at 0.5): paths A with 0.75 and
// B with 0.25 of the flow. U1 gets its water from W1 and W2 (15 each):
// one level deeper A1 and A2 with half of A each; U2 from W3 alone, which
// adds no letter. A pipe whose flow leaves S is not followed.
TEST_F(FlowPathSearchTest, SplitsByAmountWithLettersAndDigits)
{
    Open({NodeRow("S", 0, 0), NodeRow("U1", 100, 0), NodeRow("U2", 0, 100), NodeRow("W1", 200, 0),
          NodeRow("W2", 200, 100), NodeRow("W3", 0, 200), NodeRow("X", -100, 0)},
         {}, {{"STEST.DBF", kPipeCols,
               {Pipe("U1", "S", 200), Pipe("S", "U2", 150), Pipe("W1", "U1", 100), Pipe("W2", "U1", 100),
                Pipe("W3", "U2", 80), Pipe("S", "X", 50)}}},
         {LEIMNGR});
    ASSERT_FALSE(HasFatalFailure());
    // Pipe 2 runs S -> U2 with a negative flow: the water enters S.
    MakeCalcData({30, -20, 15, 15, 20, 5}, {0.8f, 1.0f, 0.5f, 1.0f, 1.0f, 0.5f, 0.8f});
    ASSERT_FALSE(HasFatalFailure());
    mLog = std::make_unique<CLogFile>(ROUTING_LOGTYPE, 0, LOGF_CURRENT2);
    CRoutClassStats stats;
    const std::vector<double> flows = Search(1, 40.0, 0.8, stats);
    EXPECT_NEAR(30.0, flows[1], 1e-9);
    EXPECT_NEAR(10.0, flows[2], 1e-9);
    EXPECT_NEAR(15.0, flows[3], 1e-9);
    EXPECT_NEAR(15.0, flows[4], 1e-9);
    EXPECT_NEAR(10.0, flows[5], 1e-9);
    EXPECT_EQ(0.0, flows[6]);
    EXPECT_EQ(5, stats.mPipeCount);
    const std::string log = Protocol();
    for (const char* line : {"    Weg A: 30.000", "(75.0 %)", "    Weg B: 10.000", "(25.0 %)",
                              "        Weg A1: 15.000", "        Weg A2: 15.000", "(37.5 %)"})
        EXPECT_NE(std::string::npos, log.find(line)) << line << "\n" << log;
    EXPECT_EQ(std::string::npos, log.find("Weg B1")) << log;
    EXPECT_LT(log.find("Weg A2"), log.find("Weg B:")) << "the branch of A comes before B\n" << log;
}

// A consumer fed along an unbranched path gets no letters and the whole
// flow on every pipe.
TEST_F(FlowPathSearchTest, UnbranchedPathCarriesNoLetters)
{
    Open({NodeRow("S", 0, 0), NodeRow("A", 100, 0), NodeRow("B", 200, 0), NodeRow("C", 300, 0)}, {},
         {{"STEST.DBF", kPipeCols, {Pipe("A", "S", 100), Pipe("B", "A", 100), Pipe("C", "B", 100)}}}, {LEIMNGR});
    ASSERT_FALSE(HasFatalFailure());
    MakeCalcData({12, 12, 12}, {1, 1, 1, 1});
    ASSERT_FALSE(HasFatalFailure());
    mLog = std::make_unique<CLogFile>(ROUTING_LOGTYPE, 0, LOGF_CURRENT2);
    CRoutClassStats stats;
    const std::vector<double> flows = Search(1, 12.0, 1.0, stats);
    for (int p = 1; p <= 3; ++p)
        EXPECT_NEAR(12.0, flows[size_t(p)], 1e-9) << p;
    EXPECT_EQ(3, stats.mPipeCount);
    EXPECT_EQ(std::string::npos, Protocol().find("Weg "));
}

// At B the water splits 0.2 from C and 11.8 from D: the share of C, 0.2,
// lies below TOLQ (0.5), so its path ends at C and the pipe into C is not
// followed; D's path goes on. A start flow below TOLQ ends the search.
TEST_F(FlowPathSearchTest, FlowBelowToleranceEndsItsPath)
{
    Open({NodeRow("S", 0, 0), NodeRow("B", 100, 0), NodeRow("C", 200, 0), NodeRow("D", 200, 100),
          NodeRow("E", 300, 0), NodeRow("G", 300, 100)},
         {},
         {{"STEST.DBF", kPipeCols,
           {Pipe("B", "S", 100), Pipe("C", "B", 100), Pipe("D", "B", 100), Pipe("E", "C", 100),
            Pipe("G", "D", 100)}}},
         {LEIMNGR});
    ASSERT_FALSE(HasFatalFailure());
    mNetz->GenData()->TOLQ = 0.5f;
    MakeCalcData({12, 0.2f, 11.8f, 0.2f, 11.8f}, {1, 1, 1, 1, 1, 1});
    ASSERT_FALSE(HasFatalFailure());
    CRoutClassStats stats;
    std::vector<double> flows = Search(1, 12.0, 1.0, stats);
    EXPECT_NEAR(12.0, flows[1], 1e-6);
    EXPECT_NEAR(0.2, flows[2], 1e-6);
    EXPECT_NEAR(11.8, flows[3], 1e-6);
    EXPECT_EQ(0.0, flows[4]);
    EXPECT_NEAR(11.8, flows[5], 1e-6);
    CRoutClassStats none;
    flows = Search(1, 0.4, 1.0, none);
    EXPECT_EQ(0, none.mPipeCount);
    EXPECT_EQ(0.0, flows[1]);
}

// A chain of 20,000 pipes is walked to its far end: every pipe counted,
// the deepest level the chain's length.
TEST_F(FlowPathSearchTest, LongPathIsFollowedToItsEnd)
{
    constexpr int kNodes = 20001;
    std::vector<std::string> nodes, pipes;
    for (int i = 0; i < kNodes; ++i)
        nodes.push_back(NodeRow("N" + std::to_string(i), i, 0));
    for (int i = 1; i < kNodes; ++i)
        pipes.push_back(Pipe("N" + std::to_string(i), "N" + std::to_string(i - 1), 100));
    Open(nodes, {}, {{"STEST.DBF", kPipeCols, pipes}}, {LEIMNGR});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.RoutShowDetails = 0;
    MakeCalcData(std::vector<float>(kNodes - 1, 3.0f), std::vector<float>(kNodes, 1.0f));
    ASSERT_FALSE(HasFatalFailure());
    CRoutClassStats stats;
    CRoutPathCtx last;
    const std::vector<double> flows = Search(1, 3.0, 1.0, stats, &last);
    EXPECT_EQ(kNodes - 1, stats.mPipeCount);
    EXPECT_EQ(kNodes - 1, last.mDeepest);
    EXPECT_NEAR(3.0, flows[kNodes - 1], 1e-9);
}

} // namespace

namespace {

// The supply-area boundary: F1 and F2 are feeds; A is dominated by F1, B
// by F2 (0.6 against 0.4), so the pipe A - B gets one on-pipe object of
// type 3 halfway along; C carries no tracer, so A - C gets none, nor do
// the pipes whose ends share their feed.
TEST_F(FlowPathSearchTest, BoundaryPointWhereDominantFeedsDiffer)
{
    Open({NodeRow("F1", 0, 0), NodeRow("A", 100, 0), NodeRow("B", 200, 0), NodeRow("F2", 300, 0),
          NodeRow("C", 100, 100)},
         {},
         {{"STEST.DBF", kPipeCols,
           {Pipe("F1", "A", 100), Pipe("A", "B", 100), Pipe("B", "F2", 100), Pipe("A", "C", 100)}},
          {"DTEST.DBF", "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); LAYER N(4,0); XRECHTS N(12,3); YHOCH N(12,3)",
           {"(2, 4, 1, 0, 100, 50)"}}},
         {LEIMNGR});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(nullptr, Arr(HYSMNGR));
    for (int n : {1, 4})
        dynamic_cast<CKnoObj*>(Arr(KNOMNGR)->GetObj(n))->SetStateBits(KNOSTATE_PRESSFIXED);
    MakeCalcData({1, 1, -1, 0}, {0, 0, 0, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    mCd.qualcount = 0;
    mCd.quali[0] = nullptr;
    ASSERT_EQ(0, SupplyBoundaryCalcCallback(&mCd, 0));
    ASSERT_EQ(2, mCd.qualcount);
    const float first[] = {1, 1, 0.4f, 0, 0}, second[] = {0, 0, 0.6f, 1, 0};
    std::copy(std::begin(first), std::end(first), mCd.quali[0]);
    std::copy(std::begin(second), std::end(second), mCd.quali[1]);
    const int32_t before = Arr(HYSMNGR)->Count();
    EXPECT_EQ(0, SupplyBoundaryCalcCallback(&mCd, 1));
    EXPECT_EQ(0, mCd.qualcount);
    ASSERT_EQ(before + 1, Arr(HYSMNGR)->Count());
    auto* point = dynamic_cast<CStrDepObj*>(Arr(HYSMNGR)->GetObj(before + 1));
    ASSERT_NE(nullptr, point);
    EXPECT_EQ(2, point->LeiNo());
    CFldRef typ("TYP", 0);
    EXPECT_EQ(3, point->GetInt(typ));
}

} // namespace

namespace {

// The evaluation after the solver on an unbranched water path fed from B
// (a fixed-pressure node): with
// two start nodes in the run PATHPART stays 0, with one every pipe of the
// path gets 100; the qualities go back to the count before the run.
TEST_F(FlowPathSearchTest, PathPartOnlyWithOneStartNode)
{
    Open({NodeRow("S", 0, 0), NodeRow("A", 100, 0), NodeRow("B", 200, 0)}, {},
         {{"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); RORL N(10,3); DM N(6,0); PATHPART N(8,2)",
           {"('A', 'S', 100, 100, 0)", "('B', 'A', 100, 100, 0)"}}},
         {LEIMNGR}, 'W');
    ASSERT_FALSE(HasFatalFailure());
    dynamic_cast<CKnoObj*>(Arr(KNOMNGR)->GetObj(3))->SetStateBits(KNOSTATE_PRESSFIXED);
    MakeCalcData({12, 12}, {0, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    mCd.qualcount = 0;
    mCd.quali[0] = nullptr;
    std::vector<float> qe = {-12, 0, 12};
    mCd.qe = qe.data();
    CFldRef pathpart("PATHPART", 0);
    auto part = [&](int n) { return dynamic_cast<CGraficObjwDB*>(Arr(LEIMNGR)->GetObj(n))->GetFloat(pathpart); };
    for (int starts : {2, 1}) {
        flowpaths::Run().startNode = 1;
        flowpaths::Run().startCount = starts;
        ASSERT_EQ(0, RouteFlowPathsCalcCallback(&mCd, 0));
        ASSERT_EQ(1, mCd.qualcount);
        std::fill(mCd.quali[0], mCd.quali[0] + 3, 1.0f);
        ASSERT_EQ(0, RouteFlowPathsCalcCallback(&mCd, 1));
        EXPECT_EQ(0, mCd.qualcount);
        EXPECT_EQ(nullptr, mCd.quali[0]);
        const float expected = starts == 1 ? 100.0f : 0.0f;
        EXPECT_NEAR(expected, part(1), 1e-3) << starts;
        EXPECT_NEAR(expected, part(2), 1e-3) << starts;
    }
}

} // namespace
