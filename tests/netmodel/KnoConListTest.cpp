// Node connection lists: the growable entries of the nodes, the list over
// nodes and pipes with its growth, removal and clearing, the link between
// two nodes (also a valve outside the list), and the network's list and the
// walk over the links at a node checked against networkx.
#include "SOURCE/netmodel/KnoConList.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "tests/netmodel/NetzManagerFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zlxtest {
namespace {

TEST(GrowArr, ThreeKeysStayInlineTheFourthMovesOutside)
{
    CGrowArr e{};
    for (int32_t k : {11, 12, 13})
        EXPECT_EQ(e.Add(k), k - 10);
    EXPECT_EQ(e.IsOverflow(), 0);
    EXPECT_EQ(e.Count(), 3);
    EXPECT_EQ(e.mData[3], 0);
    // Adding a key that is there gives its position and adds nothing.
    EXPECT_EQ(e.Add(12), 2);
    EXPECT_EQ(e.Count(), 3);

    EXPECT_EQ(e.Add(14), 4);
    EXPECT_EQ(e.IsOverflow(), 1);
    EXPECT_EQ(e.mData[0], -1);
    EXPECT_EQ(e.Capacity(), 19);
    ASSERT_NE(e.mOutside, nullptr);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(e.Get(i), 11 + i);

    // 18 keys fit the block of 19; the 19th grows it to the count plus 16.
    for (int32_t k = 15; k <= 28; ++k)
        e.Add(k);
    EXPECT_EQ(e.Capacity(), 19);
    e.Add(29);
    EXPECT_EQ(e.Capacity(), 34);
    EXPECT_EQ(e.Count(), 19);

    EXPECT_EQ(e.Remove(11), 1);
    EXPECT_EQ(e.Remove(11), 0);
    EXPECT_EQ(e.Get(0), 12);
    EXPECT_EQ(e.Count(), 18);
    EXPECT_EQ(e.Add(0), 0);
    e.Free();
    EXPECT_EQ(e.Count(), 0);
    EXPECT_EQ(e.mOutside, nullptr);
}

class KnoConListTest : public NetzManagerFixture {
protected:
    void SetUp() override
    {
        NetzManagerFixture::SetUp();
        Build(6, {{KNOMNGR, 1001}, {LEIMNGR, 1002, 0, 0, false, {KNOMNGR}}, {VENMNGR, 1004, 0, 0, false, {KNOMNGR}}});
        for (int typ : {LEIMNGR, VENMNGR}) {
            CKyxObjArr* arr = mNetz->Obj(uint16_t(typ));
            ASSERT_EQ(arr->Allocate(MakeElement(typ == LEIMNGR ? 1002 : 1004, arr)), 0);
        }
    }

    void TearDown() override
    {
        ClearGlobalConList();
        NetzManagerFixture::TearDown();
    }

    void Nodes(int n)
    {
        std::vector<std::pair<int, int>> points;
        for (int i = 1; i <= n; ++i)
            points.emplace_back(i * 10, 0);
        Fill(KNOMNGR, points);
    }

    CStrObj* Link(int typ, int32_t startNo, int32_t endNo)
    {
        CKyxObjArr* arr = mNetz->Obj(uint16_t(typ));
        auto* link = dynamic_cast<CStrObj*>(arr->AddObj(MakeElement(typ == LEIMNGR ? 1002 : 1004, arr)));
        link->mStart.mKnoNo = startNo;
        link->mEnd.mKnoNo = endNo;
        return link;
    }

    CCoreGraficObj* Node(int32_t n) { return mNetz->Obj(KNOMNGR)->GetObj(n); }
    CCoreGraficObj* Pipe(int32_t n) { return mNetz->Obj(LEIMNGR)->GetObj(n); }
};

TEST_F(KnoConListTest, BuildsGrowsRemovesAndClears)
{
    Nodes(4);
    for (auto [s, e] : std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}, {2, 1}, {0, 3}})
        Link(LEIMNGR, s, e);
    CKnoConList list;
    ASSERT_EQ(list.BuildConList(KNOMNGR, LEIMNGR), 0);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.ConCount(1), 4);
    EXPECT_EQ(list.mConList[1].IsOverflow(), 1);
    EXPECT_EQ(list.mConList[1].Capacity(), 19);
    EXPECT_EQ(list.ConCount(2), 2);
    EXPECT_EQ(list.mConList[2].IsOverflow(), 0);
    // The link without start is only at its end node.
    EXPECT_EQ(list.ConCount(3), 2);
    EXPECT_EQ(list.ConListGetObj(3, 1), Pipe(5));
    EXPECT_EQ(list.ConListGetObj(3, 2), nullptr);
    // A second build of an allocated list is refused.
    EXPECT_EQ(list.AllocConList(4, KNOMNGR, LEIMNGR), 0);

    // The same link added again stays once.
    EXPECT_EQ(list.AddStr(1, 2, 1), 1);
    EXPECT_EQ(list.ConCount(2), 2);

    // Walking the connections of node 1: each link with its other node; the
    // caller advances the position.
    std::multiset<int32_t> others;
    int32_t other = 0;
    CCoreGraficObj* link = nullptr;
    for (int32_t pos = 0; list.NextCon(1, other, link, pos); ++pos)
        others.insert(other);
    EXPECT_EQ(others, (std::multiset<int32_t>{2, 2, 3, 4}));

    // A node beyond the list grows it; the highest node gets an outside
    // block too, which clearing frees.
    for (int i = 5; i <= 9; ++i)
        mNetz->Obj(KNOMNGR)->AddObj(std::make_unique<CStackObj>(mNetz->Obj(KNOMNGR), i, i));
    for (int32_t l = 10; l < 15; ++l)
        EXPECT_EQ(list.AddStr(0, 9, l), 1);
    EXPECT_EQ(list.Count(), 9);
    EXPECT_EQ(list.ConCount(9), 5);
    EXPECT_EQ(list.ConCount(7), 0);

    EXPECT_EQ(list.RemoveStrObj(Pipe(1), 1), 1);
    EXPECT_EQ(list.ConCount(1), 3);
    EXPECT_EQ(list.ConCount(2), 1);
    list.ClearConList();
    EXPECT_EQ(list.IsBuilt(), 0);
    EXPECT_EQ(list.ConCount(1), 0);
}

TEST_F(KnoConListTest, DeletedLinksAreLeftOutAndUnbuiltListsReport)
{
    Nodes(3);
    Link(LEIMNGR, 1, 2);
    Link(LEIMNGR, 2, 3)->SetDeleted(1);
    CKnoConList list;
    int32_t other = 0;
    CCoreGraficObj* link = nullptr;
    int32_t pos = 0;
    OpenTraceFile();
    EXPECT_EQ(list.NextCon(1, other, link, pos), 0);
    EXPECT_NE(TraceText().find("mConList"), std::string::npos);

    ASSERT_EQ(list.BuildConList(KNOMNGR, LEIMNGR), 0);
    EXPECT_EQ(list.ConCount(3), 0);
    EXPECT_EQ(list.ConCount(2), 1);
}

TEST_F(KnoConListTest, FindStrBetweenFindsPipesAndValves)
{
    Nodes(4);
    Link(LEIMNGR, 1, 2);
    Link(LEIMNGR, 3, 2);
    CStrObj* valve = Link(VENMNGR, 2, 4);
    ASSERT_EQ(BuildGlobalConList(KNOMNGR, LEIMNGR), 0);
    EXPECT_EQ(IsGlobalConList(KNOMNGR, LEIMNGR), 1);
    EXPECT_EQ(IsGlobalConList(KNOMNGR, VENMNGR), 0);
    EXPECT_EQ(gConList, gKnoConList.mConList);

    EXPECT_EQ(FindStrBetweenGlobal(2, 3), Pipe(2));
    EXPECT_EQ(FindStrBetweenGlobal(2, 1), Pipe(1));
    EXPECT_EQ(FindStrBetweenGlobal(4, 2), valve);
    EXPECT_EQ(FindStrBetweenGlobal(1, 4), nullptr);

    // The walk at node 2: both pipes from the list, then the valve.
    std::vector<CCoreGraficObj*> seen;
    for (CKnoConIter it(Node(2)); it.Str(); it.Next())
        seen.push_back(it.Str());
    EXPECT_EQ(seen, (std::vector<CCoreGraficObj*>{Pipe(1), Pipe(2), valve}));

    ClearGlobalConList();
    EXPECT_EQ(gConList, nullptr);
    seen.clear();
    for (CKnoConIter it(Node(2)); it.Str(); it.Next())
        seen.push_back(it.Str());
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(KnoConListTest, RemovingANodeOrLinkClearsTheNetworksList)
{
    Nodes(3);
    Link(LEIMNGR, 1, 2);
    Link(LEIMNGR, 2, 3);
    Link(VENMNGR, 1, 3);
    ASSERT_EQ(BuildGlobalConList(KNOMNGR, LEIMNGR), 0);
    EXPECT_EQ(GlobalConCount(2), 2);
    // A valve is not in the list: its removal keeps it.
    EXPECT_EQ(mNetz->Obj(VENMNGR)->RemoveObj(1), 0);
    EXPECT_NE(gConList, nullptr);
    EXPECT_EQ(mNetz->Obj(LEIMNGR)->RemoveObj(1), 0);
    EXPECT_EQ(gConList, nullptr);
    EXPECT_EQ(IsGlobalConList(KNOMNGR, LEIMNGR), 0);
}

// A fixture network with a few dozen nodes; every node's neighbours through
// the list and its number of links through the walk, against networkx over
// the same edges.
TEST_F(KnoConListTest, AdjacencyMatchesNetworkx)
{
    ZLX_REQUIRE_ORACLE(kPython);
    constexpr int kNodeCount = 40;
    Nodes(kNodeCount);
    std::ostringstream edges;
    uint32_t seed = 12345;
    const auto next = [&seed](int mod) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(mod));
    };
    for (int i = 0; i < 90; ++i) {
        const int s = i % 11 == 0 ? 0 : 1 + next(kNodeCount);
        int e = 1 + next(kNodeCount);
        if (e == s)
            e = e % kNodeCount + 1;
        const int typ = i % 15 == 7 ? VENMNGR : LEIMNGR;
        Link(typ, s, e);
        edges << typ << ' ' << s << ' ' << e << '\n';
    }
    const auto path = mScratch.path() / "edges.txt";
    std::ofstream(path) << edges.str();

    ASSERT_EQ(BuildGlobalConList(KNOMNGR, LEIMNGR), 0);
    std::ostringstream ours;
    for (int n = 1; n <= kNodeCount; ++n) {
        std::vector<int32_t> neighbours;
        int32_t other = 0;
        CCoreGraficObj* link = nullptr;
        for (int32_t pos = 0; NextConGlobal(n, other, link, pos); ++pos)
            neighbours.push_back(other);
        std::sort(neighbours.begin(), neighbours.end());
        int degree = 0;
        for (CKnoConIter it(Node(n)); it.Str(); it.Next())
            ++degree;
        ours << n << ':' << degree << ':';
        for (int32_t m : neighbours)
            ours << ' ' << m;
        ours << '\n';
    }

    const std::string script = R"(
import sys, networkx as nx
pipes, every = nx.MultiGraph(), nx.MultiGraph()
for line in open(sys.argv[1]):
    typ, s, e = map(int, line.split())
    every.add_edge(s, e)
    if typ == 2 and s and e:
        pipes.add_edge(s, e)
for n in range(1, int(sys.argv[2]) + 1):
    nb = sorted(m for m in pipes.neighbors(n) for _ in range(pipes.number_of_edges(n, m))) if n in pipes else []
    deg = every.degree(n) if n in every else 0
    print('%d:%d:%s' % (n, deg, ''.join(' %d' % m for m in nb)))
)";
    std::string out;
    ASSERT_EQ(RunCapture({kPython, "-c", script, path.string(), std::to_string(kNodeCount)}, out), 0) << out;
    EXPECT_EQ(ours.str(), out);
}

} // namespace
} // namespace zlxtest
