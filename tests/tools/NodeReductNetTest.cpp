// Node reduction over real networks: the merge of two pipes at a node,
// chains of merges and their identifiers, parallel pipes, the fields that
// decide which pipe survives, protected nodes, a missing match field and
// dead ends; the counts after reducing a whole network are checked against
// python3-networkx contracting the same graph, and every table is read
// back with python3-dbfread.
#include "tests/tools/ReductNetFixture.h"

#include "SOURCE/tools/NodeReductPasses.h"

#include <algorithm>
#include <cmath>

namespace {

using zlxtest::RBend;
using zlxtest::RNode;
using zlxtest::RPipe;

class NodeReductNetTest : public ReductNetFixture {};

TEST_F(NodeReductNetTest, AStraightRunBecomesOnePipeWithABendAtTheNode)
{
    Open({RNode("K1", 0, 0), RNode("K2", 100, 0), RNode("K3", 103, 0), RNode("K8", 500, 500),
          RNode("K9", 600, 500)},
         {RPipe("K1", "K2", 100, "P1"), RPipe("K2", "K3", 3, "P2"), RPipe("K8", "K9", 100, "P9")},
         {{"YTEST.DBF", zlxtest::kReductBendFields, {RBend(3, 1, 550, 520)}}});
    ASSERT_FALSE(HasFatalFailure());
    ReduceNodes(LEIMNGR);
    const auto t = Closed();
    const auto pipes = Live(t.at("STEST.DBF"));
    const auto gone = Live(t.at("STEST.DBF"), true);
    ASSERT_EQ(2u, pipes.size());
    ASSERT_EQ(1u, gone.size());
    EXPECT_EQ("P1", pipes[0].at("ZOLVEXID"));
    EXPECT_EQ("103.0", pipes[0].at("RORL"));
    EXPECT_EQ("K1", pipes[0].at("ANFNAM"));
    EXPECT_EQ("K3", pipes[0].at("ENDNAM"));
    EXPECT_EQ("P2", gone[0].at("ZOLVEXID"));
    EXPECT_EQ("P1", gone[0].at("NEWID")) << "the absorbed pipe names its survivor";
    const auto nodes = Live(t.at("KTEST.DBF"));
    ASSERT_EQ(4u, nodes.size());
    EXPECT_EQ("K1", nodes[0].at("KNAM"));
    EXPECT_EQ("K3", nodes[1].at("KNAM"));
    zlxtest::RRows bends;
    for (const auto& r : Live(t.at("YTEST.DBF")))
        if (r.at("SNUM") == "1")
            bends.push_back(r);
    ASSERT_EQ(1u, bends.size()) << "the removed node lives on as a bend";
    EXPECT_EQ("1", bends[0].at("SNUM"));
    EXPECT_EQ("1", bends[0].at("KNICKNO"));
    EXPECT_EQ("100.0", bends[0].at("XRECHTS"));
    EXPECT_EQ("0.0", bends[0].at("YHOCH"));
}

// A network that keeps no bend table: the merge stands without the bend,
// the user is told once (not at every merge) and the closing text does
// not claim bends that were not made.
TEST_F(NodeReductNetTest, WithoutABendTableTheMergeStandsAndSaysSo)
{
    gNetReductOptions.MaxDist = 10;
    Open({RNode("K1", 0, 0), RNode("K2", 3, 0), RNode("K3", 6, 0), RNode("K4", 106, 0)},
         {RPipe("K1", "K2", 3, "A"), RPipe("K2", "K3", 3, "B"), RPipe("K3", "K4", 100, "C")});
    ASSERT_FALSE(HasFatalFailure());
    OpenTraceFile();
    const size_t traced = TraceText().size();
    ReduceNodes(LEIMNGR);
    const std::string trace = TraceText().substr(traced);
    // The note of the missing bends comes after the merges, before the
    // closing text.
    const size_t told = trace.rfind(" kann nicht");
    ASSERT_NE(std::string::npos, told) << trace;
    EXPECT_NE(std::string::npos, trace.substr(told > 40 ? told - 40 : 0, 40).find("Knickpunkt")) << trace;
    EXPECT_NE(std::string::npos, trace.find("\"2 Knoten entfernt.\"", told)) << trace;
    EXPECT_EQ(std::string::npos, trace.find("Knoten wurden Knickpunkte")) << "bends claimed that were not made";
    const auto t = Closed({"KTEST.DBF", "STEST.DBF"});
    const auto pipes = Live(t.at("STEST.DBF"));
    ASSERT_EQ(1u, pipes.size());
    EXPECT_EQ("106.0", pipes[0].at("RORL"));
    EXPECT_EQ(2u, Live(t.at("KTEST.DBF")).size());
}

// A - B - C merged in two steps: both absorbed pipes name C at the end.
TEST_F(NodeReductNetTest, AChainMergedInTwoStepsNamesTheLastSurvivor)
{
    gNetReductOptions.MaxDist = 10;
    Open({RNode("K1", 0, 0), RNode("K2", 3, 0), RNode("K3", 6, 0), RNode("K4", 106, 0)},
         {RPipe("K1", "K2", 3, "A"), RPipe("K2", "K3", 3, "B"), RPipe("K3", "K4", 100, "C")},
         {{"YTEST.DBF", zlxtest::kReductBendFields, {RBend(3, 1, 50, 0.5)}}});
    ASSERT_FALSE(HasFatalFailure());
    ReduceNodes(LEIMNGR);
    const auto t = Closed();
    const auto pipes = Live(t.at("STEST.DBF"));
    ASSERT_EQ(1u, pipes.size());
    EXPECT_EQ("C", pipes[0].at("ZOLVEXID"));
    EXPECT_EQ("106.0", pipes[0].at("RORL"));
    EXPECT_EQ("K1", pipes[0].at("ANFNAM"));
    EXPECT_EQ("K4", pipes[0].at("ENDNAM"));
    for (const auto& r : Live(t.at("STEST.DBF"), true))
        EXPECT_EQ("C", r.at("NEWID")) << r.at("ZOLVEXID");
    // Bends at 3 and 6, numbered along the pipe from K1.
    std::vector<std::string> bends;
    for (const auto& r : Live(t.at("YTEST.DBF")))
        bends.push_back(r.at("KNICKNO") + "@" + r.at("XRECHTS"));
    std::sort(bends.begin(), bends.end());
    EXPECT_EQ((std::vector<std::string>{"1@3.0", "2@6.0", "3@50.0"}), bends);
}

// Bends of both pipes are kept and numbered along the merged pipe, whatever
// way the two pipes run.
TEST_F(NodeReductNetTest, BendsOfBothPipesFollowTheMergedPipe)
{
    struct Case {
        const char* what;
        std::vector<std::string> pipes;
        std::vector<std::string> bends;
        std::string start;
    };
    // K1 (0,0) - K2 (10,0) - K3 (12,0); the short pipe K2-K3 (or K3-K2)
    // carries a bend at 11, the long one bends at 4 and 7.
    const std::vector<Case> cases = {
        {"same direction", {RPipe("K1", "K2", 10, "L"), RPipe("K2", "K3", 2, "S")},
         {RBend(1, 1, 4, 0.5), RBend(1, 2, 7, 0.5), RBend(2, 1, 11, 0.1)}, "K1"},
        {"short pipe reversed", {RPipe("K1", "K2", 10, "L"), RPipe("K3", "K2", 2, "S")},
         {RBend(1, 1, 4, 0.5), RBend(1, 2, 7, 0.5), RBend(2, 1, 11, 0.1)}, "K1"},
        {"long pipe reversed", {RPipe("K2", "K1", 10, "L"), RPipe("K2", "K3", 2, "S")},
         {RBend(1, 1, 7, 0.5), RBend(1, 2, 4, 0.5), RBend(2, 1, 11, 0.1)}, "K3"},
    };
    gNetReductOptions.MaxAngle = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open({RNode("K1", 0, 0), RNode("K2", 10, 0), RNode("K3", 12, 0)}, c.pipes,
             {{"YTEST.DBF", zlxtest::kReductBendFields, c.bends}});
        ASSERT_FALSE(HasFatalFailure());
        ReduceNodes(LEIMNGR);
        const auto t = Closed();
        const auto pipes = Live(t.at("STEST.DBF"));
        ASSERT_EQ(1u, pipes.size());
        EXPECT_EQ("L", pipes[0].at("ZOLVEXID"));
        EXPECT_EQ("12.0", pipes[0].at("RORL"));
        // Walking the bends by number from the pipe's start runs through
        // x in order, the old node at 10 among them.
        std::vector<std::pair<int, double>> bends;
        for (const auto& r : Live(t.at("YTEST.DBF")))
            bends.emplace_back(std::stoi(r.at("KNICKNO")), std::stod(r.at("XRECHTS")));
        std::sort(bends.begin(), bends.end());
        std::vector<double> xs;
        for (auto& [no, x] : bends)
            xs.push_back(x);
        std::vector<double> expect = {4, 7, 10, 11};
        if (pipes[0].at("ANFNAM") == "K3")
            std::reverse(expect.begin(), expect.end());
        EXPECT_EQ(c.start, pipes[0].at("ANFNAM"));
        EXPECT_EQ(expect, xs);
        for (size_t i = 0; i < bends.size(); ++i)
            EXPECT_EQ(int(i + 1), bends[i].first);
    }
}

TEST_F(NodeReductNetTest, ParallelPipesAreNeverMerged)
{
    Open({RNode("K1", 0, 0), RNode("K2", 3, 0)}, {RPipe("K1", "K2", 3, "P1"), RPipe("K2", "K1", 3, "P2")},
         {{"YTEST.DBF", zlxtest::kReductBendFields, {}}});
    ASSERT_FALSE(HasFatalFailure());
    ReduceNodes(LEIMNGR);
    const auto t = Closed();
    EXPECT_EQ(2u, Live(t.at("STEST.DBF")).size());
    EXPECT_EQ(2u, Live(t.at("KTEST.DBF")).size());
}

// Pipes of different diameters: with ReductNoPara the pipe that leaves the
// diameter empty (0) goes; without it they stay apart and the log names
// the difference.
TEST_F(NodeReductNetTest, ADiameterOfZeroLosesToOneWithAValue)
{
    struct Case {
        int noPara;
        int dm1, dm2;
        size_t pipes;
        const char* survivor;
    };
    const Case cases[] = {{1, 150, 0, 1, "P1"}, {1, 0, 150, 1, "P2"}, {0, 150, 0, 2, ""}, {1, 100, 150, 2, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dm1) + "/" + std::to_string(c.dm2) + " noPara " + std::to_string(c.noPara));
        gNetReductOptions.ReductNoPara = int16_t(c.noPara);
        Open({RNode("K1", 0, 0), RNode("K2", 3, 0), RNode("K3", 6, 0)},
             {RPipe("K1", "K2", 3, "P1", c.dm1), RPipe("K2", "K3", 3, "P2", c.dm2)},
             {{"YTEST.DBF", zlxtest::kReductBendFields, {}}});
        ASSERT_FALSE(HasFatalFailure());
        CLogFile log(22, 0, 0);
        ReduceNodes(LEIMNGR);
        log.Close();
        const std::string text = zlxtest::ScratchDir::read(log.MainPath());
        const auto t = Closed();
        const auto pipes = Live(t.at("STEST.DBF"));
        ASSERT_EQ(c.pipes, pipes.size());
        if (c.pipes == 1) {
            EXPECT_EQ(c.survivor, pipes[0].at("ZOLVEXID"));
            EXPECT_NE("0", pipes[0].at("DM"));
        } else {
            EXPECT_NE(std::string::npos, text.find("nicht vereinigt")) << text;
            EXPECT_NE(std::string::npos, text.find("\"" + std::to_string(c.dm1) + "\" <-> \"" +
                                                   std::to_string(c.dm2) + "\"")) << text;
        }
    }
}

// A pipe of length 0 is not absorbed by the rule for very short pipes:
// with different materials it stays.
TEST_F(NodeReductNetTest, ALengthOfZeroIsNoVeryShortPipe)
{
    gNetReductOptions.ReductNoPara = 0;
    Open({RNode("K1", 0, 0), RNode("K2", 3, 0), RNode("K3", 3, 0)},
         {RPipe("K1", "K2", 3, "P1", 150, "PE"), RPipe("K2", "K3", 0, "P2", 150, "ST")},
         {{"YTEST.DBF", zlxtest::kReductBendFields, {}}});
    ASSERT_FALSE(HasFatalFailure());
    ReduceNodes(LEIMNGR);
    EXPECT_EQ(2u, Live(Closed().at("STEST.DBF")).size());
    // The same with 0.05 m: absorbed whatever its material.
    Open({RNode("K1", 0, 0), RNode("K2", 3, 0), RNode("K3", 3, 1)},
         {RPipe("K1", "K2", 3, "P1", 150, "PE"), RPipe("K2", "K3", 0.05, "P2", 150, "ST")},
         {{"YTEST.DBF", zlxtest::kReductBendFields, {}}});
    ASSERT_FALSE(HasFatalFailure());
    ReduceNodes(LEIMNGR);
    const auto pipes = Live(Closed().at("STEST.DBF"));
    ASSERT_EQ(1u, pipes.size());
    EXPECT_EQ("P1", pipes[0].at("ZOLVEXID"));
}

// A node with a consumer stays unless consumers may move; then the
// consumer ends up on the surviving far node.
TEST_F(NodeReductNetTest, AConsumerNodeStaysUnlessItsConsumerMayMove)
{
    const std::string consumers = TableOf(ABNMNGR);
    for (int move : {0, 1}) {
        SCOPED_TRACE(move);
        gNetReductOptions.MoveConsToOtherNode = int16_t(move);
        Open({RNode("K1", 0, 0), RNode("K2", 100, 0), RNode("K3", 103, 0)},
             {RPipe("K1", "K2", 100, "P1"), RPipe("K2", "K3", 3, "P2")},
             {{"YTEST.DBF", zlxtest::kReductBendFields, {}},
              {consumers, "KNAM C(20); KNONUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3)", {"('K2', 2, 100.0, 5.0)"}}});
        ASSERT_FALSE(HasFatalFailure());
        ReduceNodes(LEIMNGR);
        const auto t = Closed({"KTEST.DBF", "STEST.DBF", consumers});
        EXPECT_EQ(move ? 1u : 2u, Live(t.at("STEST.DBF")).size());
        const auto cons = Live(t.at(consumers));
        ASSERT_EQ(1u, cons.size());
        EXPECT_EQ(move ? "K3" : "K2", cons[0].at("KNAM"));
    }
}

TEST_F(NodeReductNetTest, ANodeAMeasuringPointRefersToStays)
{
    const std::string points = TableOf(MEASUREPOINTSMNGR);
    Open({RNode("K1", 0, 0), RNode("K2", 3, 0), RNode("K3", 6, 0)},
         {RPipe("K1", "K2", 3, "P1"), RPipe("K2", "K3", 3, "P2")},
         {{"YTEST.DBF", zlxtest::kReductBendFields, {}},
          {points, "MESSPUNKT C(20); CLIENTTYP N(4,0); CLIENTNO N(8,0); CLIENTID C(24); XRECHTS N(12,3); "
                   "YHOCH N(12,3)",
           {"('PA', 1, 2, 'K2', 3.0, 5.0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    CLogFile log(22, 0, 0);
    ReduceNodes(LEIMNGR);
    log.Close();
    const std::string text = zlxtest::ScratchDir::read(log.MainPath());
    const auto t = Closed();
    EXPECT_EQ(2u, Live(t.at("STEST.DBF")).size());
    EXPECT_EQ(3u, Live(t.at("KTEST.DBF")).size());
    EXPECT_NE(std::string::npos, text.find("gesch\xFCtzt durch")) << text;
}

// A match field the pipe table does not have: the user is told and
// nothing changes.
TEST_F(NodeReductNetTest, AMissingMatchFieldChangesNothing)
{
    std::snprintf(gNetReductOptions.StrFldMatchName, sizeof gNetReductOptions.StrFldMatchName, "NOSUCH");
    Open({RNode("K1", 0, 0), RNode("K2", 3, 0), RNode("K3", 6, 0)},
         {RPipe("K1", "K2", 3, "P1"), RPipe("K2", "K3", 3, "P2")},
         {{"YTEST.DBF", zlxtest::kReductBendFields, {}}});
    ASSERT_FALSE(HasFatalFailure());
    gUnattendedRun = 1;
    OpenTraceFile();
    const size_t traced = TraceText().size();
    ReduceNodes(LEIMNGR);
    EXPECT_EQ(0, gUnattendedRun.load()) << "the unattended mode ends";
    EXPECT_NE(std::string::npos, TraceText().find("NOSUCH", traced)) << "the message names the field";
    const auto t = Closed();
    EXPECT_EQ(2u, Live(t.at("STEST.DBF")).size());
    EXPECT_EQ(0u, Live(t.at("STEST.DBF"), true).size());
}

// Dead ends: a short pipe to a junction goes with its end node; one of
// length 0, one longer than the limit and one whose far node joins only
// two connections stay.
TEST_F(NodeReductNetTest, ShortDeadEndsAtJunctionsGo)
{
    gNetReductOptions.DeleteDeadEnds = 1;
    gNetReductOptions.DeadEndsLimit = 1;
    Open({RNode("J", 0, 0), RNode("A", 100, 0), RNode("B", 0, 100), RNode("C", -100, 0), RNode("D", 0, -0.5),
          RNode("E", 0.7, 0.7), RNode("F", -2, -2), RNode("X", 300, 0), RNode("Z", 300, 0.5)},
         {RPipe("J", "A", 100, "JA"), RPipe("J", "B", 100, "JB"), RPipe("J", "C", 100, "JC"),
          RPipe("D", "J", 0.5, "JD"), RPipe("J", "E", 0, "JE"), RPipe("J", "F", 2.8, "JF"),
          RPipe("A", "X", 200, "AX"), RPipe("X", "Z", 0.5, "XZ")},
         {{"YTEST.DBF", zlxtest::kReductBendFields, {}}});
    ASSERT_FALSE(HasFatalFailure());
    ReduceNodes(LEIMNGR);
    const auto t = Closed();
    std::vector<std::string> gone;
    for (const auto& r : Live(t.at("STEST.DBF"), true))
        gone.push_back(r.at("ZOLVEXID"));
    EXPECT_EQ(std::vector<std::string>{"JD"}, gone);
    std::vector<std::string> goneNodes;
    for (const auto& r : Live(t.at("KTEST.DBF"), true))
        goneNodes.push_back(r.at("KNAM"));
    EXPECT_EQ(std::vector<std::string>{"D"}, goneNodes);
}

// A whole network reduced with every angle and length allowed: the node
// and pipe counts are those python3-networkx gets by contracting every
// node of degree two whose two pipes lead to two different nodes.
TEST_F(NodeReductNetTest, CountsAfterReducingMatchContractedGraph)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    gNetReductOptions.MaxDist = 1e6f;
    gNetReductOptions.MaxAngle = 400;
    // A ladder with chains between its rungs, a loop hanging at a junction,
    // a free ring and dead-end branches.
    std::vector<std::pair<std::string, std::pair<double, double>>> nodes;
    std::vector<std::pair<std::string, std::string>> edges;
    const auto node = [&](const std::string& n, double x, double y) { nodes.push_back({n, {x, y}}); };
    const auto edge = [&](const std::string& a, const std::string& b) { edges.push_back({a, b}); };
    for (int i = 0; i < 6; ++i) {
        node("L" + std::to_string(i), 0, i * 100);
        node("R" + std::to_string(i), 100, i * 100);
        node("M" + std::to_string(i), 50, i * 100 + 3);
        edge("L" + std::to_string(i), "M" + std::to_string(i));
        edge("M" + std::to_string(i), "R" + std::to_string(i));
        if (i > 0) {
            node("LA" + std::to_string(i), -5, i * 100 - 60);
            node("LB" + std::to_string(i), -5, i * 100 - 30);
            edge("L" + std::to_string(i - 1), "LA" + std::to_string(i));
            edge("LA" + std::to_string(i), "LB" + std::to_string(i));
            edge("LB" + std::to_string(i), "L" + std::to_string(i));
            edge("R" + std::to_string(i - 1), "R" + std::to_string(i));
        }
    }
    node("Q1", 200, 0), node("Q2", 220, 10), node("Q3", 210, 30);
    edge("R0", "Q1"), edge("Q1", "Q2"), edge("Q2", "Q3"), edge("Q3", "R0");
    node("O1", 400, 0), node("O2", 420, 0), node("O3", 420, 20), node("O4", 400, 20);
    edge("O1", "O2"), edge("O2", "O3"), edge("O3", "O4"), edge("O4", "O1");
    node("T1", 0, -40), node("T2", 0, -80), node("T3", 10, -120);
    edge("L0", "T1"), edge("T1", "T2"), edge("T2", "T3");

    std::vector<std::string> nodeRows;
    std::map<std::string, std::pair<double, double>> pos;
    for (auto& [n, p] : nodes) {
        nodeRows.push_back(RNode(n, p.first, p.second));
        pos[n] = p;
    }
    std::vector<std::string> pipeRows;
    std::string edgeArgs;
    for (size_t i = 0; i < edges.size(); ++i) {
        const auto& [a, b] = edges[i];
        const double len = std::hypot(pos[a].first - pos[b].first, pos[a].second - pos[b].second);
        pipeRows.push_back(RPipe(a, b, len, "P" + std::to_string(i + 1)));
        edgeArgs += a + "," + b + " ";
    }
    Open(nodeRows, pipeRows, {{"YTEST.DBF", zlxtest::kReductBendFields, {}}});
    ASSERT_FALSE(HasFatalFailure());
    ReduceNodes(LEIMNGR);
    const auto t = Closed();
    const size_t liveNodes = Live(t.at("KTEST.DBF")).size();
    const size_t livePipes = Live(t.at("STEST.DBF")).size();

    static const char* const kScript = R"(
import sys
import networkx as nx
g = nx.MultiGraph()
for e in sys.argv[1].split():
    a, b = e.split(',')
    g.add_edge(a, b)
changed = True
while changed:
    changed = False
    for n in list(g.nodes):
        if g.degree(n) != 2:
            continue
        nb = [v for _, v in g.edges(n)]
        if len(set(nb)) != 2 or n in nb:
            continue
        g.remove_node(n)
        g.add_edge(nb[0], nb[1])
        changed = True
print(g.number_of_nodes(), g.number_of_edges())
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, edgeArgs}, out)) << out;
    size_t expectNodes = 0, expectEdges = 0;
    std::istringstream(out) >> expectNodes >> expectEdges;
    ASSERT_GT(expectNodes, 0u) << out;
    EXPECT_EQ(expectNodes, liveNodes);
    EXPECT_EQ(expectEdges, livePipes);
}

} // namespace
