// The spatial index of one element type: cell keys (also with negative
// rows), cells and the grid set-up with its limits, the cell size against
// the search limit, ties in neighbourhood order, pipe segments entered per
// cell, the end node chosen at half the pipe, the statistics line, and the
// queries checked against a brute-force search over random networks.
#include "SOURCE/netmodel/QuadMap.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/loadprof/ProjectFlags.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "tests/netmodel/NetzManagerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zlxtest {
namespace {

TEST(QuadCellKey, NegativeRowsNeitherCollideNorOverwriteTheColumn)
{
    // Sign extension of j would give (1, -1) and (0, -1) the same key.
    EXPECT_NE(QuadCellKey({1, -1}), QuadCellKey({0, -1}));
    EXPECT_EQ(QuadCellKey({1, -1}), int32_t(0x1FFFF));
    // Keys order by column first, whatever the row.
    EXPECT_LT(QuadCellKey({0, -1}), QuadCellKey({1, -32767}));
    EXPECT_LT(QuadCellKey({-1, 32767}), QuadCellKey({0, -32767}));
    EXPECT_LT(QuadCellKey({-2, -1}), QuadCellKey({-1, 0}));

    std::set<int32_t> keys;
    std::vector<int16_t> values = {-32767, -32766, -2, -1, 0, 1, 2, 32766, 32767};
    for (int16_t i : values)
        for (int16_t j : values)
            keys.insert(QuadCellKey({i, j}));
    EXPECT_EQ(keys.size(), values.size() * values.size());
}

TEST(QuadNeighbour, NumbersTheNineCells)
{
    const CQuadCell c{10, -3};
    const std::vector<std::pair<int, int>> expected = {{10, -3}, {11, -3}, {9, -3}, {10, -2}, {10, -4},
                                                       {11, -2}, {11, -4}, {9, -2}, {9, -4}};
    for (int n = 0; n < 9; ++n) {
        const CQuadCell got = QuadNeighbour(c, n);
        EXPECT_EQ(std::make_pair(int(got.i), int(got.j)), expected[size_t(n)]) << "neighbour " << n;
    }
}

class QuadMapTest : public NetzManagerFixture {
protected:
    void SetUp() override
    {
        NetzManagerFixture::SetUp();
        Build(3, {{KNOMNGR, 1001}, {LEIMNGR, 1002, 0, 0, false, {KNOMNGR}}});
        mNetz->mLengthInMetres = 1;
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        for (int typ : {KNOMNGR, LEIMNGR}) {
            CKyxObjArr* arr = mNetz->Obj(uint16_t(typ));
            ASSERT_EQ(arr->Allocate(MakeElement(typ == KNOMNGR ? 1001 : 1002, arr)), 0);
        }
        SetBorder(0, 0, 1000, 1000);
    }

    void TearDown() override
    {
        ClearGlobalConList();
        gTraceLevel = 0;
        NetzManagerFixture::TearDown();
    }

    void SetBorder(double x1, double y1, double x2, double y2) { mNetz->Data()->Border.Set(x1, y1, x2, y2, GSS); }

    CKnoObj* Node(double x, double y)
    {
        CKyxObjArr* arr = mNetz->Obj(KNOMNGR);
        auto* node = dynamic_cast<CKnoObj*>(arr->AddObj(MakeElement(1001, arr)));
        node->mPos = CWorldPoint(x, y);
        return node;
    }

    CLeiObj* Pipe(const CKnoObj* a, const CKnoObj* b)
    {
        CKyxObjArr* arr = mNetz->Obj(LEIMNGR);
        auto* pipe = dynamic_cast<CLeiObj*>(arr->AddObj(MakeElement(1002, arr)));
        pipe->mStart.mKnoNo = a ? a->ArrNo() : 0;
        pipe->mEnd.mKnoNo = b ? b->ArrNo() : 0;
        return pipe;
    }

    static CWorldPoint At(double x, double y) { return CWorldPoint(x, y); }
};

// Accepts every object but one.
class CRejectOne : public CObjFilter {
public:
    explicit CRejectOne(CCoreGraficObj* obj) : mObj(obj) {}
    int Accept(CCoreGraficObj* obj) override { return obj != mObj; }
    CCoreGraficObj* mObj;
};

TEST_F(QuadMapTest, CellsTruncateTowardZeroFromTheGridOrigin)
{
    SetBorder(100, 200, 1000, 1000);
    ASSERT_EQ(SetUpQuadGrid(50), 0);
    EXPECT_DOUBLE_EQ(CQuadMap::smSetUp.mWorldMaxOff, 50);
    struct Case {
        double x, y;
        int i, j;
    };
    for (const Case& c : std::vector<Case>{{100, 200, 0, 0},
                                           {60.5, 200, 0, 0},
                                           {100, 150.1, 0, 0},
                                           {50.5, 151, 0, 0},
                                           {40, 200, -1, 0},
                                           {149.9, 249.9, 0, 0},
                                           {150, 250, 1, 1},
                                           {1e12, -1e12, 32767, -32767}}) {
        const CQuadCell cell = QuadCellOf(c.x, c.y);
        EXPECT_EQ(std::make_pair(int(cell.i), int(cell.j)), std::make_pair(c.i, c.j)) << c.x << ", " << c.y;
    }
}

TEST_F(QuadMapTest, TooManyCellsGiveMessage2815AndBuildFails)
{
    SetBorder(0, 0, 10, 1e6);
    Node(5, 5);
    {
        CQuadMap map;
        EXPECT_EQ(map.Build(KNOMNGR, 25, 0, 0), -1);
    }
    const std::string trace = Trace();
    EXPECT_NE(trace.find("Y-Richtung (1000000)"), std::string::npos) << trace;

    // The explicit grid allows negative extents down to -32767 cells.
    EXPECT_EQ(SetUpQuadGridExplicit(0, 0, -32767 * 10.0, 10, 10), 0);
    EXPECT_EQ(SetUpQuadGridExplicit(0, 0, -32768 * 10.0, 10, 10), -1);
    EXPECT_EQ(SetUpQuadGridExplicit(0, 0, 10, 10, 0), -1);
    // The network grid allows none.
    CWRect& border = mNetz->Data()->Border;
    border.x1 = 10;
    border.x2 = 0;
    EXPECT_EQ(SetUpQuadGrid(25), -1);
}

TEST_F(QuadMapTest, ShortDistanceGivesCellsOf25ButKeepsItsLimit)
{
    CKnoObj* near = Node(520, 500);
    CKnoObj* far = Node(500, 512);
    CQuadMap map;
    ASSERT_EQ(map.Build(KNOMNGR, 10, 0, 0), 0);
    EXPECT_DOUBLE_EQ(CQuadMap::smSetUp.mWorldMaxOff, 25);
    const CWorldPoint p = At(500, 500);
    EXPECT_EQ(map.FindNearestObj(&p, nullptr, nullptr), nullptr);
    CRejectOne none(nullptr);
    const CWorldPoint q = At(512, 503);
    EXPECT_EQ(map.FindNearestObj(&q, nullptr, &none), near);
    EXPECT_NEAR(map.mBestDist, std::hypot(8, 3), 1e-12);
    const CWorldPoint r = At(500, 503);
    EXPECT_EQ(map.FindNearestObj(&r, nullptr, nullptr), far);
}

TEST_F(QuadMapTest, EqualDistancesGoToTheFirstInNeighbourhoodOrder)
{
    // Cell size 100: the point lies in cell (5, 5).
    CKnoObj* left = Node(450, 550);   // cell (4, 5), neighbour 2
    CKnoObj* same = Node(550, 550);   // cell (5, 5), neighbour 0
    CKnoObj* later = Node(500, 600);  // cell (5, 6), neighbour 3
    CKnoObj* second = Node(500, 500); // cell (5, 5), after `same`
    (void)later;
    CQuadMap map;
    ASSERT_EQ(map.Build(KNOMNGR, 100, 0, 0), 0);
    const CWorldPoint p = At(500, 550);
    EXPECT_EQ(map.FindNearestObj(&p, nullptr, nullptr), same);
    CRejectOne notSame(same);
    EXPECT_EQ(map.FindNearestObj(&p, nullptr, &notSame), second);
    EXPECT_EQ(map.mHitPos.x, 500);
    EXPECT_EQ(map.mHitPos.y, 500);
    second->mPos = CWorldPoint(900, 900);
    EXPECT_EQ(map.FindNearestObj(&p, nullptr, &notSame), left);
}

TEST_F(QuadMapTest, PipesAreEnteredPerCellAndTiesGoToTheLowerNumber)
{
    CKnoObj* a = Node(10, 60);
    CKnoObj* b = Node(90, 60);
    Pipe(a, b);
    {
        CQuadMap map;
        ASSERT_EQ(map.Build(LEIMNGR, 25, 0, 0), 0);
        EXPECT_EQ(map.mPoints, 4);
        EXPECT_EQ(map.mPipeMatrix.size(), 4u);
    }
    // A second pipe parallel to the first, as far from the point.
    CLeiObj* lower = dynamic_cast<CLeiObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    Pipe(Node(10, 100), Node(90, 100));
    CQuadMap map;
    ASSERT_EQ(map.Build(LEIMNGR, 25, 0, 0), 0);
    const CWorldPoint p = At(50, 80);
    EXPECT_EQ(map.FindNearestStr(&p, nullptr, nullptr, nullptr), lower);
    EXPECT_EQ(map.mHitObj, lower);
    EXPECT_DOUBLE_EQ(map.mBestDist, 20);
    EXPECT_DOUBLE_EQ(map.mHitPos.x, 50);
    EXPECT_DOUBLE_EQ(map.mHitPos.y, 60);
    EXPECT_EQ(map.mSearches, 2);
}

TEST_F(QuadMapTest, HitAtHalfThePipeGivesTheStartNode)
{
    CKnoObj* start = Node(100, 100);
    CKnoObj* end = Node(300, 100);
    Pipe(start, end);
    CQuadMap map;
    ASSERT_EQ(map.Build(LEIMNGR, 80, 0, 0), 0);
    const CWorldPoint half = At(200, 150);
    EXPECT_EQ(map.FindNearestObj(&half, nullptr, nullptr), start);
    const CWorldPoint beyond = At(200.2, 150);
    EXPECT_EQ(map.FindNearestObj(&beyond, nullptr, nullptr), end);
    const CWorldPoint tooFar = At(200, 181);
    EXPECT_EQ(map.FindNearestObj(&tooFar, nullptr, nullptr), nullptr);
}

TEST_F(QuadMapTest, StraightLinesMeasureToTheNearerEnd)
{
    CKnoObj* start = Node(100, 100);
    CKnoObj* end = Node(300, 100);
    CLeiObj* pipe = Pipe(start, end);
    CQuadMap map;
    ASSERT_EQ(map.Build(LEIMNGR, 100, QUADMAP_STRAIGHT, 0), 0);
    const CWorldPoint p = At(260, 130);
    EXPECT_EQ(map.FindNearestStr(&p, nullptr, nullptr, nullptr), pipe);
    EXPECT_DOUBLE_EQ(map.mBestDist, 50);
    EXPECT_EQ(map.mHitPos.x, 300);
    EXPECT_EQ(map.FindNearestObj(&p, nullptr, nullptr), end);
    // Along the middle the ends are too far, though the line is near.
    const CWorldPoint mid = At(200, 110);
    EXPECT_EQ(map.FindNearestStr(&mid, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(QuadMapTest, ExcludedAndAlreadyJoinedPipesAreLeftOut)
{
    CKnoObj* a = Node(100, 100);
    CKnoObj* b = Node(300, 100);
    CKnoObj* c = Node(200, 300);
    CKnoObj* house = Node(200, 150);
    CLeiObj* ab = Pipe(a, b);
    Pipe(house, c);
    CQuadMap map;
    ASSERT_EQ(map.Build(LEIMNGR, 100, 0, 0), 0);
    ASSERT_EQ(BuildGlobalConList(KNOMNGR, LEIMNGR), 0);
    const CWorldPoint p = At(200, 140);
    // The house's own pipe is nearest; excluding the house leaves the other.
    EXPECT_NE(map.FindNearestStr(&p, nullptr, nullptr, nullptr), ab);
    EXPECT_EQ(map.FindNearestStr(&p, nullptr, nullptr, house), ab);
    // A node that uses the pipe, or is joined to one of its ends, drops it.
    EXPECT_EQ(map.FindNearestStr(&p, nullptr, a, house), nullptr);
    Pipe(c, b);
    ASSERT_EQ(BuildGlobalConList(KNOMNGR, LEIMNGR), 0);
    EXPECT_EQ(map.FindNearestStr(&p, nullptr, c, house), nullptr);
    map.mFlags |= QUADMAP_NOCONCHECK;
    EXPECT_EQ(map.FindNearestStr(&p, nullptr, c, house), ab);
}

// A filter over pipes (the pressure zone of the consumption distribution)
// restricts the search: a nearer pipe it rejects does not hide the nearest
// one it accepts, and the result is that pipe's nearer end node.
TEST_F(QuadMapTest, AFilterOverPipesFindsTheNearestAcceptedPipe)
{
    CKnoObj* a = Node(100, 100);
    CKnoObj* b = Node(300, 100);
    CKnoObj* c = Node(100, 200);
    CKnoObj* d = Node(300, 200);
    CLeiObj* nearer = Pipe(a, b);
    CLeiObj* farther = Pipe(c, d);
    CQuadMap map;
    ASSERT_EQ(map.Build(LEIMNGR, 100, 0, 0), 0);
    const CWorldPoint p = At(150, 130);
    EXPECT_EQ(map.FindNearestObj(&p, nullptr, nullptr), a);
    CRejectOne notNearer(nearer);
    EXPECT_EQ(map.FindNearestObj(&p, nullptr, &notNearer), c);
    EXPECT_EQ(map.mHitObj, farther);
    EXPECT_DOUBLE_EQ(map.mBestDist, 70);
    EXPECT_EQ(map.FindNearestStr(&p, nullptr, nullptr, nullptr, &notNearer), farther);
    // Nothing accepted within the distance: no hit.
    CRejectOne notFarther(farther);
    const CWorldPoint low = At(150, 260);
    EXPECT_EQ(map.FindNearestObj(&low, nullptr, &notFarther), nullptr);
}

TEST_F(QuadMapTest, StatisticsLineAndSeamsSayWhatIsMissing)
{
    gTraceLevel = 2;
    CKnoObj* a = Node(10, 60);
    CKnoObj* b = Node(90, 60);
    Pipe(a, b);
    // A pipe whose first bend lies beyond the bend manager: reported, and
    // indexed as a straight pipe.
    CLeiObj* bent = Pipe(a, b);
    bent->mFirstKni = 7;
    {
        CQuadMap map;
        ASSERT_EQ(map.Build(LEIMNGR, 25, 0, 0), 0);
        const CWorldPoint p = At(50, 70);
        EXPECT_NE(map.FindNearestStr(&p, nullptr, nullptr, nullptr), nullptr);
        // The project selection holds every object: a stale mark of being
        // left out goes.
        a->mState |= OBJSTATE_NOTINPROJECT;
        CQuadMap project;
        EXPECT_EQ(project.Build(LEIMNGR, 25, QUADMAP_PROJECT, 0), 0);
        EXPECT_EQ(a->mState & OBJSTATE_NOTINPROJECT, 0u);
    }
    const std::string trace = Trace();
    const std::string name = mNetz->Obj(LEIMNGR)->Name();
    EXPECT_NE(trace.find("CQuadMap::MakePipeQuadrants on 2 " + name + ": 8 Points\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find("CQuadMap for " + name + " statistics:\n   mPoints = 8, mTrials = 1, mSearches = 2\n"
                         "   mSkippedPoints = 0, mMatches = 1\n"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("\"mFirstKni <= KniMngr()->Count()\" (7)"), std::string::npos) << trace;
    EXPECT_NE(trace.find("PrepareProjectFlags: every object is in the project selection"), std::string::npos);
}

// The distance from p to segment a-b and its foot, by the clamped
// projection.
double BruteSegment(const CWorldPoint& a, const CWorldPoint& b, const CWorldPoint& p, double& fx, double& fy, double& t)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    fx = a.x + t * dx;
    fy = a.y + t * dy;
    return std::hypot(p.x - fx, p.y - fy);
}

TEST_F(QuadMapTest, QueriesAgreeWithBruteForceOnRandomNetworks)
{
    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> coord(10, 990);
    std::vector<CKnoObj*> nodes;
    for (int i = 0; i < 120; ++i)
        nodes.push_back(Node(coord(rng), coord(rng)));
    std::uniform_int_distribution<size_t> pick(0, nodes.size() - 1);
    std::vector<CLeiObj*> pipes;
    for (int i = 0; i < 150; ++i) {
        const size_t s = pick(rng);
        size_t e = pick(rng);
        while (e == s)
            e = pick(rng);
        pipes.push_back(Pipe(nodes[s], nodes[e]));
    }
    constexpr double kDist = 60;
    std::vector<CWorldPoint> queries;
    for (int i = 0; i < 300; ++i)
        queries.push_back(At(coord(rng), coord(rng)));

    {
        CQuadMap map;
        ASSERT_EQ(map.Build(KNOMNGR, kDist, 0, 0), 0);
        int found = 0;
        for (const CWorldPoint& q : queries) {
            CKnoObj* best = nullptr;
            double bestDist = 1e20;
            for (CKnoObj* n : nodes)
                if (const double d = n->mPos.Dist(q); d <= kDist && d < bestDist) {
                    best = n;
                    bestDist = d;
                }
            ASSERT_EQ(map.FindNearestObj(&q, nullptr, nullptr), best) << q.x << ", " << q.y;
            found += best ? 1 : 0;
        }
        EXPECT_GT(found, 50);
    }

    CQuadMap map;
    ASSERT_EQ(map.Build(LEIMNGR, kDist, 0, 0), 0);
    int found = 0;
    for (const CWorldPoint& q : queries) {
        double bestDist = 1e20;
        for (CLeiObj* pipe : pipes) {
            double fx = 0, fy = 0, t = 0;
            if (const double d = BruteSegment(*pipe->StartPos(), *pipe->EndPos(), q, fx, fy, t); d <= kDist)
                bestDist = std::min(bestDist, d);
        }
        auto* hit = dynamic_cast<CLeiObj*>(map.FindNearestStr(&q, nullptr, nullptr, nullptr));
        ASSERT_EQ(hit != nullptr, bestDist < 1e20) << q.x << ", " << q.y;
        if (!hit)
            continue;
        ++found;
        // Pipes that share the nearest end node tie; any of them may win
        // by rounding, so the hit is checked by its own distance and foot.
        double fx = 0, fy = 0, t = 0;
        const double d = BruteSegment(*hit->StartPos(), *hit->EndPos(), q, fx, fy, t);
        EXPECT_NEAR(d, bestDist, 1e-9) << q.x << ", " << q.y;
        // The link's part record keeps its ends and direction in single
        // precision.
        EXPECT_NEAR(map.mBestDist, d, 1e-4);
        EXPECT_NEAR(map.mHitPos.x, fx, 1e-4);
        EXPECT_NEAR(map.mHitPos.y, fy, 1e-4);
        EXPECT_EQ(map.mHitSeg, 0);
        CCoreGraficObj* node = map.FindNearestObj(&q, nullptr, nullptr);
        EXPECT_EQ(node, t <= 0.5 ? hit->StartKno() : hit->EndKno());
    }
    EXPECT_GT(found, 100);
}

} // namespace
} // namespace zlxtest
