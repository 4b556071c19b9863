// The shortest-path graph: its construction, the search's rules (start
// equal to target, one-way regulators and check valves, unreachable
// targets, ties, cancel) on small hand-made graphs, and the costs of many
// random small graphs against python3-networkx's Dijkstra.
#include "SOURCE/calcrun/ShortestPathGraph.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "tests/dialogs/ListDlgFixture.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zlxtest {
namespace {

constexpr int16_t kPipe = 1002;
constexpr int16_t kRegulator = 1007;
constexpr int16_t kCheckValve = 1034;

// A link of a given type code from node Start to node End.
class CPathLink : public CStrObj {
public:
    CPathLink(int16_t code, int32_t start, int32_t end) : CStrObj(nullptr), mCode(code)
    {
        mStart.mKnoNo = start;
        mEnd.mKnoNo = end;
    }
    int16_t Typ() override { return mCode; }
    int16_t mCode;
};

// Links that live as long as the graph that points at them.
struct Net {
    ShortestPathGraph graph;
    std::vector<std::unique_ptr<CPathLink>> links;

    CPathLink* Add(int16_t code, int a, int b, double cost)
    {
        links.push_back(std::make_unique<CPathLink>(code, a, b));
        graph.AddEdge(a, b, cost, links.back().get());
        return links.back().get();
    }
    double Dist(int id) { return graph.Find(id)->Dist; }
};

TEST(ShortestPathGraphTest, AddEdgeCreatesVerticesAndPutsNewEdgesInFront)
{
    CPathLink a(kPipe, 5, -7);
    CPathLink b(kPipe, -7, 5);
    CPathLink c(kPipe, 3, 3);
    ShortestPathGraph g;
    EXPECT_EQ(g.AddEdge(5, -7, 2.5, &a), 1);
    ASSERT_EQ(g.NodeCount(), 2);
    ShortestPathNode* v5 = g.GetVertex(5);
    ShortestPathNode* v7 = g.GetVertex(-7);
    EXPECT_EQ(g.NodeCount(), 2);
    for (ShortestPathNode* v : {v5, v7}) {
        EXPECT_EQ(v->Dist, 1e20);
        EXPECT_EQ(v->PrevNode, nullptr);
        EXPECT_EQ(v->PrevElem, nullptr);
        ASSERT_EQ(v->Edges.size(), 1u);
        EXPECT_EQ(v->Edges.front().Cost, 2.5);
        EXPECT_EQ(v->Edges.front().Elem, &a);
    }
    EXPECT_EQ(v5->Id, 5);
    EXPECT_EQ(v7->Id, -7);
    EXPECT_EQ(v5->Edges.front().Target, v7);
    EXPECT_EQ(v7->Edges.front().Target, v5);

    // A second link between the same nodes goes in front in both lists.
    g.AddEdge(-7, 5, 4.0, &b);
    EXPECT_EQ(v5->Edges.front().Elem, &b);
    EXPECT_EQ(v7->Edges.front().Elem, &b);
    EXPECT_EQ(v5->Edges.back().Elem, &a);
    EXPECT_EQ(v7->Edges.back().Elem, &a);

    // A loop puts two edges into one list, both back to the node.
    g.AddEdge(3, 3, 1.0, &c);
    ShortestPathNode* v3 = g.GetVertex(3);
    ASSERT_EQ(v3->Edges.size(), 2u);
    for (const ShortestPathEdge& e : v3->Edges) {
        EXPECT_EQ(e.Target, v3);
        EXPECT_EQ(e.Elem, &c);
    }

    // Nodes keep their addresses while the graph grows; the set is ordered
    // by signed number. Find never inserts.
    for (int i = 100; i < 1100; ++i)
        g.AddEdge(i, i + 1, 1.0, &a);
    EXPECT_EQ(g.GetVertex(5), v5);
    EXPECT_EQ(g.Find(-7), v7);
    EXPECT_EQ(g.Vertices().begin()->first, -7);
    const int32_t count = g.NodeCount();
    EXPECT_EQ(g.Find(4), nullptr);
    EXPECT_EQ(g.NodeCount(), count);
}

TEST(ShortestPathGraphTest, OneWayLinksAreBlockedOnlyFromTheirStartNode)
{
    struct Case {
        int16_t code;
        int from;
        bool blocked;
    };
    const Case cases[] = {
        {kRegulator, 1, true}, {kRegulator, 2, false}, {kCheckValve, 1, true}, {kCheckValve, 2, false},
        {kPipe, 1, false},     {kPipe, 2, false},      {1003, 1, false},
    };
    for (const Case& c : cases) {
        CPathLink link(c.code, 1, 2);
        EXPECT_EQ(IsEdgeBlocked(&link, c.from), c.blocked) << c.code << " from " << c.from;
    }
    EXPECT_FALSE(IsEdgeBlocked(nullptr, 1));
}

TEST(ShortestPathGraphTest, StartEqualToTargetStopsAtOnce)
{
    Net n;
    n.Add(kPipe, 1, 2, 3.0);
    n.graph.Find(1)->Dist = 7; // left over from an earlier search
    EXPECT_EQ(n.graph.Search(1, 1), 0);
    EXPECT_EQ(n.Dist(1), 0.0);
    EXPECT_EQ(n.graph.Find(1)->PrevNode, nullptr);
    // The start's edges were never looked at.
    EXPECT_EQ(n.Dist(2), SHORTESTPATH_FAR);
}

TEST(ShortestPathGraphTest, ARegulatorIsPassedOnlyFromItsEndNode)
{
    // 1 -> 2 through a one-way link (start 1, end 2) of cost 1, and a long
    // way round 1 - 3 - 2 of cost 10.
    for (int16_t code : {kRegulator, kCheckValve}) {
        SCOPED_TRACE(code);
        {
            Net n;
            n.Add(code, 1, 2, 1.0);
            n.Add(kPipe, 1, 3, 5.0);
            n.Add(kPipe, 3, 2, 5.0);
            // Searching from its end node it is passed: 2 -> 1 costs 1.
            EXPECT_EQ(n.graph.Search(2, 1), 0);
            EXPECT_EQ(n.Dist(1), 1.0);
            EXPECT_EQ(n.graph.Find(1)->PrevElem, n.links[0].get());
        }
        {
            Net n;
            CPathLink* valve = n.Add(code, 1, 2, 1.0);
            n.Add(kPipe, 1, 3, 5.0);
            n.Add(kPipe, 3, 2, 5.0);
            // From its start node it is blocked: the long way.
            EXPECT_EQ(n.graph.Search(1, 2), 0);
            EXPECT_EQ(n.Dist(2), 10.0);
            EXPECT_NE(n.graph.Find(2)->PrevElem, valve);
        }
        {
            Net n;
            n.Add(code, 1, 2, 1.0);
            // Alone it leaves the target unreached.
            EXPECT_EQ(n.graph.Search(1, 2), 0);
            EXPECT_EQ(n.Dist(2), SHORTESTPATH_FAR);
            EXPECT_EQ(n.graph.Find(2)->PrevNode, nullptr);
        }
    }
}

TEST(ShortestPathGraphTest, UnreachableTargetAndMissingStart)
{
    Net n;
    n.Add(kPipe, 1, 2, 1.0);
    n.Add(kPipe, 3, 4, 1.0);
    // Target in another part: every node of the start's part is settled.
    EXPECT_EQ(n.graph.Search(1, 4), 0);
    EXPECT_EQ(n.Dist(2), 1.0);
    EXPECT_EQ(n.Dist(3), SHORTESTPATH_FAR);
    EXPECT_EQ(n.Dist(4), SHORTESTPATH_FAR);

    // No start node: nothing changes.
    Net m;
    m.Add(kPipe, 1, 2, 1.0);
    EXPECT_EQ(m.graph.Search(9, 2), 0);
    EXPECT_EQ(m.Dist(1), SHORTESTPATH_FAR);
    EXPECT_EQ(m.Dist(2), SHORTESTPATH_FAR);
    // A target that is no node: the whole part is searched.
    EXPECT_EQ(m.graph.Search(1, 9), 0);
    EXPECT_EQ(m.Dist(2), 1.0);
}

TEST(ShortestPathGraphTest, ANodeIsImprovedOnlyByAStrictlySmallerCost)
{
    // Two ways of cost 2 to node 4: over 2 (settled first, the lower
    // number at equal cost) and over 3. The first way found stays.
    Net n;
    n.Add(kPipe, 1, 2, 1.0);
    n.Add(kPipe, 1, 3, 1.0);
    CPathLink* over2 = n.Add(kPipe, 2, 4, 1.0);
    n.Add(kPipe, 3, 4, 1.0);
    EXPECT_EQ(n.graph.Search(1, -1), 0);
    EXPECT_EQ(n.Dist(4), 2.0);
    EXPECT_EQ(n.graph.Find(4)->PrevElem, over2);
    EXPECT_EQ(n.graph.Find(4)->PrevNode, n.graph.Find(2));

    // A cheaper way found later replaces the queued one.
    Net m;
    m.Add(kPipe, 1, 4, 10.0);
    m.Add(kPipe, 1, 2, 1.0);
    CPathLink* cheap = m.Add(kPipe, 2, 4, 1.0);
    EXPECT_EQ(m.graph.Search(1, 4), 0);
    EXPECT_EQ(m.Dist(4), 2.0);
    EXPECT_EQ(m.graph.Find(4)->PrevElem, cheap);
}

class ShortestPathCancelTest : public ListDlgFixture {
protected:
    void TearDown() override
    {
        CloseStatusWin(1);
        ListDlgFixture::TearDown();
    }
};

TEST_F(ShortestPathCancelTest, CancelInTheStatusWindowEndsTheSearch)
{
    Net n;
    n.Add(kPipe, 1, 2, 1.0);
    ASSERT_EQ(StatusWinOpen(1, 0, 1, 0, "Suche"), 0);
    ASSERT_NE(gStatusWindow, nullptr);
    // Not cancelled: the progress line names the work and the search ends.
    EXPECT_EQ(n.graph.Search(1, 2), 0);
    EXPECT_NE(gStatusWindow->Text().find("processing"), std::string::npos) << gStatusWindow->Text();
    EXPECT_EQ(n.Dist(2), 1.0);

    Net m;
    m.Add(kPipe, 1, 2, 1.0);
    gStatusWindow->PressCancel();
    EXPECT_EQ(m.graph.Search(1, 2), -1);
    EXPECT_EQ(m.Dist(2), SHORTESTPATH_FAR);
}

// --- random graphs against networkx ----------------------------------------

struct RandomLink {
    int a, b;
    double cost;
    int16_t code;
};
struct RandomGraph {
    std::vector<int> ids;
    std::vector<RandomLink> links;
};

std::vector<RandomGraph> MakeRandomGraphs(int count)
{
    std::mt19937 rng(20261218);
    std::vector<RandomGraph> out;
    const int16_t codes[] = {kPipe, kPipe, kPipe, kRegulator, kCheckValve};
    for (int g = 0; g < count; ++g) {
        RandomGraph rg;
        const int nodes = 2 + int(rng() % 8);
        // Node numbers with gaps, so that no number equals a position.
        for (int i = 0; i < nodes; ++i)
            rg.ids.push_back(3 * i + 1 + int(rng() % 3));
        const int links = int(rng() % 16);
        for (int l = 0; l < links; ++l) {
            const int a = rg.ids[rng() % rg.ids.size()];
            const int b = rg.ids[rng() % rg.ids.size()];
            // Whole hundredths from 0.01 to 9.99, exact in text.
            const double cost = double(1 + rng() % 999) / 100.0;
            rg.links.push_back({a, b, cost, codes[rng() % 5]});
        }
        out.push_back(rg);
    }
    return out;
}

// networkx's distances of every ordered pair of every graph, one line per
// graph: "-" for no path.
std::vector<std::vector<std::string>> OracleDistances(const std::vector<RandomGraph>& graphs)
{
    std::ostringstream in;
    for (const RandomGraph& g : graphs) {
        in << "G";
        for (int id : g.ids)
            in << " " << id;
        in << "\n";
        for (const RandomLink& l : g.links)
            in << "L " << l.a << " " << l.b << " " << l.cost << " " << (l.code == kPipe ? 0 : 1) << "\n";
    }
    ScratchDir dir;
    const std::string input = dir.write("graphs.txt", in.str()).string();
    static const char* const kScript = R"(
import sys, networkx as nx
graphs = []
for line in open(sys.argv[1]):
    f = line.split()
    if f[0] == 'G':
        g = nx.MultiDiGraph(); g.add_nodes_from(int(x) for x in f[1:]); graphs.append(g)
    else:
        a, b, w, oneway = int(f[1]), int(f[2]), float(f[3]), f[4] == '1'
        # A one-way link is passed only from its end node to its start node.
        if not oneway:
            graphs[-1].add_edge(a, b, weight=w)
        graphs[-1].add_edge(b, a, weight=w)
for g in graphs:
    row = []
    for s in sorted(g.nodes):
        for t in sorted(g.nodes):
            try:
                row.append(repr(nx.dijkstra_path_length(g, s, t, weight='weight')))
            except nx.NetworkXNoPath:
                row.append('-')
    print(' '.join(row))
)";
    std::string out;
    EXPECT_EQ(RunCapture({kPython, "-c", kScript, input}, out), 0) << out;
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        rows.emplace_back();
        for (std::string w; words >> w;)
            rows.back().push_back(w);
    }
    return rows;
}

// The cost of the path read back from t through the predecessors, each
// step checked to follow its link in an allowed direction.
double ReadBackCost(ShortestPathNode* s, ShortestPathNode* t)
{
    double sum = 0;
    for (ShortestPathNode* v = t; v != s; v = v->PrevNode) {
        EXPECT_NE(v->PrevNode, nullptr);
        if (!v->PrevNode)
            return -1;
        const ShortestPathNode* u = v->PrevNode;
        EXPECT_FALSE(IsEdgeBlocked(v->PrevElem, u->Id)) << u->Id << " -> " << v->Id;
        bool found = false;
        for (const ShortestPathEdge& e : u->Edges)
            if (e.Elem == v->PrevElem && e.Target == v) {
                sum += e.Cost;
                found = true;
                break;
            }
        EXPECT_TRUE(found) << u->Id << " -> " << v->Id;
    }
    return sum;
}

TEST(ShortestPathGraphTest, CostsOfRandomGraphsMatchNetworkx)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::vector<RandomGraph> graphs = MakeRandomGraphs(300);
    const auto expected = OracleDistances(graphs);
    ASSERT_EQ(expected.size(), graphs.size());
    int reached = 0;
    int unreached = 0;
    for (size_t g = 0; g < graphs.size(); ++g) {
        std::vector<int> ids = graphs[g].ids;
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        ASSERT_EQ(expected[g].size(), ids.size() * ids.size()) << g;
        size_t k = 0;
        for (int s : ids)
            for (int t : ids) {
                Net n;
                for (int id : ids)
                    n.graph.GetVertex(id);
                for (const RandomLink& l : graphs[g].links)
                    n.Add(l.code, l.a, l.b, l.cost);
                ASSERT_EQ(n.graph.Search(s, t), 0);
                const std::string& want = expected[g][k++];
                SCOPED_TRACE("graph " + std::to_string(g) + ": " + std::to_string(s) + " -> " + std::to_string(t));
                if (want == "-") {
                    EXPECT_EQ(n.Dist(t), SHORTESTPATH_FAR);
                    ++unreached;
                    continue;
                }
                ++reached;
                EXPECT_NEAR(n.Dist(t), std::stod(want), 1e-9);
                EXPECT_NEAR(ReadBackCost(n.graph.Find(s), n.graph.Find(t)), n.Dist(t), 1e-9);
            }
    }
    // The sample holds both kinds of pairs in numbers.
    EXPECT_GT(reached, 1000);
    EXPECT_GT(unreached, 500);
}

} // namespace
} // namespace zlxtest
