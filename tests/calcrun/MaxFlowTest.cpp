// The largest draw of the nodes on the sample network: node by node, with
// a node held at its lower pressure limit and with the bisection when
// another node falls below its own; all at once in cycles, with a node
// released that cannot keep its limit and one without a limit. EPANET
// (epanet-js) on the same network with the found draws keeps the limits
// within the tolerance, and python3-dbfread reads the fields back. The
// failures: no consumers, an inflow column not held as single floats, a
// calculation that cannot be made; every way out leaves the callback, the
// run state, the batch flag and the network parameters as they were.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/calcrun/MaxFlow.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CVirtualDb.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/Question.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/calcrun/WorkRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The log type of the routing protocol, the current protocol of a run.
constexpr int kRoutingLog = 20;
// Density and gravity of the sample network's heads.
constexpr double kRho = 999.7;
constexpr double kG = 9.80665;

// A callback that is not the run's, to see that it comes back.
void OtherCallback(CCalcData*, int) {}

class MaxFlow : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        mSavedTool = gOptnTool;
        gOptnTool.RoutShowDetails = 1;
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        mLog.reset();
        gOptnTool = mSavedTool;
        CalcNetFixture::TearDown();
    }

    // The sample network with the columns of the analysis and the options
    // given, opened with its tables held as for a calculation, and the
    // routing protocol as the current one.
    void OpenSample(std::vector<std::string> options)
    {
        options.insert(options.begin(), {SAMPLE_GENERATOR, mDir.string(), "SAMPLE", "--max-flow"});
        options.insert(options.begin(), zlxtest::kPython);
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture(options, out)) << out;
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mDir, 0));
        CacheAllTables();
        // The nodes draw what their inflows say: no consumption pass from
        // the consumers' profiles before the calculations.
        mNetz->GenData()->SkipCalcPrep = 1;
        mBatch = gBatchMode;
        mLog.reset();
        mLog = std::make_unique<CLogFile>(kRoutingLog, 0, 0);
    }

    CGraficObjwDB* Node(int n) { return dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(n)); }
    CGraficObjwDB* Consumer(int n) { return dynamic_cast<CGraficObjwDB*>(mNetz->Obj(ABNMNGR)->GetObj(n)); }

    std::string Text(CGraficObjwDB* obj, const char* field)
    {
        CFldRef ref(field, 0);
        char buf[256];
        std::string t = obj->GetStr(ref, buf);
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        while (!t.empty() && t.front() == ' ')
            t.erase(t.begin());
        return t;
    }
    int Logical(CGraficObjwDB* obj, const char* field)
    {
        CFldRef ref(field, 0);
        return obj->GetLogical(ref);
    }
    // Read as text: the result columns may be character columns.
    double Num(CGraficObjwDB* obj, const char* field) { return std::atof(Text(obj, field).c_str()); }

    // The protocol so far (closed), and the messages and traces.
    std::string Protocol()
    {
        mLog.reset();
        return zlxtest::ScratchDir::read(Temp("Routing.log"));
    }
    std::string Messages() const
    {
        std::string all = TraceText();
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }

    // EPANET's pressures (bar) at the nodes with the draws given (m3/h).
    std::map<std::string, double> EpanetPressures(const std::map<std::string, double>& Draws)
    {
        const char* edit = R"(
import sys
path = sys.argv[1]
draws = dict((a.split('=')[0], a.split('=')[1]) for a in sys.argv[2:])
out, section = [], ''
for line in open(path).read().split('\n'):
    f = line.split()
    if line.startswith('['):
        section = line
    if section == '[JUNCTIONS]' and f and f[0] in draws:
        line = '%s %s %s' % (f[0], f[1], draws[f[0]])
    out.append(line)
open(path, 'w').write('\n'.join(out))
)";
        const std::filesystem::path inp = mDir / "SAMPLE.inp";
        std::vector<std::string> argv = {zlxtest::kPython, "-c", edit, inp.string()};
        for (const auto& [node, q] : Draws)
            argv.push_back(node + "=" + std::to_string(q));
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
        const std::string dir = ZLX_EPANET_DIR;
        if (!std::filesystem::exists(dir + "/node_modules/epanet-js")
            || zlxtest::RunCapture({"node", dir + "/solve.mjs", inp.string()}, out) != 0) {
            if (zlxtest::InCI())
                ADD_FAILURE() << "epanet-js did not run; run scripts/setup";
            return {};
        }
        const std::map<std::string, double> heights = {{"K1", 102.5}, {"K2", 101.0}, {"K3", 99.5}, {"K4", 98.0},
                                                       {"K5", 99.0},  {"K6", 100.5}, {"K7", 97.0}};
        std::map<std::string, double> p;
        std::istringstream in(out);
        std::string kind, id;
        for (double v = 0; in >> kind >> id >> v;)
            if (kind == "N" && heights.count(id))
                p[id] = (v - heights.at(id)) * kRho * kG / 1e5;
        return p;
    }

    // 1 % of the pressure a node lost from the feed (K1 at 4 bar, heights
    // as in the sample) plus 0.1 mbar.
    static double Tolerance(const std::map<std::string, double>& P, const std::string& Node)
    {
        const std::map<std::string, double> heights = {{"K3", 99.5}, {"K5", 99.0}, {"K7", 97.0}};
        const double still = 4.0 + (102.5 - heights.at(Node)) * kRho * kG / 1e5;
        return 1e-4 + 0.01 * std::fabs(still - P.at(Node));
    }

    // What every way out of a run must leave as it was.
    void ExpectRestored(char Restart)
    {
        EXPECT_EQ(OtherCallback, SetCalcCallback(nullptr)) << "the callback before the run";
        EXPECT_EQ(0, gCalcRunState.SeriesRun);
        EXPECT_EQ(mBatch, gBatchMode.load());
        EXPECT_EQ(Restart, mNetz->GenData()->NEUSTART);
    }

    std::unique_ptr<CLogFile> mLog;
    OptnTool mSavedTool;
    int mBatch = 0;
};

// K3 held at its limit of 2.5 bar takes more than its 40 m3/h and no other
// node has a limit: the first calculation gives the answer, and EPANET
// with K3 drawing QMAX has K3 at 2.5 bar. K5 and K7 have no limit and are
// held at 0 bar. K5 there pulls K3 below its limit: its draw is found by
// bisection, and EPANET with K5 drawing its QMAX has K3 at its limit. K7
// at the end of its branch does not: EPANET with K7 drawing its QMAX has
// K7 at 0 bar. The pressures agree within 1 % of their loss from the
// feed, the friction law's difference between the two solvers at these
// speeds. Nodes without a consumer keep "N/A"; the consumers get their
// node's reserve, K5's bounded by its technical maximum.
TEST_F(MaxFlow, NodeByNodeHoldsEachCandidateAtItsLimit)
{
    OpenSample({"--limit", "K3=2.5", "--techmax", "K5=50"});
    ASSERT_FALSE(HasFatalFailure());
    SetCalcCallback(OtherCallback);
    const char restart = mNetz->GenData()->NEUSTART;
    DetermineMaxFlowPerNode();
    ExpectRestored(restart);

    const double qmax = Num(Node(3), "QMAX");
    EXPECT_GT(qmax, 40.0);
    EXPECT_NEAR(qmax - 40.0, Num(Node(3), "QRESERV"), 1e-3);
    EXPECT_EQ(0, Logical(Node(3), "QMAXERR"));
    EXPECT_NE("", Text(Node(3), "QMAXERR"));
    EXPECT_FLOAT_EQ(-40.0f, float(Num(Node(3), "ZUFLUSS"))) << "the input draw is the user's again";
    for (int n : {1, 2, 4, 6}) {
        EXPECT_EQ("N/A", Text(Node(n), "QMAX")) << n;
        EXPECT_EQ("N/A", Text(Node(n), "QRESERV")) << n;
        EXPECT_EQ("", Text(Node(n), "QMAXERR")) << n;
    }
    // The consumers: the reserve is the node's, bounded by QTECHMAX less
    // today's draw.
    EXPECT_NEAR(Num(Node(3), "QRESERV"), Num(Consumer(1), "QRESERV"), 1e-3);
    EXPECT_NEAR(std::min(50.0, Num(Node(5), "QMAX")) - 30.0, Num(Consumer(2), "QRESERV"), 1e-3);

    // K5 and K7 were found by bisection, which converged.
    const double q5 = Num(Node(5), "QMAX");
    const double q7 = Num(Node(7), "QMAX");
    for (int n : {5, 7})
        EXPECT_EQ(0, Logical(Node(n), "QMAXERR")) << n;
    EXPECT_GT(q5, 30.0);
    EXPECT_GT(q7, 20.0);
    const std::string log = Protocol();
    EXPECT_NE(log.find("Knoten 3 (K3)"), std::string::npos) << log;
    EXPECT_NE(log.find("Druckunterschreitung an Knoten 3"), std::string::npos) << log;
    EXPECT_NE(log.find("Halbierungsschritte"), std::string::npos) << log;
    // K5's bisection starts with half of its draw at 0 bar.
    const size_t head = log.find("Knoten 5 (K5)");
    ASSERT_NE(head, std::string::npos) << log;
    const size_t atLimit = log.find("QMAX = ", head);
    const size_t first = log.find(" q=", head);
    ASSERT_TRUE(atLimit != std::string::npos && first != std::string::npos) << log;
    EXPECT_NEAR(std::stod(log.substr(atLimit + 7)) / 2, std::stod(log.substr(first + 3)), 1e-3) << log;
    mNetz->CloseNetwork();
    const auto back = zlxtest::DbfColumnRepr(mDir / "KSAMPLE.DBF", "QMAX");
    ASSERT_EQ(7u, back.size());
    EXPECT_EQ("'N/A'", back[1]);
    EXPECT_NEAR(qmax, std::stod(back[2].substr(1)), 1e-3) << back[2];

    const auto p = EpanetPressures({{"K3", qmax}});
    if (p.empty())
        GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
    EXPECT_NEAR(2.5, p.at("K3"), Tolerance(p, "K3")) << "K3 drawing " << qmax;
    const auto bisected = EpanetPressures({{"K3", 40.0}, {"K5", q5}});
    EXPECT_NEAR(2.5, bisected.at("K3"), Tolerance(bisected, "K3")) << "K5 drawing " << q5;
    const auto atZero = EpanetPressures({{"K5", 30.0}, {"K7", q7}});
    EXPECT_NEAR(0.0, atZero.at("K7"), Tolerance(atZero, "K7")) << "K7 drawing " << q7;
}

// All at once: K3 and K7 held at their limits, K5 without a limit keeps
// its draw and is counted for message 3500. Nothing needs a feed, so one
// cycle ends the run without message 3501; EPANET with the found draws
// has K3 and K7 at their limits. With K7's limit beyond the feed's reach
// K7 would need a feed: it is released in the first cycle, keeps its own
// draw of 20 m3/h from then on, and the second cycle ends the run.
TEST_F(MaxFlow, AllAtOnceReleasesNodesThatNeedAFeed)
{
    struct Case {
        const char* k7Limit;
        int cycles;
        bool released;
    };
    for (const Case& c : {Case{"K7=2.0", 1, false}, Case{"K7=10", 2, true}}) {
        SCOPED_TRACE(c.k7Limit);
        OpenSample({"--limit", "K3=2.5", "--limit", c.k7Limit});
        ASSERT_FALSE(HasFatalFailure());
        SetCalcCallback(OtherCallback);
        const char restart = mNetz->GenData()->NEUSTART;
        DetermineMaxFlowAll();
        ExpectRestored(restart);
        EXPECT_NEAR(30.0, Num(Node(5), "QMAX"), 1e-3) << "a node without a limit keeps its draw";
        EXPECT_NEAR(0.0, Num(Node(5), "QRESERV"), 1e-3);
        EXPECT_EQ("N/A", Text(Node(2), "QMAX"));
        const double q3 = Num(Node(3), "QMAX");
        const double q7 = Num(Node(7), "QMAX");
        EXPECT_GT(q3, 40.0);
        EXPECT_NEAR(q3 - 40.0, Num(Node(3), "QRESERV"), 1e-3);
        EXPECT_FLOAT_EQ(-40.0f, float(Num(Node(3), "ZUFLUSS")));
        EXPECT_FLOAT_EQ(-20.0f, float(Num(Node(7), "ZUFLUSS")));
        const std::string log = Protocol();
        const std::string messages = Messages();
        char text[256];
        std::snprintf(text, sizeof text, GetStr1(3500), 1);
        EXPECT_NE(messages.find(text), std::string::npos) << messages;
        std::snprintf(text, sizeof text, GetStr1(3501), 1);
        EXPECT_EQ(c.released, messages.find(text) != std::string::npos) << messages;
        for (int r = 1; r <= 3; ++r) {
            std::snprintf(text, sizeof text, GetStr1(3807), r);
            EXPECT_EQ(r <= c.cycles, log.find(text) != std::string::npos) << r << log;
        }
        EXPECT_EQ(c.released, log.find("Knoten 7 (") != std::string::npos) << log;
        if (c.released) {
            EXPECT_NEAR(20.0, q7, 1e-3);
        }
        const auto p = EpanetPressures({{"K3", q3}, {"K7", q7}});
        mNetz->CloseNetwork();
        if (p.empty())
            continue;
        EXPECT_NEAR(2.5, p.at("K3"), Tolerance(p, "K3"));
        if (!c.released) {
            EXPECT_NEAR(2.0, p.at("K7"), Tolerance(p, "K7"));
        }
    }
}

// The refusals and failures of both procedures: no consumers (message
// 2767, nothing changed), and a calculation that cannot be made (message
// 2118, the run ends): every way out leaves the callback, SeriesRun, the
// batch flag and NEUSTART as they were.
TEST_F(MaxFlow, FailuresEndTheRunAndRestoreItsState)
{
    struct Case {
        std::vector<std::string> options;
        bool dropConsumers;
        int message;
    };
    const Case cases[] = {
        {{"--limit", "K3=2.5"}, true, 2767},
        {{"--limit", "K3=2.5", "--zero-length", "3"}, false, 2118},
    };
    for (const Case& c : cases) {
        for (void (*run)() : {DetermineMaxFlowAll, DetermineMaxFlowPerNode}) {
            SCOPED_TRACE(c.message);
            OpenSample(c.options);
            ASSERT_FALSE(HasFatalFailure());
            if (c.dropConsumers) {
                mNetz->CloseNetwork();
                std::filesystem::remove(mDir / "ASAMPLE.DBF");
                ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mDir, 0));
                CacheAllTables();
                mNetz->GenData()->SkipCalcPrep = 1;
            }
            SetCalcCallback(OtherCallback);
            gCalcRunState.SeriesRun = 0;
            const char restart = mNetz->GenData()->NEUSTART;
            run();
            ExpectRestored(restart);
            const std::string messages = Messages();
            const std::string text = GetStr1(c.message);
            EXPECT_NE(messages.find(text.substr(0, text.find('%'))), std::string::npos) << messages;
            if (c.dropConsumers) {
                EXPECT_EQ("", Text(Node(3), "QMAX")) << "nothing changed";
            }
            mNetz->CloseNetwork();
        }
    }
}

// The inflow column is not held as single floats: the assertion names it
// and no calculation runs.
TEST_F(MaxFlow, InflowColumnNotHeldAsFloatsStopsBeforeAnyCalculation)
{
    OpenSample({"--limit", "K3=2.5"});
    ASSERT_FALSE(HasFatalFailure());
    CKyxDbObj* db = mNetz->Obj(KNOMNGR)->DB();
    CFldRef zufluss("ZUFLUSS", 0);
    ASSERT_GT(db->CheckFldRef(zufluss), 0);
    OneObjFld* desc = db->FldDescOfRef(zufluss);
    const uint8_t kept = desc->CacheTyp;
    desc->CacheTyp = TYPDOUBLE;
    DetermineMaxFlowAll();
    desc->CacheTyp = kept;
    EXPECT_NE(TraceText().find("FldDesc(KNOFLDZUFLUSS)->CacheTyp == TYPFLOAT"), std::string::npos);
    EXPECT_EQ(0.0, Num(Node(3), "PRECH")) << "no calculation";
    EXPECT_EQ(nullptr, SetCalcCallback(nullptr));
}

// A calculation that failed, or left a value range, counts as a broken
// limit.
TEST_F(MaxFlow, FailedCalculationCountsAsLimitViolation)
{
    struct Case {
        int failed;
        int rangeLeft;
        bool violated;
    };
    for (const Case& c : {Case{0, 0, false}, Case{1, 0, true}, Case{0, 1, true}}) {
        SetCalcFailed(c.failed);
        gCalcLimitFlag = c.rangeLeft;
        EXPECT_EQ(c.violated, MaxFlowLimitViolated()) << c.failed << c.rangeLeft;
    }
    SetCalcFailed(0);
    gCalcLimitFlag = 0;
}

// The search for a node below its limit outside a fire-flow run (whatever
// an earlier fire-flow run left in its node counts): every solver node is
// a network node; K3 counts only below its 2.5 bar, K5 and K7 drawing
// without a limit never count, the feed K1 draws nothing.
TEST_F(MaxFlow, NodesWithoutALimitAreNeverBelowIt)
{
    OpenSample({"--limit", "K3=2.5"});
    ASSERT_FALSE(HasFatalFailure());
    gFireFlowData.Orgkmax = 2;
    struct Case {
        float p3;
        bool found;
    };
    for (const Case& c : {Case{2.4f, true}, Case{2.5f, false}, Case{3.0f, false}}) {
        WorkRecord w(7, 7);
        w.qe = {90, 0, -40, 0, -30, 0, -20};
        w.p = {4, 3.5f, c.p3, 3, 0.1f, 3, 0.05f};
        w.Bind();
        float pmin = 0, pminSub = 0;
        int32_t node = -1, nodeSub = -1;
        EXPECT_EQ(c.found, FindMinPressNode(w.cd, pmin, node, 1, pminSub, nodeSub, 1)) << c.p3;
        if (c.found) {
            EXPECT_EQ(2, node);
            EXPECT_EQ(c.p3, pmin);
        }
    }
    gFireFlowData.Reset();
}

// A pressure tolerance above the first bisection step ends the search at
// once: K5's draw is not converged (QMAXERR), after one step.
TEST_F(MaxFlow, ToleranceAboveTheFirstStepEndsTheSearchUnconverged)
{
    OpenSample({"--limit", "K3=2.5", "--param", "TOLP=5000"});
    ASSERT_FALSE(HasFatalFailure());
    DetermineMaxFlowPerNode();
    EXPECT_EQ(1, Logical(Node(5), "QMAXERR"));
    const std::string log = Protocol();
    const size_t head = log.find("Knoten 5 (K5)");
    ASSERT_NE(head, std::string::npos) << log;
    char steps[64];
    std::snprintf(steps, sizeof steps, GetStr1(3794), 1);
    EXPECT_NE(log.find(steps, head), std::string::npos) << log;
    EXPECT_NE(log.find(GetStr1(3796), head), std::string::npos) << log;
}

} // namespace
