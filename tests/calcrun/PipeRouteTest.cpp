// The pipe routes over real networks, read back with python3-dbfread: the
// walk's numbering by length, the minimum and maximum length, the end of
// a walk at junctions and foreign links, and the uniform diameter's flow
// classes, its calculation with one diameter and what it restores. The
// route lengths are summed again by python3 from the stored table, and the
// walked routes are checked with python3-networkx to be simple paths.
#include "tests/calcrun/PipeToolsFixture.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/PipeRoute.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "platform/kit/DlgControls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

CFldRef sFluss("FLUSS");

class PipeRouteTest : public PipeToolsFixture {
protected:
    void SetUp() override
    {
        PipeToolsFixture::SetUp();
        mPipeExtraFields = "; TRASSE N(8,0); ZETA N(8,3); WDZAHL N(8,3)";
        mPipeExtraValues = ", 7, 0.5, 0.25";
        gOptnTool.TraMinLen = 1;
        gOptnTool.TraMaxLen = 0;
        gOptnTool.TraDontStopAtJunctions = 1;
        gOptnTool.TraUseDeadEnds = 1;
        gOptnTool.TraUseVens = 1;
        gOptnTool.TraMaxDMDiff = 5;
        gOptnTool.TraNoUniDiamDisjunkt = 1;
        gOptnTool.TraNoUseFldOptDia = 0;
        mSavedBounds = gTrassenFlussGrenzen;
        mBounds = std::make_unique<CFloatValsList>("bounds");
        gTrassenFlussGrenzen = mBounds.get();
    }
    void TearDown() override
    {
        gTrassenFlussGrenzen = mSavedBounds;
        PipeToolsFixture::TearDown();
    }

    void SetBounds(const std::vector<double>& bounds)
    {
        for (double b : bounds)
            ASSERT_EQ(0, mBounds->AppendData(&b, 1));
    }

    // Nodes N1 .. Nn along a line, 100 apart.
    static std::vector<ToolNode> Line(int n)
    {
        std::vector<ToolNode> nodes;
        for (int i = 1; i <= n; ++i)
            nodes.emplace_back("N" + std::to_string(i), 100.0 * i, 0);
        return nodes;
    }

    // TRASSE of every pipe as stored.
    std::vector<std::string> Routes()
    {
        std::vector<std::string> out;
        for (const ToolRow& row : ReadRaw("STEST.DBF"))
            out.push_back(row.at("TRASSE"));
        return out;
    }

    // The summed RORL of each route number, by python3 from the table.
    std::map<int, double> RouteLengths()
    {
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        static const char* const kScript = R"(
import sys
from dbfread import DBF
sums = {}
for r in DBF(sys.argv[1]):
    sums[int(r['TRASSE'])] = sums.get(int(r['TRASSE']), 0.0) + float(r['RORL'])
for k in sorted(sums):
    print(k, sums[k])
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / "STEST.DBF").string()}, out))
            << out;
        std::map<int, double> sums;
        std::istringstream in(out);
        int k = 0;
        double len = 0;
        while (in >> k >> len)
            sums[k] = len;
        return sums;
    }

    // The routes whose pipes do not form one simple path (python3-networkx
    // over the stored node numbers), as text; empty when all do.
    std::string BrokenRoutes()
    {
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        static const char* const kScript = R"(
import sys
import networkx as nx
from dbfread import DBF
routes = {}
for r in DBF(sys.argv[1]):
    if int(r['TRASSE']) != 0:
        routes.setdefault(int(r['TRASSE']), nx.MultiGraph()).add_edge(int(r['ANFNR']), int(r['ENDNR']))
for k, g in sorted(routes.items()):
    path = nx.is_connected(g) and max(d for _, d in g.degree()) <= 2 and g.number_of_edges() == g.number_of_nodes() - 1
    if not path:
        print('route', k, 'is no simple path')
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / "STEST.DBF").string()}, out))
            << out;
        return out;
    }

    void SetFlow(int pipe, double q)
    {
        auto* p = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(LEIMNGR)->GetObj(pipe));
        ASSERT_NE(nullptr, p);
        (void)p->SetDouble(sFluss, q);
        ASSERT_EQ(0, p->FlushRec());
    }

    std::string NewTrace(size_t from) const { return TraceText().substr(from); }

    CFloatValsList* mSavedBounds = nullptr;
    std::unique_ptr<CFloatValsList> mBounds;
};

TEST_F(PipeRouteTest, ANetworkWithoutPipesReportsNoRoutes)
{
    WriteAndOpen(Line(2), {});
    ASSERT_FALSE(HasFatalFailure());
    const size_t from = TraceText().size();
    EXPECT_EQ(0, PipeWalk());
    EXPECT_NE(std::string::npos, NewTrace(from).find("0 Trassen nummeriert (ab 1), die l\xe4ngste ist 0.0 m lang."))
        << NewTrace(from);
}

// Two separate lines: the minimum length counts a route of exactly that
// length and leaves the shorter one at 0; equal lengths are numbered in
// the order found.
TEST_F(PipeRouteTest, TheMinimumLengthAndEqualLengthsDecideTheNumbers)
{
    struct Case {
        const char* what;
        float minLen;
        std::vector<std::string> routes;
        std::map<int, double> lengths;
    };
    const Case cases[] = {
        {"all counted, equal ones in the order found", 299, {"2", "2", "3", "3", "1"},
         {{1, 299}, {2, 300}, {3, 300}}},
        {"exactly the minimum counts", 300, {"1", "1", "2", "2", "0"}, {{0, 299}, {1, 300}, {2, 300}}},
        {"all too short", 301, {"0", "0", "0", "0", "0"}, {{0, 899}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gOptnTool.TraMinLen = c.minLen;
        WriteAndOpen(Line(8), {{1, 2, 100}, {2, 3, 200}, {4, 5, 150}, {5, 6, 150}, {7, 8, 299}});
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(0, PipeWalk());
        EXPECT_EQ(c.routes, Routes());
        EXPECT_EQ(c.lengths, RouteLengths());
    }
}

// 120 pipes of 1 km in a line: no limit keeps one route; 50 km cut it
// from the far end into 50, 50 and 20 km, numbered by length with the
// two equal ones in the order cut.
TEST_F(PipeRouteTest, TheMaximumLengthCutsLongRoutes)
{
    std::vector<ToolPipe> pipes;
    for (int i = 1; i <= 120; ++i)
        pipes.emplace_back(i, i + 1, 1000);
    gOptnTool.TraMinLen = 5000;
    for (float maxLen : {0.0f, 50000.0f}) {
        SCOPED_TRACE(maxLen);
        gOptnTool.TraMaxLen = maxLen;
        WriteAndOpen(Line(121), pipes);
        ASSERT_FALSE(HasFatalFailure());
        const size_t from = TraceText().size();
        EXPECT_EQ(0, PipeWalk());
        const std::map<int, double> lengths = RouteLengths();
        if (maxLen == 0) {
            EXPECT_EQ((std::map<int, double>{{1, 120000}}), lengths);
            const std::string trace = NewTrace(from);
            EXPECT_NE(std::string::npos, trace.find("1 Trassen nummeriert (ab 1), die l\xe4ngste ist 120")) << trace;
            EXPECT_NE(std::string::npos, trace.find("000.0 m lang.")) << trace;
            continue;
        }
        EXPECT_EQ((std::map<int, double>{{1, 20000}, {2, 50000}, {3, 50000}}), lengths);
        const std::vector<std::string> routes = Routes();
        EXPECT_EQ("1", routes[0]);
        EXPECT_EQ("1", routes[19]);
        EXPECT_EQ("3", routes[20]);
        EXPECT_EQ("3", routes[69]);
        EXPECT_EQ("2", routes[70]);
        EXPECT_EQ("2", routes[119]);
        EXPECT_EQ("", BrokenRoutes());
    }
}

// A centre C with three arms of two pipes each: three similar arms end
// the walk at C; one thinner arm lets the walk run on along the similar
// one (only while diameters are compared); a single pipe on takes any
// diameter. No pipe is on two routes.
TEST_F(PipeRouteTest, JunctionsEndTheWalkUnlessOnePipeIsSimilar)
{
    const std::vector<ToolNode> nodes = {{"C", 0, 0},   {"A1", 100, 0}, {"A2", 200, 0}, {"B1", -100, 0},
                                         {"B2", -200, 0}, {"D1", 0, 100}, {"D2", 0, 200}};
    const auto star = [](double dmD) {
        return std::vector<ToolPipe>{{1, 2, 100, 150}, {2, 3, 100, 150}, {1, 4, 100, 150},
                                     {4, 5, 100, 150}, {1, 6, 100, dmD},  {6, 7, 100, dmD}};
    };
    struct Case {
        const char* what;
        double dmD;
        int dontStop;
        std::vector<std::string> routes;
    };
    const Case cases[] = {
        // The first walk stops at C; the second passes C once arm A is on
        // a route.
        {"three similar arms", 150, 1, {"1", "1", "2", "2", "2", "2"}},
        {"still similar at 5 %", 142.5, 1, {"1", "1", "2", "2", "2", "2"}},
        {"a thinner arm", 100, 1, {"2", "2", "2", "2", "1", "1"}},
        {"a thinner arm, diameters not compared", 100, 0, {"1", "1", "2", "2", "2", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gOptnTool.TraDontStopAtJunctions = c.dontStop;
        WriteAndOpen(nodes, star(c.dmD));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(0, PipeWalk());
        EXPECT_EQ(c.routes, Routes());
        EXPECT_EQ("", BrokenRoutes());
    }
    gOptnTool.TraMaxDMDiff = 1;
    WriteAndOpen(Line(3), {{1, 2, 100, 150}, {2, 3, 100, 50}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, PipeWalk());
    EXPECT_EQ((std::vector<std::string>{"1", "1"}), Routes());
}

// N1 - N2 = valve = N3 - N4: the walk passes the single valve; without
// the valve option it stops; a second valve or a pump at N3 stops it, a
// consumer at N3 does not.
TEST_F(PipeRouteTest, OtherLinksAtANodeEndTheWalk)
{
    constexpr const char* kLinkFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); ZOLVEXID C(24)";
    struct Case {
        const char* what;
        int useVens;
        std::vector<zlxtest::DbfSpec> extra;
        std::vector<std::string> routes;
    };
    const std::string valve = "('N2', 'N3', 2, 3, 'ZV1')";
    const std::string valve2 = "('N3', 'N5', 3, 5, 'ZV2')";
    const std::vector<Case> cases = {
        {"one valve", 1, {{"VTEST.DBF", kLinkFields, {valve}}}, {"1", "1"}},
        {"valves not passed", 0, {{"VTEST.DBF", kLinkFields, {valve}}}, {"1", "2"}},
        {"a consumer", 1, {{"VTEST.DBF", kLinkFields, {valve}}, {"ATEST.DBF", "KNAM C(20)", {"('N3',)"}}}, {"1", "1"}},
        {"a second valve", 1, {{"VTEST.DBF", kLinkFields, {valve, valve2}}}, {"1", "2"}},
        {"a pump", 1,
         {{"VTEST.DBF", kLinkFields, {valve}}, {"PTEST.DBF", kLinkFields, {"('N3', 'N5', 3, 5, 'ZP1')"}}},
         {"1", "2"}},
    };
    // Tables stay in the directory from case to case: the pump comes last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gOptnTool.TraUseVens = c.useVens;
        WriteAndOpen(Line(5), {{1, 2, 100}, {3, 4, 100}}, c.extra);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(0, PipeWalk());
        EXPECT_EQ(c.routes, Routes());
    }
}

// Flows 100, 50, 10 and 0 against the bounds 100 and 10: a flow equal to
// a bound is in that bound's class, no flow is on no route; with fixed
// diameters left out only the "?" pipe keeps a route.
TEST_F(PipeRouteTest, TheUniformDiameterClassesByFlowBounds)
{
    struct Case {
        const char* what;
        int noFixed;
        std::vector<std::string> routes;
    };
    const Case cases[] = {
        {"all pipes", 0, {"1", "2", "2", "0"}},
        {"fixed diameters left out", 1, {"2", "1", "0", "0"}},
    };
    SetBounds({10, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gOptnTool.TraNoUseFldOptDia = c.noFixed;
        WriteAndOpen(Line(5), {{1, 2, 100, 150, "?"}, {2, 3, 50, 150, "?"}, {3, 4, 100, 150}, {4, 5, 100, 150, "?"}});
        ASSERT_FALSE(HasFatalFailure());
        const std::vector<double> flows = {-100, 50, 10, 0};
        for (size_t i = 0; i < flows.size(); ++i)
            SetFlow(int(i + 1), flows[i]);
        EXPECT_EQ(0, UniformDiameter(0, 1));
        EXPECT_EQ(c.routes, Routes());
    }
}

// Marks an earlier walk left stay off pipes the uniform diameter leaves
// out, and a segment of length 0 is on no route: neither meets the
// renumbering's internal error.
TEST_F(PipeRouteTest, TheUniformDiameterStartsWithoutOldMarks)
{
    SetBounds({10});
    WriteAndOpen(Line(6), {{1, 2, 100}, {2, 3, 100}, {3, 4, 0}, {5, 6, 100}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, PipeWalk());
    SetFlow(1, 20);
    SetFlow(2, 20);
    SetFlow(3, 5);
    const size_t from = TraceText().size();
    EXPECT_EQ(0, UniformDiameter(0, 1));
    EXPECT_EQ(std::string::npos, NewTrace(from).find("myIntMap")) << NewTrace(from);
    CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
    EXPECT_EQ(0u, pipes->GetObj(3)->mState & ROUTEMARK);
    EXPECT_EQ(0u, pipes->GetObj(4)->mState & ROUTEMARK);
    EXPECT_EQ((std::vector<std::string>{"1", "1", "0", "0"}), Routes());
}

// From the feed S to A directly (100 m of 100 mm) and over M (twice 50 m
// of 300 mm): with one diameter both ways carry half the draw, and
// afterwards the diameters,
// roughness, loss coefficients and WDZAHL are the user's again while the
// flows stay. A pipe of length 0 makes the calculation fail: message
// 1954, the inputs restored, TRASSE untouched and OPTIDIA "N".
TEST_F(PipeRouteTest, TheUniformCalculationRestoresTheInputs)
{
    SetBounds({1});
    const std::vector<ToolNode> nodes = {{"S", 0, 0, 100, 0, 4}, {"A", 100, 0, 100, -40}, {"M", 50, 50, 100, 0}};
    const std::vector<ToolPipe> pipes = {{1, 2, 100, 100}, {1, 3, 50, 300}, {3, 2, 50, 300}};
    WriteAndOpen(nodes, pipes);
    ASSERT_FALSE(HasFatalFailure());
    const size_t before = TraceText().size();
    EXPECT_EQ(0, UniformDiameter(200, 0)) << NewTrace(before);
    std::vector<ToolRow> rows = ReadRaw("STEST.DBF");
    ASSERT_EQ(3u, rows.size());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(20.0, std::fabs(std::stod(rows[i].at("FLUSS"))), 0.01);
        EXPECT_EQ(i == 0 ? "100.0" : "300.0", rows[i].at("DM")) << i;
        EXPECT_EQ("0.100", rows[i].at("RAU"));
        EXPECT_EQ("0.500", rows[i].at("ZETA"));
        EXPECT_EQ("0.250", rows[i].at("WDZAHL"));
    }
    EXPECT_EQ("N", ReadRaw("GTEST.DBF").at(0).at("OPTIDIA"));

    WriteAndOpen(nodes, {{1, 2, 100, 100}, {1, 3, 50, 300}, {3, 2, 0, 300}});
    ASSERT_FALSE(HasFatalFailure());
    mNetz->GenData()->OPTIDIA = 'J';
    ASSERT_EQ(0, mNetz->WriteGenData());
    const size_t from = TraceText().size();
    EXPECT_EQ(-1, UniformDiameter(200, 0));
    EXPECT_NE(std::string::npos, NewTrace(from).find("Einheitsdurchmesser 200.0 mm ist fehlgeschlagen"))
        << NewTrace(from);
    rows = ReadRaw("STEST.DBF");
    ASSERT_EQ(3u, rows.size());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(i == 0 ? "100.0" : "300.0", rows[i].at("DM")) << i;
        EXPECT_EQ("0.100", rows[i].at("RAU"));
        EXPECT_EQ("0.500", rows[i].at("ZETA"));
        EXPECT_EQ("0.250", rows[i].at("WDZAHL"));
        EXPECT_EQ("7", rows[i].at("TRASSE"));
    }
    EXPECT_EQ("N", ReadRaw("GTEST.DBF").at(0).at("OPTIDIA"));
}

} // namespace

namespace {

// The dialog: it opens with the walk chosen, the largest diameter in 4001,
// the default flow bounds in an empty list and the walk's controls
// enabled; OK with the walk writes the routes and the tool log line, OK
// with "from the existing results" classes the stored flows.
TEST_F(PipeRouteTest, TheDialogShowsItsStateAndRunsTheChosenProcedure)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    // The application goes with the test, whichever way it ends.
    const struct AppGone {
        ~AppGone() { xvt_app_destroy(); }
    } appGone;
    WriteAndOpen(Line(3), {{1, 2, 100, 150}, {2, 3, 100, 250}});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.TraUseUniDiameter = 0;
    CTrassenDlog dlg;
    const auto enabled = [](WINDOW win, int id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(win, id)); };
    const size_t from = TraceText().size();
    const bool open = RunDialogAndClick(dlg, CTL_OK, [&](WINDOW win) {
        EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(win, CTrassenDlog::CTL_WALK)));
        EXPECT_DOUBLE_EQ(250.0, GetCtlDouble(xvt_win_get_ctl(win, CTrassenDlog::CTL_DIAMETER)));
        EXPECT_TRUE(enabled(win, 1651));
        EXPECT_TRUE(enabled(win, 1654));
        EXPECT_FALSE(enabled(win, CTrassenDlog::CTL_DIAMETER));
        EXPECT_FALSE(enabled(win, CTrassenDlog::CTL_FLOW_BOUNDS));
        EXPECT_TRUE(enabled(win, 1650));
    });
    EXPECT_FALSE(open) << NewTrace(from);
    std::vector<double> bounds;
    EXPECT_EQ((std::vector<double>{1, 10, 50, 100, 500, 1000, 5000, 10000}), mBounds->SortedValues(bounds));
    const std::vector<ToolRow> log = ReadRaw("LTEST.DBF");
    ASSERT_EQ(1u, log.size());
    EXPECT_NE(std::string::npos, log[0].at("TEXT").find("Pipewalk")) << log[0].at("TEXT");
    EXPECT_EQ((std::vector<std::string>{"1", "1"}), Routes());

    Open();
    SetFlow(1, 20000);
    SetFlow(2, 20);
    (void)RunDialogAndClick(dlg, CTL_OK, [&](WINDOW win) {
        EVENT click = MakeEvent(E_CONTROL);
        click.v.ctl.id = CTrassenDlog::CTL_UNIFORM_RESULTS;
        click.v.ctl.ci.win = xvt_win_get_ctl(win, click.v.ctl.id);
        xvt_win_dispatch_event(win, &click);
        EXPECT_FALSE(enabled(win, 1651));
        EXPECT_FALSE(enabled(win, CTrassenDlog::CTL_DIAMETER));
        EXPECT_TRUE(enabled(win, CTrassenDlog::CTL_FLOW_BOUNDS));
        EXPECT_TRUE(enabled(win, 1694));
    });
    EXPECT_EQ(2, gOptnTool.TraUseUniDiameter);
    EXPECT_EQ((std::vector<std::string>{"1", "2"}), Routes());
}

} // namespace
