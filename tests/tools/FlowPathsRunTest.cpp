// The flow paths with real calculations on the sample network (one feed,
// K1, and consumers on K3, K5 and K7): the traced feed's share at the
// consumer, the split of its water around the ring, the protocol and the
// pipe classes; the callback, the calculation kinds and the network
// parameters after the run; the quality count checked before anything is
// taken.
#include "tests/calcctl/CalcNetFixture.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/FlowPaths.h"
#include "SOURCE/tools/FlowPathsPriv.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/tools/RoutingDlog.h"
#include "calc/CCALC/CalcData.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

namespace {

void OtherCallback(CCalcData*, int) {}

class FlowPathsRun : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mTool = gOptnTool;
        gOptnTool.RoutShowDetails = 1;
        gOptnTool.ShowPipeUsage = 1;
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        mLog.reset();
        gOptnTool = mTool;
        CalcNetFixture::TearDown();
    }
    void OpenSample()
    {
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, mDir.string(), "SAMPLE"}, out)) << out;
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mDir, 0));
        CacheAllTables();
        mNetz->GenData()->SkipCalcPrep = 1;
        mLog = std::make_unique<CLogFile>(ROUTING_LOGTYPE, 0, LOGF_CURRENT2);
    }
    std::string Protocol()
    {
        mLog.reset();
        return zlxtest::ScratchDir::read(Temp("Routing.log"));
    }

    std::unique_ptr<CLogFile> mLog;
    OptnTool mTool;
};

// The consumer on K7 alone: its 20 m3/h all come from K1 (concentration 1,
// so the search starts on level 1); at K4 the water arrives from K3 and
// K5, paths 1 and 2, whose flows add up to the 20. The callback and the
// parameters are back afterwards, with the restart flag set.
TEST_F(FlowPathsRun, ConsumerOnBranchSplitsAroundTheRing)
{
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    SetCalcCallback(OtherCallback);
    GenFileParams before = *mNetz->GenData();
    gOptnTool.UseSelection = 1;
    auto* consumer = dynamic_cast<CDrawGraficObj*>(mNetz->Obj(ABNMNGR)->GetObj(3));
    ASSERT_NE(nullptr, consumer);
    consumer->SetSelected(1);
    ASSERT_EQ(0, RouteFlowPaths());
    EXPECT_EQ(OtherCallback, SetCalcCallback(nullptr));
    EXPECT_EQ(1, mNetz->GenData()->IRESTART);
    EXPECT_EQ(before.QUALI, mNetz->GenData()->QUALI);
    EXPECT_EQ(before.USEMESSDAT, mNetz->GenData()->USEMESSDAT);
    const std::string log = Protocol();
    EXPECT_NE(std::string::npos, log.find("Startknoten 7")) << log;
    EXPECT_NE(std::string::npos, log.find("Durchfluss am Startknoten: 20.000")) << log;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex("Weg 1: ([0-9.]+)"))) << log;
    const double first = std::atof(m[1].str().c_str());
    ASSERT_TRUE(std::regex_search(log, m, std::regex("Weg 2: ([0-9.]+)"))) << log;
    const double second = std::atof(m[1].str().c_str());
    EXPECT_NEAR(20.0, first + second, 1e-3) << log;
    EXPECT_GT(first, 0.0);
    EXPECT_GT(second, 0.0);
    EXPECT_EQ(std::string::npos, log.find("Weg 3")) << log;
    EXPECT_NE(std::string::npos, log.find("Leitungen gesamt")) << log;
}

// More than 1023 qualities in use: the callback refuses before taking an
// array, with the assertion's text, and leaves the count as it was.
TEST_F(FlowPathsRun, QualityCountIsCheckedBeforeAllocating)
{
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    CCalcData cd;
    cd.nkmax = mNetz->Obj(KNOMNGR)->Count();
    cd.qualcount = MAXQUALCOUNT - 1;
    const size_t mark = TraceText().size();
    EXPECT_EQ(-1, RouteFlowPathsCalcCallback(&cd, 0));
    EXPECT_EQ(MAXQUALCOUNT - 1, cd.qualcount);
    EXPECT_EQ(nullptr, cd.quali[MAXQUALCOUNT - 1]);
    EXPECT_NE(std::string::npos, TraceText().substr(mark).find("CalcData->qualcount < MAXQUALCOUNT"));
    cd.qualcount = 5;
    EXPECT_EQ(0, RouteFlowPathsCalcCallback(&cd, 0));
    EXPECT_EQ(6, cd.qualcount);
    ASSERT_NE(nullptr, cd.quali[5]);
    EXPECT_EQ(1.0f, cd.quali[5][0]);
    EXPECT_EQ(0, RouteFlowPathsCalcCallback(&cd, 1));
    EXPECT_EQ(5, cd.qualcount);
    EXPECT_EQ(nullptr, cd.quali[5]);
}

} // namespace

namespace {

// The concentrations of the run's qualities at K3 and the flows of the
// pipes, taken between the solver and the evaluation.
struct Seen {
    std::vector<float> atK3;
    std::vector<float> flows;
    int base = 0;
};
Seen gSeen;

void RecordingHook(CCalcData* cd, int phase)
{
    if (phase == 0) {
        gSeen.base = cd->qualcount;
        (void)RouteFlowPathsCalcCallback(cd, 0);
        return;
    }
    gSeen.atK3.clear();
    for (int j = gSeen.base; j < cd->qualcount; ++j)
        gSeen.atK3.push_back(cd->quali[j][2]);
    gSeen.flows.assign(cd->q, cd->q + 7);
    (void)RouteFlowPathsCalcCallback(cd, 1);
}

// K4 made a second feed at 4.45 bar (about K1's head): K3 draws from both. Each feed's share
// at K3 is the flow-weighted mix of what its entering pipes bring (K2 -> K3
// carries only K1's water, K4 -> K3 only K4's), and the shares add up to
// one. The protocol follows the larger share first.
TEST_F(FlowPathsRun, TwoFeedsShareTheConsumerByTheirFlows)
{
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    auto* k4 = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(4));
    ASSERT_NE(nullptr, k4);
    CFldRef dstatus("DSTATUS", 0), fstatus("FSTATUS", 0), pmess("PMESS", 0);
    ASSERT_EQ(0, k4->SetStr(dstatus, "!"));
    ASSERT_EQ(0, k4->SetStr(fstatus, "?"));
    ASSERT_EQ(0, k4->SetFloat(pmess, 4.45f));
    if (auto* kno = dynamic_cast<CKnoObj*>(k4))
        kno->SetStateBits(KNOSTATE_PRESSFIXED | KNOSTATE_FLOWUNKNOWN);
    gOptnTool.UseSelection = 1;
    dynamic_cast<CDrawGraficObj*>(mNetz->Obj(ABNMNGR)->GetObj(1))->SetSelected(1);
    flowpaths::Run().startCount = 1;
    flowpaths::Run().startNode = 3;
    gSeen = Seen{};
    SetCalcCallback(RecordingHook);
    mNetz->GenData()->QUALI = 1;
    ASSERT_EQ(0, CalcSteadyState()) << TraceText();
    SetCalcCallback(nullptr);
    ASSERT_EQ(2u, gSeen.atK3.size());
    const double k1 = gSeen.atK3[0], k4share = gSeen.atK3[1];
    EXPECT_NEAR(1.0, k1 + k4share, 1e-4);
    // Pipe 2 runs K2 -> K3, pipe 3 K3 -> K4: the water of pipe 3 enters
    // K3 when its flow is negative.
    const double fromK2 = std::max(0.0f, gSeen.flows[1]);
    const double fromK4 = std::max(0.0f, -gSeen.flows[2]);
    ASSERT_GT(fromK2 + fromK4, 0.0);
    EXPECT_GT(fromK4, 0.0) << "K4 feeds K3";
    EXPECT_NEAR(fromK2 / (fromK2 + fromK4), k1, 1e-3);
    const std::string log = Protocol();
    // Both feeds, the larger share (K4's) first.
    EXPECT_EQ(2u, Count(log, "\n    Einspeisung \"")) << log;
    EXPECT_LT(log.find("Einspeisung \"K4\""), log.find("Einspeisung \"K1\"")) << log;
}

} // namespace

namespace {

// A pipe of length 0 is an input error: every start node's calculation
// fails with message 2118 and line 1309 in the protocol, the run goes on
// with the next start node, the callback and the parameters are back
// afterwards.
TEST_F(FlowPathsRun, FailedCalculationReportsAndGoesOn)
{
    const std::vector<std::string> argv = {zlxtest::kPython, SAMPLE_GENERATOR, mDir.string(), "SAMPLE",
                                           "--zero-length", "3"};
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mDir, 0));
    CacheAllTables();
    mNetz->GenData()->SkipCalcPrep = 1;
    mLog = std::make_unique<CLogFile>(ROUTING_LOGTYPE, 0, LOGF_CURRENT2);
    SetCalcCallback(OtherCallback);
    const GenFileParams before = *mNetz->GenData();
    gOptnTool.UseSelection = 0;
    kit::TakeQuestionLog();
    const size_t mark = TraceText().size();
    ASSERT_EQ(0, RouteFlowPaths());
    // Message 2118 per start node, and line 1309 of the protocol echoed
    // into the status window (both say the same).
    const std::string messages = TraceText().substr(mark);
    EXPECT_EQ(6u, Count(messages, "Die Berechnung ist fehlgeschlagen.")) << messages;
    EXPECT_EQ(OtherCallback, SetCalcCallback(nullptr));
    EXPECT_EQ(before.QUALI, mNetz->GenData()->QUALI);
    EXPECT_EQ(before.USEMESSDAT, mNetz->GenData()->USEMESSDAT);
    EXPECT_EQ(1, mNetz->GenData()->IRESTART);
    const std::string log = Protocol();
    EXPECT_EQ(3u, Count(log, "Die Berechnung ist fehlgeschlagen.\n")) << log;
    EXPECT_EQ(std::string::npos, log.find("Startknoten")) << "no evaluation after a failed calculation";
}

} // namespace

namespace {

// The highlighted node K7 stands for the consumer on it: the run covers
// that consumer alone, without the step lines, and leaves the options so;
// the protocol starts with the network's path.
TEST_F(FlowPathsRun, HighlightedNodeRunsItsConsumerAlone)
{
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    mLog.reset();
    gGraphxState.HiLiteObj.Mngr = KNOMNGR;
    gGraphxState.HiLiteObj.ObjNo = 7;
    const CViewTransform before = gWorldView;
    ASSERT_EQ(0, RouteFromHiLiteObj());
    EXPECT_TRUE(gWorldView.Scalx != before.Scalx || gWorldView.AxisxOff != before.AxisxOff
                || gWorldView.AxisyOff != before.AxisyOff)
        << "the view is brought to the highlighted node";
    EXPECT_EQ(0, gOptnTool.RoutShowDetails);
    EXPECT_EQ(1, gOptnTool.UseSelection);
    EXPECT_EQ(1, mNetz->Obj(ABNMNGR)->SelectCount());
    const std::string log = zlxtest::ScratchDir::read(Temp("Routing.log"));
    EXPECT_NE(std::string::npos, log.find("Netz: ")) << log;
    EXPECT_EQ(1u, Count(log, "Startknoten ")) << log;
    EXPECT_NE(std::string::npos, log.find("Startknoten 7")) << log;
    EXPECT_EQ(std::string::npos, log.find("Weg ")) << log;
    gGraphxState.HiLiteObj.Mngr = LEIMNGR;
    gGraphxState.HiLiteObj.ObjNo = 1;
    EXPECT_EQ(-1, RouteFromHiLiteObj());
    gGraphxState.HiLiteObj = {};
}

} // namespace
