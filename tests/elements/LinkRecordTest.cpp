// Links over real networks written by python3-dbf: both end nodes, the
// parallel number and the flow state read from the record, the report of
// invalid stored references, parallel counts against networkx, the node
// display class a link leaves room for, texts and dependencies, heights,
// slope, length and new-link defaults read back by python3-dbfread, and
// the regulator-status and consumption tests.
#include "tests/elements/ElementsFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/calcctl/ConsumptionRecords.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/edit/StrInputValues.h"
#include "SOURCE/elements/NodeRefCheck.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kNodeFieldsH = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); KNICK L; SYMBOL N(4,0); "
                                     "GEOH N(10,2); INVERT N(10,2)";

std::string Node(const std::string& name, double x, double y, double geoh = 0, double invert = 0, bool knick = false,
                 int symbol = 0)
{
    std::ostringstream s;
    s << "('" << name << "', " << x << ", " << y << ", " << (knick ? "True" : "False") << ", " << symbol << ", "
      << geoh << ", " << invert << ")";
    return s.str();
}

class LinkRecordTest : public ElementsFixture {
protected:
    void TearDown() override
    {
        kit::SetQuestionPresenter(nullptr);
        kit::SetUnattended(true);
        kit::ClearScriptedAnswers();
        gKnoConList.ClearConList();
        gStrInputValues = StrInputValues{};
        gBulkUpdate = 0;
        ResetRefErrorCount();
        ElementsFixture::TearDown();
    }

    // Opens TEST with these nodes (kNodeFieldsH) and links; pipeFields
    // describes STEST.DBF.
    void Open(char medium, const std::vector<std::string>& nodes, const char* pipeFields,
              const std::vector<std::string>& pipes, std::vector<zlxtest::DbfSpec> extra = {})
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {std::string("('") + medium + "', True)"}},
            {"KTEST.DBF", kNodeFieldsH, nodes},
            {"STEST.DBF", pipeFields, pipes},
        };
        for (auto& t : extra)
            tables.push_back(std::move(t));
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    }

    CStrObj* Link(uint16_t mngr, int n) { return dynamic_cast<CStrObj*>(mNetz->Obj(mngr)->GetObj(n)); }
    CStrObj* Pipe(int n) { return Link(LEIMNGR, n); }

    // The values of one column of a closed table, one per record, as
    // python3-dbfread gives them (repr).
    std::vector<std::string> Column(const std::string& file, const std::string& column)
    {
        return zlxtest::DbfColumnRepr(mDir / file, column);
    }

    static int Count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
            ++n;
        return n;
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
};

TEST_F(LinkRecordTest, ReadsEndsParallelNumberAndFlowState)
{
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0), Node("K3", 0, 100)},
         "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); FLUSS N(12,4)",
         {"('K1', 'K2', 1, 2, 70, 0.005)", "('K1', 'K2', 1, 2, 1, -3)", "('K2', 'K3', 2, 3, 0, 0.5)",
          "('K9', 'K3', 99, 3, 0, 0)"});
    ASSERT_EQ(mNetz->Obj(LEIMNGR)->Count(), 4);
    mNetz->Data()->mMinArrowFlow = 0.01;
    struct Case {
        int pipe;
        int start, end, parallel, flow;
        bool unresolved;
    };
    const Case cases[] = {
        {1, 1, 2, 6, 0, false},
        {2, 1, 2, 1, 2, false},
        {3, 2, 3, 0, 1, false},
        {4, 0, 3, 0, 0, true},
    };
    for (const Case& c : cases) {
        CStrObj* link = Pipe(c.pipe);
        ASSERT_NE(link, nullptr);
        link->ReadFromDB(link->DB());
        EXPECT_EQ(link->mStart.mKnoNo, c.start) << c.pipe;
        EXPECT_EQ(link->mEnd.mKnoNo, c.end) << c.pipe;
        EXPECT_EQ(link->ParallelNo(), c.parallel) << c.pipe;
        EXPECT_EQ(link->FlowState(), c.flow) << c.pipe;
        EXPECT_EQ((link->mState & OBJSTATE_LINKUNRESOLVED) != 0, c.unresolved) << c.pipe;
    }
    // Only bits 0-1 carry the flow state.
    CStrObj* link = Pipe(2);
    link->SetFlowState(0.0);
    EXPECT_EQ(link->FlowState(), 0);
    EXPECT_EQ(link->ParallelNo(), 1);
}

TEST_F(LinkRecordTest, PowerFlowDecidesInElectricNetworks)
{
    Open('E', {Node("K1", 0, 0), Node("K2", 100, 0)},
         "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); FLUSS N(12,4); P12 N(12,4)",
         {"('K1', 'K2', 1, 2, 5, -2)", "('K1', 'K2', 1, 2, -5, 0)"});
    mNetz->Data()->mMinArrowFlow = 0.01;
    Pipe(1)->ReadFromDB(Pipe(1)->DB());
    Pipe(2)->ReadFromDB(Pipe(2)->DB());
    EXPECT_EQ(Pipe(1)->FlowState(), 2);
    EXPECT_EQ(Pipe(2)->FlowState(), 0);
}

// Reports of invalid references: the 500th says that no more follow, the
// 501st says nothing; a manager reading its table starts the count again;
// bulk mode resets silently; valid numbers pass unchanged.
TEST_F(LinkRecordTest, InvalidReferencesAreReportedAtMostFiveHundredTimes)
{
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0)}, "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)",
         {"('K1', 'K2', 1, 2)"});
    CKyxObjArr* knos = mNetz->Obj(KNOMNGR);
    ResetRefErrorCount();
    int32_t ref = 2;
    EXPECT_EQ(ValidateObjRef(LEIMNGR, 1, &ref, knos), 0);
    EXPECT_EQ(ref, 2);
    EXPECT_EQ(RefErrorCount(), 0);

    gBulkUpdate = 1;
    ref = 7;
    EXPECT_EQ(ValidateObjRef(LEIMNGR, 1, &ref, knos), 0);
    EXPECT_EQ(ref, 0);
    EXPECT_EQ(RefErrorCount(), 0);
    gBulkUpdate = 0;

    const std::string before = Trace();
    for (int i = 1; i <= 501; ++i) {
        ref = i == 1 ? -4 : 1000 + i;
        ASSERT_EQ(ValidateObjRef(LEIMNGR, 1, &ref, knos), -1) << i;
        ASSERT_EQ(ref, 0) << i;
    }
    const std::string trace = Trace().substr(before.size());
    // The trace holds code page 1252: the umlauts are left out of the
    // searched texts.
    EXPECT_EQ(Count(trace, "und wurde auf 0 gesetzt.\n"), 499);
    EXPECT_EQ(Count(trace, "Verweise werden nicht mehr gemeldet."), 1);
    EXPECT_NE(trace.find("Nr. -4 ist ung"), std::string::npos);
    EXPECT_NE(trace.find("Nr. 1500 ist ung"), std::string::npos);
    EXPECT_EQ(trace.find("Nr. 1501 "), std::string::npos);
    EXPECT_EQ(RefErrorCount(), 501);

    // Reading a table starts the count again.
    ASSERT_EQ(mNetz->Obj(LEIMNGR)->ReadFromDB(nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(RefErrorCount(), 0);
}

// At the screen the report is a question with text 3764 appended; "do not
// warn again" stops it for the network; unattended runs only log.
TEST_F(LinkRecordTest, InvalidReferenceIsAskedUntilTheUserStopsIt)
{
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0)}, "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)",
         {"('K1', 'K2', 1, 2)"});
    CKyxObjArr* knos = mNetz->Obj(KNOMNGR);
    gBatchMode = 0;
    gUnattendedRun = 0;
    kit::SetUnattended(true);
    kit::ClearScriptedAnswers();
    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(2);
    for (int i = 0; i < 3; ++i) {
        int32_t ref = 9;
        EXPECT_EQ(ValidateObjRef(LEIMNGR, 1, &ref, knos), -1);
        EXPECT_EQ(ref, 0);
        EXPECT_EQ(mNetz->Data()->mRefQuestionOff.load(), i >= 1 ? 1 : 0) << i;
    }
    const auto asked = kit::TakeQuestionLog();
    ASSERT_EQ(asked.size(), 2u);
    for (const std::string& line : asked) {
        EXPECT_NE(line.find("Bei weiteren Fehlern nachfragen?"), std::string::npos) << line;
        EXPECT_NE(line.find("PIPE 1: Der Verweis auf Knoten Nr. 9 "), std::string::npos) << line;
        EXPECT_NE(line.find("[OK|&Nicht mehr warnen]"), std::string::npos) << line;
    }
    // The question belongs to the network: opening it again asks again.
    mNetz->Data()->ClearOpenState();
    EXPECT_EQ(mNetz->Data()->mRefQuestionOff.load(), 0);
    gUnattendedRun = 1;
    int32_t ref = 9;
    EXPECT_EQ(ValidateObjRef(LEIMNGR, 1, &ref, knos), -1);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    gUnattendedRun = 0;
}

// Parallel counts on a generated network of pipes, valves and pumps agree
// with networkx's edge multiplicities, with and without the global node
// connection list; the kind flags name what was found.
TEST_F(LinkRecordTest, ParallelCountsAgreeWithNetworkx)
{
    const int nodes = 6;
    std::vector<std::string> nodeRows;
    for (int i = 1; i <= nodes; ++i)
        nodeRows.push_back(Node("K" + std::to_string(i), 10.0 * i, 5.0 * (i % 3)));
    // A fixed pseudo-random multigraph: 30 pipes, 6 valves, 4 pumps.
    std::vector<std::pair<int, int>> edges;
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % 6) + 1;
    };
    std::vector<std::string> pipes;
    std::vector<std::string> valves;
    std::vector<std::string> pumps;
    for (int i = 0; i < 40; ++i) {
        int a = next();
        int b = next();
        if (a == b)
            b = a % nodes + 1;
        edges.emplace_back(a, b);
        const std::string row = "('K" + std::to_string(a) + "', 'K" + std::to_string(b) + "', " + std::to_string(a) +
                                ", " + std::to_string(b) + ", 0)";
        (i < 30 ? pipes : i < 36 ? valves : pumps).push_back(row);
    }
    const char* fields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0)";
    Open('W', nodeRows, fields, pipes, {{"VTEST.DBF", fields, valves}, {"PTEST.DBF", fields, pumps}});
    ASSERT_EQ(mNetz->Obj(VENMNGR)->Count(), 6);
    ASSERT_EQ(mNetz->Obj(PUMMNGR)->Count(), 4);

    std::string args;
    for (auto [a, b] : edges)
        args += std::to_string(a) + "," + std::to_string(b) + " ";
    const char* script = R"(
import sys, networkx as nx
edges = [tuple(map(int, e.split(','))) for e in sys.argv[1].split()]
g = nx.MultiGraph()
g.add_edges_from(edges)
print(' '.join(str(g.number_of_edges(a, b) - 1) for a, b in edges))
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, args}, out)) << out;
    std::vector<int> expected;
    std::istringstream in(out);
    for (int v; in >> v;)
        expected.push_back(v);
    ASSERT_EQ(expected.size(), edges.size());

    std::vector<CStrObj*> links;
    for (int i = 1; i <= 30; ++i)
        links.push_back(Pipe(i));
    for (int i = 1; i <= 6; ++i)
        links.push_back(Link(VENMNGR, i));
    for (int i = 1; i <= 4; ++i)
        links.push_back(Link(PUMMNGR, i));
    for (int withList : {0, 1}) {
        gKnoConList.ClearConList();
        if (withList) {
            ASSERT_EQ(gKnoConList.BuildConList(KNOMNGR, LEIMNGR), 0);
        }
        for (size_t i = 0; i < links.size(); ++i) {
            int pipe = 0, valve = 0, pump = 0, regulator = 0, inOwn = 0;
            const int n = links[i]->CountParallel(0, &pipe, &valve, &pump, &regulator, links[i]->MngrIndex(), &inOwn);
            EXPECT_EQ(n, expected[i]) << "link " << i << " list " << withList;
            EXPECT_EQ(regulator, 0);
            EXPECT_LE(inOwn, n);
            EXPECT_EQ(pipe + valve + pump > 0, n > 0) << i;
        }
    }
}

// Renumbering: of three pipes numbered 0, 1, 2 between the same nodes the
// middle one goes and counts the others with renumbering; the last pipe
// becomes 1 in memory and in its record, a regulator keeps its number, and
// RecalcParallel makes a link the last of its group.
TEST_F(LinkRecordTest, RenumberingTouchesOnlyPipesValvesAndPumps)
{
    const char* fields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0)";
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0)}, fields,
         {"('K1', 'K2', 1, 2, 0)", "('K1', 'K2', 1, 2, 1)", "('K2', 'K1', 2, 1, 2)"},
         {{"RTEST.DBF", fields, {"('K1', 'K2', 1, 2, 3)"}}});
    ASSERT_EQ(Link(REGMNGR, 1)->ParallelNo(), 3);
    Pipe(2)->SetDeleted(1);
    int pipe = 0, valve = 0, pump = 0, regulator = 0;
    EXPECT_EQ(Pipe(2)->CountParallel(1, &pipe, &valve, &pump, &regulator, 0, nullptr), 3);
    EXPECT_EQ(Pipe(1)->ParallelNo(), 0);
    EXPECT_EQ(pipe, 1);
    EXPECT_EQ(regulator, 1);
    EXPECT_EQ(valve + pump, 0);
    EXPECT_EQ(Pipe(3)->ParallelNo(), 1);
    EXPECT_EQ(Link(REGMNGR, 1)->ParallelNo(), 3);

    // The first pipe goes to the end of its group; the other pipe moves up.
    Pipe(1)->RecalcParallel();
    EXPECT_EQ(Pipe(1)->ParallelNo(), 2);
    EXPECT_EQ(Pipe(3)->ParallelNo(), 0);
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("STEST.DBF", "PARALLEL"), (std::vector<std::string>{"2", "1", "0"}));
    EXPECT_EQ(Column("RTEST.DBF", "PARALLEL"), (std::vector<std::string>{"3"}));
}

// The node display class a link leaves room for (view sizes: standard
// box 20 x 10, data box 40 x 30, mini node 4, arrow 4), and the lowering
// of its end nodes that spares bend nodes and symbol code 8.
TEST_F(LinkRecordTest, NodeDisplayClassFollowsTheLinksExtent)
{
    const char* fields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)";
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0), Node("K3", 0, 100, 0, 0, true), Node("K4", 50, 50, 0, 0, false, 8)},
         fields, {"('K1', 'K2', 1, 2)", "('K3', 'K4', 3, 4)"});
    SetView();
    struct Case {
        double dx, dy;
        int fach, mini, expected;
    };
    const Case cases[] = {
        {50, 0, 1, 1, 5}, {0, 35, 1, 1, 5}, {44, 0, 1, 1, 3}, {0, 20, 1, 1, 3}, {10, 0, 1, 1, 2},
        {4, 4, 1, 1, 0},  {50, 0, 0, 1, 3}, {10, 0, 1, 0, 0}, {-60, -3, 1, 1, 5},
    };
    CStrObj* link = Pipe(1);
    for (const Case& c : cases) {
        gOptnGraf.FachData = c.fach;
        gOptnGraf.MiniKno = c.mini;
        Place(1, 200, 200);
        Place(2, 200 + c.dx, 200 + c.dy);
        EXPECT_EQ(link->NodeDisplayClass(), c.expected) << c.dx << "," << c.dy << " fach " << c.fach;
    }

    gOptnGraf.FachData = 1;
    gOptnGraf.MiniKno = 1;
    ASSERT_EQ(Kno(3)->IsSpecial(), 1);
    ASSERT_EQ(Kno(4)->SymbolCode(), 8);
    for (int n = 1; n <= 4; ++n)
        Kno(n)->SetDisplayClass(5);
    Place(1, 0, 0);
    Place(2, 10, 0);
    EXPECT_EQ(link->UpdateNodeClasses(), 1);
    EXPECT_EQ(Kno(1)->DisplayClass(), 2);
    EXPECT_EQ(Kno(2)->DisplayClass(), 2);
    // Nothing to lower once the nodes are small enough.
    EXPECT_EQ(link->UpdateNodeClasses(), 0);

    Place(3, 0, 0);
    Place(4, 2, 0);
    EXPECT_EQ(Pipe(2)->UpdateNodeClasses(), 1);
    EXPECT_EQ(Kno(3)->DisplayClass(), 5);
    EXPECT_EQ(Kno(4)->DisplayClass(), 5);
}

// The link's text names both ends (an open end as <text 714>); DependsOn
// looks no deeper than 12 levels (a pipe counts itself as one of them).
TEST_F(LinkRecordTest, TextAndDependencies)
{
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0)}, "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)",
         {"('K1', 'K2', 1, 2)"});
    CStrObj* link = Pipe(1);
    char text[256];
    EXPECT_STREQ(link->ExtraText(text), "von \"K1\" nach \"K2\"");
    EXPECT_EQ(link->DependsOn(Kno(2), 11), 1);
    EXPECT_EQ(link->DependsOn(Kno(2), 12), 0);
    EXPECT_EQ(link->IsChildOf(Kno(1)), 1);
    EXPECT_EQ(link->Selected(), 0);
    Kno(2)->SetSelected(1);
    EXPECT_EQ(link->Selected(), 1);
    Kno(2)->SetSelected(0);

    ASSERT_EQ(link->mStart.SetKno(nullptr), 0);
    EXPECT_STREQ(link->ExtraText(text), "von <kein Knoten> nach \"K2\"");
    EXPECT_EQ(link->DependsOn(Kno(1), 0), 0);
    EXPECT_EQ(link->GetHeights(nullptr, nullptr), -1);
}

// Heights, slope and length of pipes, read back by dbfread: RAISE is the
// slope over RORL in per mille, a non-zero INVERT replaces a node's
// height, a node of height 0 gives slope 0 and no height part, and a pipe
// of length 0 keeps its RAISE.
TEST_F(LinkRecordTest, PipeLengthAndSlopeReadBack)
{
    Open('W',
         {Node("K1", 0, 0, 10), Node("K2", 300, 400, 20), Node("K3", 0, 100, 30, 15), Node("K4", 100, 0, 0),
          Node("K5", 0, 0, 10)},
         "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); RORL N(14,4); RAISE N(12,4)",
         {"('K1', 'K2', 1, 2, 0, 0)", "('K1', 'K3', 1, 3, 0, 0)", "('K1', 'K4', 1, 4, 0, 0)",
          "('K1', 'K5', 1, 5, 0, 7.5)"});
    EXPECT_EQ(HasConsumptionRecords(), 0);
    std::vector<double> flat;
    for (int n = 1; n <= 4; ++n) {
        flat.push_back(Pipe(n)->Length(1, 1));
        Pipe(n)->UpdateLength();
    }
    EXPECT_NEAR(Pipe(1)->Slope(flat[0]), 10.0 / flat[0] * 1000.0, 1e-9);
    EXPECT_EQ(Pipe(1)->Slope(0), 0.0);
    double a = 0, b = 0;
    ASSERT_EQ(Pipe(2)->GetHeights(&a, &b), 0);
    EXPECT_EQ(a, 10.0);
    EXPECT_EQ(b, 15.0);
    mNetz->CloseNetwork();

    const auto rorl = Column("STEST.DBF", "RORL");
    const auto raise = Column("STEST.DBF", "RAISE");
    ASSERT_EQ(rorl.size(), 4u);
    ASSERT_EQ(raise.size(), 4u);
    const double l1 = std::sqrt(flat[0] * flat[0] + 100.0);
    const double l2 = std::sqrt(flat[1] * flat[1] + 25.0);
    EXPECT_GT(flat[0], 0.0);
    EXPECT_NEAR(std::stod(rorl[0]), l1, 1e-4);
    EXPECT_NEAR(std::stod(raise[0]), 10.0 / l1 * 1000.0, 1e-3);
    EXPECT_NEAR(std::stod(rorl[1]), l2, 1e-4);
    EXPECT_NEAR(std::stod(raise[1]), 5.0 / l2 * 1000.0, 1e-3);
    EXPECT_NEAR(std::stod(rorl[2]), flat[2], 1e-4);
    EXPECT_EQ(std::stod(raise[2]), 0.0);
    EXPECT_EQ(std::stod(rorl[3]), 0.0);
    EXPECT_EQ(std::stod(raise[3]), 7.5);
}

// A new link record takes the link input values where the columns exist
// (RAUNOMI only for pipes, UNKNOWHEAT only for heat generators); the
// regulator status and the consumption data are tested.
TEST_F(LinkRecordTest, NewLinkDefaultsStatusAndConsumption)
{
    const char* ends = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)";
    const std::string pipeFields = std::string(ends) +
                                   "; SWITCH1 C(2); SWITCH2 C(2); DM N(8,1); RAU N(8,3); RAUNOMI N(8,3); "
                                   "NETZNR C(10); PARALLEL N(4,0); RORL N(12,3)";
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0)}, pipeFields.c_str(),
         {"('K1', 'K2', 1, 2, '', '', 0, 0, 0, '', 0, 0)"},
         {{"WTEST.GEN", std::string(ends) + "; RAU N(8,3); RAUNOMI N(8,3); UNKNOWHEAT L",
           {"('K1', 'K2', 1, 2, 0, 0, False)"}},
          {"RTEST.DBF", std::string(ends) + "; RSTATUS C(4)",
           {"('K1', 'K2', 1, 2, '  Q1')", "('K1', 'K2', 1, 2, 'X')", "('K1', 'K2', 1, 2, '')"}},
          {"ATEST.DBF", "KNAM C(20)", {"('K1',)"}}});
    ASSERT_EQ(mNetz->Obj(50)->Count(), 1);
    gStrInputValues = StrInputValues{"J", "150.5", "0.1", "N7"};
    Pipe(1)->SetParallelNo(3);
    EXPECT_EQ(Pipe(1)->WriteNewDefaults(), 0);
    EXPECT_EQ(Link(50, 1)->WriteNewDefaults(), 0);
    EXPECT_EQ(Link(REGMNGR, 1)->HasRStatusQ(), 1);
    EXPECT_EQ(Link(REGMNGR, 2)->HasRStatusQ(), 0);
    EXPECT_EQ(Link(REGMNGR, 3)->HasRStatusQ(), 0);
    EXPECT_EQ(Pipe(1)->HasRStatusQ(), 0);
    EXPECT_EQ(HasConsumptionRecords(), 1);
    mNetz->CloseNetwork();

    const std::pair<const char*, const char*> pipe[] = {
        {"SWITCH1", "'J'"}, {"SWITCH2", "'J'"}, {"DM", "150.5"}, {"RAU", "0.1"},
        {"RAUNOMI", "0.1"}, {"NETZNR", "'N7'"}, {"PARALLEL", "3"},
    };
    for (auto [column, value] : pipe)
        EXPECT_EQ(Column("STEST.DBF", column), std::vector<std::string>{value}) << column;
    EXPECT_GT(std::stod(Column("STEST.DBF", "RORL").at(0)), 0.0);
    EXPECT_EQ(Column("WTEST.GEN", "UNKNOWHEAT"), std::vector<std::string>{"True"});
    EXPECT_EQ(Column("WTEST.GEN", "RAU"), std::vector<std::string>{"0.1"});
    EXPECT_EQ(Column("WTEST.GEN", "RAUNOMI"), std::vector<std::string>{"0.0"});
}

// Pasting: the copied record binds its ends through the paste map (the
// clipboard's node 1 became node 3) and takes the next parallel number,
// written to PARALLEL.
TEST_F(LinkRecordTest, PastedLinkBindsItsEndsThroughThePasteMap)
{
    const char* fields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0)";
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0), Node("K3", 0, 50)}, fields,
         {"('K1', 'K2', 1, 2, 0)", "('K3', 'K2', 3, 2, 0)", "('K2', 'K3', 2, 3, 0)"});
    std::vector<char> image(4096);
    ASSERT_EQ(Pipe(1)->SaveToBuffer(image.data(), unsigned(image.size())), 0);
    NotePasteArrNo(mNetz->Obj(KNOMNGR), 1, 3);
    NotePasteArrNo(mNetz->Obj(KNOMNGR), 2, 2);
    CStrObj* pasted = Pipe(3);
    ASSERT_EQ(pasted->LoadFromBuffer(image.data(), unsigned(image.size())), 0);
    ClearPasteArrNos();
    EXPECT_EQ(pasted->mStart.mKnoNo, 3);
    EXPECT_EQ(pasted->mEnd.mKnoNo, 2);
    // Pipe 2 joins the same nodes: the pasted pipe is the second.
    EXPECT_EQ(pasted->ParallelNo(), 1);
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("STEST.DBF", "ANFNR"), (std::vector<std::string>{"1", "3", "3"}));
    EXPECT_EQ(Column("STEST.DBF", "ANFNAM"), (std::vector<std::string>{"'K1'", "'K3'", "'K3'"}));
    EXPECT_EQ(Column("STEST.DBF", "PARALLEL"), (std::vector<std::string>{"0", "0", "1"}));
}

// A record that cannot be written makes the defaults fail.
TEST_F(LinkRecordTest, DefaultsThatCannotBeWrittenFail)
{
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0)},
         "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); DM N(8,1); NETZNR C(10)",
         {"('K1', 'K2', 1, 2, 0, '')"});
    gStrInputValues = StrInputValues{"", "80", "", "N1"};
    {
        zlxtest::FileSizeLimit limit(1);
        EXPECT_EQ(Pipe(1)->WriteNewDefaults(), -1);
    }
}

// A large table read in slices, each through its own copy of the table:
// the invalid reference of one record is asked about on the interface
// thread, the reading goes on over the following records, and the link
// stays open at that end.
TEST_F(LinkRecordTest, ReaderThreadsAskOnTheInterfaceThread)
{
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0)}, "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0)",
         {"('K1', 'K2', 1, 2)", "('K1', 'K2', 99, 2)", "('K1', 'K2', 1, 2)"});
    const char* argv[] = {"zolvex32", "/ThreadsPerFile=2"};
    gCmndLine = std::make_unique<CCmdLineInfo>();
    gCmndLine->ParseArgs(2, argv);
    gBatchMode = 0;
    gUnattendedRun = 0;
    kit::SetUnattended(false);
    std::mutex asked;
    std::vector<std::pair<std::string, bool>> questions;
    kit::SetQuestionPresenter([&](std::string_view text, std::span<const std::string_view>) {
        std::lock_guard lock(asked);
        questions.emplace_back(std::string(text), IsApplThread() != 0);
        return 0;
    });
    CKyxObjArr& pipes = *mNetz->Obj(LEIMNGR);
    // A large table: 3 records in the file, the rest beyond it.
    ASSERT_NE(pipes.AddObjects(100001 - pipes.Count()), nullptr);
    EXPECT_EQ(0, pipes.ReadFromDB(nullptr, nullptr, 0, 0));
    kit::SetQuestionPresenter(nullptr);
    gCmndLine.reset();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].second);
    EXPECT_NE(questions[0].first.find("PIPE 2: Der Verweis auf Knoten Nr. 99 "), std::string::npos)
        << questions[0].first;
    EXPECT_EQ(Pipe(1)->mStart.mKnoNo, 1);
    EXPECT_EQ(Pipe(2)->mStart.mKnoNo, 0);
    EXPECT_EQ(Pipe(2)->mEnd.mKnoNo, 2);
    EXPECT_NE(Pipe(2)->mState & OBJSTATE_LINKUNRESOLVED, 0u);
    EXPECT_EQ(Pipe(3)->mStart.mKnoNo, 1);
    pipes.mCount = 3;
}

// After a move the ends are written back and, when asked for, the pipe
// length follows; a link that is no house pipe refuses the house-pipe
// check.
TEST_F(LinkRecordTest, MovedEndsKeepTheRecordAndTheLength)
{
    Open('W', {Node("K1", 0, 0), Node("K2", 100, 0)},
         "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); RORL N(14,4)", {"('K1', 'K2', 1, 2, 0)"});
    CStrObj* link = Pipe(1);
    const double before = link->Length(1, 1);
    Place(2, Kno(2)->mPos.x * 2, Kno(2)->mPos.y + 50);
    const double after = link->Length(1, 1);
    ASSERT_NE(before, after);
    gOptn.UpdateLeiLengthOnMove = 1;
    gOptnGraf.Scheme = 0;
    link->Reconnect();
    EXPECT_EQ(link->CheckHousePipeRelations(), 0);
    mNetz->CloseNetwork();
    EXPECT_NEAR(std::stod(Column("STEST.DBF", "RORL").at(0)), after, 1e-4);
    EXPECT_EQ(Column("STEST.DBF", "ANFNR"), std::vector<std::string>{"1"});
    EXPECT_EQ(Column("STEST.DBF", "ENDNAM"), std::vector<std::string>{"'K2'"});
    EXPECT_NE(TraceText().find("MngrIndex() == HLEIMNGR"), std::string::npos);
}

} // namespace

