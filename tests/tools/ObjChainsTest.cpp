// The chain orders of pipes and nodes over real networks, and the chain
// list under them: placing, the refused place inside a chain, the merge
// cases and the pieces of a set that is not connected.
#include "tests/tools/ToolsNetFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/tools/ObjChains.h"
#include "SOURCE/tools/VecList.h"

#include <string>
#include <vector>

namespace {

using Ints = std::vector<int32_t>;

// The merge cases of the chain list: chain A = {1, 2}, chain B = {3, 4}
// (or {3} alone), joined at A's front or back with B's first or last.
TEST(VecList, MergeCasesKeepTheIndexAndRefuseTheInside)
{
    struct Case {
        bool front;
        Ints b;
        size_t pos;
        Ints result;
        size_t survivor;
        const char* what;
    };
    const Case cases[] = {
        {false, {3, 4}, 0, {1, 2, 3, 4}, 0, "back of A, first of B"},
        {false, {3, 4}, 1, {1, 2, 4, 3}, 0, "back of A, last of B reversed"},
        {true, {3, 4}, 1, {3, 4, 1, 2}, 1, "front of A, last of B: B then A"},
        {true, {3, 4}, 0, {2, 1, 3, 4}, 1, "front of A, first of B: A reversed then B"},
        {false, {3}, 0, {1, 2, 3}, 0, "one element at the back"},
        {true, {3}, 0, {3, 1, 2}, 1, "one element at the front"},
    };
    for (const Case& c : cases) {
        // A one-element chain takes a new element in front.
        CVecList list;
        ASSERT_EQ(0, list.AddSingle(2));
        ASSERT_EQ(0, list.AppendAt(1, 0, 0));
        ASSERT_EQ(0, list.AddSingle(c.b.back()));
        for (size_t i = c.b.size() - 1; i-- > 0;)
            ASSERT_EQ(0, list.AppendAt(c.b[i], 1, 0));
        ASSERT_EQ((Ints{1, 2}), list.mVec[0]);
        ASSERT_EQ(c.b, list.mVec[1]);
        ASSERT_EQ(0, list.Merge(0, c.front, 1, c.pos)) << c.what;
        EXPECT_EQ(c.result, list.mVec[c.survivor]) << c.what;
        EXPECT_TRUE(list.mVec[1 - c.survivor].empty()) << c.what;
        size_t chain = 9;
        size_t pos = 9;
        for (int32_t x : c.result) {
            ASSERT_EQ(1, list.Find(x, chain, pos)) << c.what << " " << x;
            EXPECT_EQ(c.survivor, chain) << c.what << " " << x;
        }
        Ints flat;
        int pieces = 0;
        list.Flatten(flat, &pieces);
        EXPECT_EQ(c.result, flat) << c.what;
        EXPECT_EQ(1, pieces) << c.what;
    }
    CVecList list;
    for (int32_t x : {1, 3})
        ASSERT_EQ(0, list.AddSingle(x));
    ASSERT_EQ(0, list.AppendAt(2, 0, 0));
    ASSERT_EQ(0, list.AppendAt(4, 0, 1));
    EXPECT_EQ((Ints{2, 1, 4}), list.mVec[0]);
    EXPECT_EQ(-1, list.AppendAt(5, 0, 1)) << "inside the chain";
    EXPECT_EQ(-1, list.Merge(1, false, 0, 1)) << "inside the other chain";
    EXPECT_EQ((Ints{2, 1, 4}), list.mVec[0]);
    CVecList::Chain chain;
    EXPECT_EQ(-1, list.GetAt(2, chain));
    EXPECT_EQ(0, list.GetAt(1, chain));
    EXPECT_EQ(Ints{3}, chain);
}

class ObjChainsTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        gTraceLevel = 1;
    }

    // Nodes N1 .. Nn at the given places (metres) and pipes between the
    // named nodes, numbered in this order.
    void Net(const std::vector<std::pair<double, double>>& places, const std::vector<std::pair<int, int>>& pipes,
             const std::vector<zlxtest::DbfSpec>& extra = {}, const std::vector<uint16_t>& linkMngrs = {})
    {
        std::vector<std::string> nodes;
        for (size_t i = 0; i < places.size(); ++i)
            nodes.push_back(NodeRow("N" + std::to_string(i + 1), places[i].first, places[i].second));
        std::vector<std::string> rows;
        for (size_t i = 0; i < pipes.size(); ++i)
            rows.push_back(PipeRow("N" + std::to_string(pipes[i].first), "N" + std::to_string(pipes[i].second), 10,
                                   "P" + std::to_string(i + 1)));
        Open(nodes, rows, extra, linkMngrs);
    }

    Ints Pipes(Ints in)
    {
        EXPECT_EQ(0, GetPipesAsChain(in, nullptr, 0));
        return in;
    }
    Ints Nodes(Ints in, const uint16_t* excluded = nullptr)
    {
        EXPECT_EQ(0, GetNodesAsChain(in, 0, excluded));
        return in;
    }
};

// A, B, C drawn one after the other: each pipe meets the chain's front at
// its start node; given out of order the merge pass joins the pieces.
TEST_F(ObjChainsTest, PipesDrawnInARowComeBackReversed)
{
    Net({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, {{1, 2}, {2, 3}, {3, 4}});
    EXPECT_EQ((Ints{3, 2, 1}), Pipes({1, 2, 3}));
    EXPECT_EQ((Ints{3, 2, 1}), Pipes({1, 3, 2}));
    EXPECT_NE(Messages().find("GetPipesAsChain OUTPipes (1 pieces):"), std::string::npos);
    EXPECT_EQ((Ints{2}), Pipes({2}));
    EXPECT_EQ(Ints{}, Pipes({}));
    const std::string trace = Messages();
    EXPECT_NE(trace.find("GetPipesAsChain OUTPipes (0 pieces):"), std::string::npos) << trace;
}

// Two groups come back as two pieces, the group started first in front; a
// pipe named twice is reported and taken once.
TEST_F(ObjChainsTest, SeparateGroupsArePiecesAndRepeatsAreDropped)
{
    Net({{0, 0}, {10, 0}, {20, 0}, {50, 0}, {60, 0}}, {{1, 2}, {2, 3}, {4, 5}});
    EXPECT_EQ((Ints{2, 1, 3}), Pipes({1, 3, 2}));
    EXPECT_NE(Messages().find("(2 pieces)"), std::string::npos);
    EXPECT_EQ((Ints{2, 1}), Pipes({1, 1, 2}));
    EXPECT_NE(Messages().find("mMap.find(x) == mMap.end()"), std::string::npos);
}

// P4 branches off where P2 and P3 meet: its first neighbour lies inside
// the chain, so it starts a piece of its own.
TEST_F(ObjChainsTest, ABranchPointIsNoPlaceInTheChain)
{
    Net({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {20, 10}}, {{1, 2}, {2, 3}, {3, 4}, {3, 5}});
    EXPECT_EQ((Ints{3, 2, 1, 4}), Pipes({1, 2, 3, 4}));
    EXPECT_NE(Messages().find("(2 pieces)"), std::string::npos);
    // The joints keep the tools' mark; the branch's far node does not.
    EXPECT_TRUE(Arr(KNOMNGR)->GetObj(2)->mState & OBJSTATE_AUXBIT1);
    EXPECT_TRUE(Arr(KNOMNGR)->GetObj(3)->mState & OBJSTATE_AUXBIT1);
    EXPECT_FALSE(Arr(KNOMNGR)->GetObj(5)->mState & OBJSTATE_AUXBIT1);
}

// A valve of an excluded type does not join its nodes: the same order
// comes back in two pieces instead of one.
TEST_F(ObjChainsTest, ExcludedLinksDoNotJoinNodes)
{
    Net({{0, 0}, {10, 0}, {20, 0}}, {{1, 2}},
        {{"VTEST.DBF", "ANFNAM C(20); ENDNAM C(20); FLUSS N(10,3)", {"('N2', 'N3', 0)"}}}, {VENMNGR});
    EXPECT_EQ((Ints{1, 2, 3}), Nodes({3, 1, 2}));
    EXPECT_NE(Messages().find("GetNodesAsChain OUTNodes (1 pieces):"), std::string::npos);
    const uint16_t valves[] = {VENMNGR, 0};
    EXPECT_EQ((Ints{1, 2, 3}), Nodes({3, 1, 2}, valves));
    EXPECT_NE(Messages().find("GetNodesAsChain OUTNodes (2 pieces):"), std::string::npos);
    EXPECT_EQ(1, IsInTypeList(valves, VENMNGR));
    EXPECT_EQ(0, IsInTypeList(valves, LEIMNGR));
    EXPECT_EQ(0, IsInTypeList(nullptr, VENMNGR));
}

// Three nodes placed as 3, 2, 1: the first step from node 3 to node 2
// decides; two nodes keep their order.
TEST_F(ObjChainsTest, NodeChainsRunRightOrDown)
{
    struct Case {
        double x3, y3;
        Ints expected;
        const char* what;
    };
    const Case cases[] = {
        {10, 0, {1, 2, 3}, "first step to the left"},
        {-10, 0, {3, 2, 1}, "first step to the right"},
        {0, 10, {1, 2, 3}, "first step straight down"},
        {-10, 5, {3, 2, 1}, "more to the right than down"},
        {-5, 10, {1, 2, 3}, "more down than to the right"},
        {-10, 10, {3, 2, 1}, "as much down as to the right"},
    };
    std::vector<std::pair<double, double>> places;
    std::vector<std::pair<int, int>> pipes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const double x = 100.0 * double(i);
        places.insert(places.end(), {{x, -20}, {x, 0}, {x + cases[i].x3, cases[i].y3}});
        const int first = int(3 * i + 1);
        pipes.insert(pipes.end(), {{first, first + 1}, {first + 1, first + 2}});
    }
    places.insert(places.end(), {{1000, 0}, {1010, 0}});
    pipes.push_back({int(places.size() - 1), int(places.size())});
    Net(places, pipes);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const int32_t base = int32_t(3 * i);
        Ints expected = cases[i].expected;
        for (int32_t& n : expected)
            n += base;
        EXPECT_EQ(expected, Nodes({base + 1, base + 2, base + 3})) << cases[i].what;
    }
    const int32_t last = int32_t(places.size());
    EXPECT_EQ((Ints{last, last - 1}), Nodes({last - 1, last})) << "two nodes are never reversed";
}

} // namespace
