// The part geometry of links over a real network: direction and length of
// parts, the cut at box and round node symbols, the clip to the view
// against shapely's clip_by_rect, parallel offsets, distances and nearest
// positions against shapely, the part at a percentage, the leader lines
// between two boxes, and the shared record kept to the interface thread.
#include "tests/elements/ElementsFixture.h"
#include "tests/support/ScratchDir.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Runs a python3-shapely script on the lines of input (one case a line)
// and gives its output lines.
std::vector<std::string> Shapely(const char* script, const std::string& input)
{
    // A directory of this run's own: the sharded test processes and other
    // runs on the machine must not share the input file.
    const zlxtest::ScratchDir scratch;
    const std::string file = scratch.write("shapely_in.txt", input).string();
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, file}, out)) << out;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A deterministic stream of coordinates.
struct Lcg {
    uint32_t s = 12345;
    double Next(double lo, double hi)
    {
        s = s * 1103515245u + 12345u;
        return lo + (hi - lo) * double((s >> 8) & 0xFFFF) / 65535.0;
    }
};

class LinkGeometryTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedSizes = gUserSizes;
        mSavedWin = gApplWin.WinRect;
    }
    void TearDown() override
    {
        ResetStrPartCache();
        gUserSizes = mSavedSizes;
        gApplWin.WinRect = mSavedWin;
        ElementsFixture::TearDown();
    }

    // Nodes K1..Kn at the given view positions with display class cls;
    // the pipes given as pairs of node numbers.
    void OpenLinks(const std::vector<std::pair<double, double>>& at, const std::vector<std::pair<int, int>>& pipes,
                   int cls)
    {
        std::vector<std::string> nodes;
        for (size_t i = 0; i < at.size(); ++i)
            nodes.push_back(NodeRow("K" + std::to_string(i + 1), 1000 + double(i), 1000));
        std::vector<std::string> rows;
        for (auto [a, b] : pipes)
            rows.push_back(PipeRow("K" + std::to_string(a), "K" + std::to_string(b)));
        OpenNet('W', nodes, rows);
        SetView();
        gSize.PixPerMm = 3.7f;
        gSize.SymScalX = 1.0f;
        for (size_t i = 0; i < at.size(); ++i) {
            Place(int(i) + 1, at[i].first, at[i].second);
            Kno(int(i) + 1)->SetDisplayClass(cls);
        }
    }

    CStrObj* Pipe(int n) { return dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }

    UserSizes mSavedSizes;
    CWRect mSavedWin;
};

StrPartGeom Part(double x1, double y1, double x2, double y2)
{
    StrPartGeom rec{};
    rec.mX1d = x1;
    rec.mY1d = y1;
    rec.mX2d = x2;
    rec.mY2d = y2;
    StrPartCalcGeom(&rec);
    return rec;
}

} // namespace

TEST(LinkPartGeometry, DirectionLengthAndMidpoint)
{
    struct Case {
        double x1, y1, x2, y2;
        float len, ux, uy;
        int midX, midY;
    };
    const Case cases[] = {
        {0, 0, 30, 0, 30, 1, 0, 15, 0},
        {30, 7, 0, 7, 30, -1, 0, 15, 7},
        {5, 5, 5, -15, 20, 0, -1, 5, -5},
        {5, -15, 5, 5, 20, 0, 1, 5, -5},
        {3, 3, 3, 3, 0, 0, 1, 3, 3}, // length 0: direction (0, 1), no division
        {0, 0, 3, 4, 5, 0.6f, 0.8f, 1, 2},
    };
    for (const Case& c : cases) {
        const StrPartGeom rec = Part(c.x1, c.y1, c.x2, c.y2);
        EXPECT_FLOAT_EQ(rec.mLen, c.len) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_FLOAT_EQ(rec.mUx, c.ux) << c.x2;
        EXPECT_FLOAT_EQ(rec.mUy, c.uy) << c.y2;
        EXPECT_EQ(rec.mMidX, c.midX);
        EXPECT_EQ(rec.mMidY, c.midY);
    }
}

// The clip to the view puts the outside ends onto the band widened by one
// pixel: the same as shapely's clip of the widened rectangle.
TEST_F(LinkGeometryTest, ClipToViewMatchesShapely)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    gApplWin.WinRect.Set(0, 0, 800, 600, GSS);
    struct Bounds {
        int mode;
        double xmin, ymin, xmax, ymax;
    };
    const Bounds bounds[] = {{0, 0, 0, 800, 600}, {1, -32768, -32768, 32767, 32767}, {2, -2000, -2000, 32767, 32767}};
    Lcg r;
    std::ostringstream input;
    std::vector<std::pair<int, StrPartGeom>> parts;
    for (const Bounds& b : bounds)
        for (int i = 0; i < 40; ++i) {
            const double wx = b.xmax - b.xmin, wy = b.ymax - b.ymin;
            StrPartGeom rec{};
            rec.mX1d = r.Next(b.xmin - wx, b.xmax + wx);
            rec.mY1d = r.Next(b.ymin - wy, b.ymax + wy);
            rec.mX2d = r.Next(b.xmin, b.xmax);
            rec.mY2d = r.Next(b.ymin - wy, b.ymax + wy);
            input.precision(17);
            input << rec.mX1d << ' ' << rec.mY1d << ' ' << rec.mX2d << ' ' << rec.mY2d << ' ' << b.xmin - 1 << ' '
                  << b.ymin - 1 << ' ' << b.xmax + 1 << ' ' << b.ymax + 1 << '\n';
            StrPartClipToView(&rec, b.mode);
            parts.emplace_back(b.mode, rec);
        }
    const char* script = R"(
import sys
from shapely.geometry import LineString
from shapely.ops import clip_by_rect
for line in open(sys.argv[1]):
    x1, y1, x2, y2, a, b, c, d = map(float, line.split())
    g = clip_by_rect(LineString([(x1, y1), (x2, y2)]), a, b, c, d)
    if g.is_empty or g.geom_type != 'LineString':
        print('empty')
    else:
        (p, q), (s, t) = g.coords[0], g.coords[-1]
        print(p, q, s, t)
)";
    const std::vector<std::string> out = Shapely(script, input.str());
    ASSERT_EQ(out.size(), parts.size());
    int compared = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (out[i] == "empty")
            continue;
        std::istringstream in(out[i]);
        double p, q, s, t;
        in >> p >> q >> s >> t;
        const StrPartGeom& rec = parts[i].second;
        // shapely may give the ends in either order.
        const double same = std::hypot(rec.mX1d - p, rec.mY1d - q) + std::hypot(rec.mX2d - s, rec.mY2d - t);
        const double swapped = std::hypot(rec.mX1d - s, rec.mY1d - t) + std::hypot(rec.mX2d - p, rec.mY2d - q);
        EXPECT_LT(std::min(same, swapped), 1e-6) << "mode " << parts[i].first << " case " << i << ": " << out[i];
        ++compared;
    }
    EXPECT_GT(compared, 60);
    // A part wholly beyond one bound stays as it is, unclipped.
    StrPartGeom rec = Part(-500, 10, -100, 900);
    StrPartClipToView(&rec, 0);
    EXPECT_EQ(rec.mClipped, 0);
    EXPECT_EQ(rec.mX1d, -500);
    EXPECT_EQ(rec.mY2d, 900);
}

// Ends inside a node symbol go to its edge along the link: boxes (the line
// leaves through the vertical or the horizontal edge, one pixel inside)
// and round symbols (on the circle).
TEST_F(LinkGeometryTest, ClipToSymbolBoxAndRoundSymbols)
{
    OpenLinks({{100, 100}}, {}, 5); // data box: half width 20, half height 15
    CKnoObj* box = Kno(1);
    struct Case {
        double x, y;
        float ux, uy;
        double ex, ey;
    };
    const Case boxCases[] = {
        {130, 100, 1, 0, 130, 100},              // outside: unchanged
        {100, 100, 1, 0, 120, 100},              // horizontal: on the edge
        {100, 100, 0, -1, 100, 85},              // vertical
        {100, 100, 0.6f, 0.8f, 111.25, 114},     // leaves through the top
        {100, 100, 0.96f, 0.28f, 119, 100 + 0.28 * 20 / 0.96}, // leaves through the side
        {90, 95, -0.6f, -0.8f, 90 - 0.6 * 10 / 0.8, 86},
    };
    for (const Case& c : boxCases) {
        double x = c.x, y = c.y;
        ClipToSymbolBox(box, &x, &y, c.ux, c.uy);
        EXPECT_NEAR(x, c.ex, 1e-4) << c.ux << "," << c.uy;
        EXPECT_NEAR(y, c.ey, 1e-4) << c.ux << "," << c.uy;
    }
    gOptnGraf.AllNodesAsCircle = 1;
    box->SetDisplayClass(3); // round: radius half the standard width, 10
    double x = 100, y = 100;
    ClipToSymbolBox(box, &x, &y, 0.6f, 0.8f);
    EXPECT_NEAR(x, 106, 1e-4);
    EXPECT_NEAR(y, 108, 1e-4);
}

// A bound pipe is cut at both node boxes, and its arrow sizes, midpoint
// and symbol gap follow from the cut part.
TEST_F(LinkGeometryTest, BindingCutsAtBothNodes)
{
    OpenLinks({{0, 0}, {200, 0}}, {{1, 2}}, 5);
    StrPartGeom rec{};
    ASSERT_EQ(StrPartSetStr(&rec, Pipe(1), 1), &rec);
    EXPECT_EQ(rec.mCached, Pipe(1));
    EXPECT_DOUBLE_EQ(rec.mX1d, 20);
    EXPECT_DOUBLE_EQ(rec.mX2d, 180);
    EXPECT_FLOAT_EQ(rec.mLen, 160);
    EXPECT_FLOAT_EQ(rec.mTotalLen, 160);
    EXPECT_EQ(rec.mMidX, 100);
    EXPECT_EQ(rec.mArrowLen, 4);
    EXPECT_EQ(rec.mArrowLenSmall, 2);
    // Bound again: the cached link is not computed anew.
    rec.mLen = -1;
    StrPartSetStr(&rec, Pipe(1), 1);
    EXPECT_EQ(rec.mLen, -1);
    // Aggregate symbol: half of 10 mm at 3.7 px/mm.
    rec = StrPartGeom{};
    gOptnGraf.FachData = 1;
    StrPartSetStr(&rec, Pipe(1), 1);
    EXPECT_EQ(rec.mSymHalf, 18);
    EXPECT_EQ(rec.mGapX1, int(100 - 18.5 + 0.5));
    EXPECT_EQ(rec.mGapX2, int(100 + 18.5 + 0.5));
}

// Parallel links lie one spacing to either side, shortened by the spacing
// at both ends; a link drawn the other way lands by its own number; the
// spacing is at most a sixth of the length.
TEST_F(LinkGeometryTest, ParallelOffsets)
{
    gUserSizes.ParalOff = 8; // 29.6 px
    OpenLinks({{0, 0}, {300, 0}, {60, 0}}, {{1, 2}, {1, 2}, {2, 1}, {1, 2}, {1, 3}}, 0);
    struct Case {
        int pipe, parallel;
        double x1, x2, y;
    };
    const double d = 8 * 3.7;
    const Case cases[] = {
        {1, 1, d, 300 - d, d},          // k' = 2: to the left of the direction
        {2, 2, d, 300 - d, -d},         // k' = 3: to the right
        {3, 1, 300 - d, d, d},          // reverse: k' = 1, right of its own direction
        {4, 3, d, 300 - d, 2 * d},      // k' = 4: two spacings
        {5, 1, 10, 50, 10},             // 60 px: spacing 60 / 6
    };
    for (const Case& c : cases) {
        Pipe(c.pipe)->SetParallelNo(c.parallel);
        StrPartGeom rec{};
        StrPartSetStr(&rec, Pipe(c.pipe), 1);
        EXPECT_NEAR(rec.mX1d, c.x1, 1e-4) << c.pipe;
        EXPECT_NEAR(rec.mX2d, c.x2, 1e-4) << c.pipe;
        EXPECT_NEAR(rec.mY1d, c.y, 1e-4) << c.pipe;
        EXPECT_NEAR(rec.mY2d, c.y, 1e-4) << c.pipe;
        EXPECT_FLOAT_EQ(rec.mOrgY1, 0) << c.pipe;
    }
}

// Distances and nearest positions along a link against shapely's distance
// and project; points beyond the ends get the end as foot, 0 or 100 %.
TEST_F(LinkGeometryTest, DistancesAndPositionsMatchShapely)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenLinks({{10, 20}, {250, 140}, {40, 40}, {40, 200}}, {{1, 2}, {3, 4}}, 5);
    Lcg r;
    std::ostringstream input;
    input.precision(17);
    struct Got {
        double dist, pos;
    };
    std::vector<Got> got;
    for (int pipe : {1, 2}) {
        CStrObj* link = Pipe(pipe);
        const CWorldPoint* a = link->StartPos();
        const CWorldPoint* b = link->EndPos();
        for (int i = 0; i < 40; ++i) {
            const CWorldPoint p(r.Next(-100, 400), r.Next(-100, 300));
            StrPartGeom rec{};
            StrPartSelect(&rec, link, 0, nullptr);
            StrPartCalcGeom(&rec);
            CWorldPoint foot;
            const double dist = StrPartDistToPoint(&rec, p, &foot);
            const double pos = link->NearestPosPercent(p, nullptr, nullptr);
            got.push_back({dist, pos});
            input << a->x << ' ' << a->y << ' ' << b->x << ' ' << b->y << ' ' << p.x << ' ' << p.y << '\n';
        }
    }
    const char* script = R"(
import sys
from shapely.geometry import LineString, Point
for line in open(sys.argv[1]):
    x1, y1, x2, y2, px, py = map(float, line.split())
    l = LineString([(x1, y1), (x2, y2)])
    p = Point(px, py)
    print(l.distance(p), l.project(p, normalized=True) * 100)
)";
    const std::vector<std::string> out = Shapely(script, input.str());
    ASSERT_EQ(out.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        std::istringstream in(out[i]);
        double dist, pos;
        in >> dist >> pos;
        EXPECT_NEAR(got[i].dist, dist, 1e-3) << i;
        EXPECT_NEAR(got[i].pos, pos, 1e-3) << i;
    }
    // On the extension beyond the end: the end is the foot.
    CStrObj* link = Pipe(2); // (40, 40) to (40, 200)
    StrPartGeom rec{};
    StrPartSelect(&rec, link, 0, nullptr);
    StrPartCalcGeom(&rec);
    CWorldPoint foot;
    EXPECT_DOUBLE_EQ(StrPartDistToPoint(&rec, CWorldPoint(40.0, 230.0), &foot), 30);
    EXPECT_EQ(foot.x, 40);
    EXPECT_EQ(foot.y, 200);
    EXPECT_DOUBLE_EQ(StrPartDistToPoint(&rec, CWorldPoint(40.0, 0.0), &foot), 40);
    EXPECT_EQ(foot.y, 40);
    int part = -1;
    EXPECT_FLOAT_EQ(link->NearestPosPercent(CWorldPoint(45.0, 500.0), &part, &foot), 100);
    EXPECT_EQ(part, 0);
    EXPECT_FLOAT_EQ(link->NearestPosPercent(CWorldPoint(45.0, -500.0), nullptr, nullptr), 0);
    // A part of length 0: the start is the foot.
    StrPartGeom dot = Part(5, 5, 5, 5);
    EXPECT_DOUBLE_EQ(StrPartDistToPoint(&dot, CWorldPoint(8.0, 9.0), &foot), 5);
    EXPECT_EQ(foot.x, 5);
}

TEST_F(LinkGeometryTest, HitsAndBandCrossings)
{
    OpenLinks({{0, 0}, {200, 100}}, {{1, 2}}, 0);
    CStrObj* link = Pipe(1);
    gOptn.SearchWStr = 5;
    const CWorldPoint near(100.0, 53.0); // 3 / sqrt(1.25) = 2.7 px off the line
    const CWorldPoint far(100.0, 62.0);
    EXPECT_EQ(link->IsPointInRect(&near), 1);
    EXPECT_EQ(SharedStrPartGeom().mCached, link);
    EXPECT_EQ(link->IsPointInRect(&far), 0);
    EXPECT_EQ(link->CrossesBand(60, 40, 90, 110), 1);  // around the middle
    EXPECT_EQ(link->CrossesBand(100, 80, 0, 20), 0);   // above the start
    EXPECT_EQ(link->CrossesBand(10, -10, 300, 400), 0); // right of the link
}

// A lasso of the square 0..100 given by its crossings in the columns 10
// and 50 takes a link with an end inside; by rows the keys are y values.
TEST_F(LinkGeometryTest, LassoTakesALinkWithAnEndInside)
{
    OpenLinks({{50, 30}, {300, 300}, {20, 30}, {50, 130}}, {{1, 2}, {3, 4}}, 0);
    const int keys[] = {0, 10, 10, 50, 50};
    const int crossings[] = {0, 0, 100, 0, 100};
    EXPECT_EQ(Pipe(1)->CornerInPolygon(1, 4, keys, crossings), 1); // (50, 30) inside
    EXPECT_EQ(Pipe(2)->CornerInPolygon(1, 4, keys, crossings), 0); // (20, 30) no column, (50, 130) above
    const int rows[] = {0, 30, 30};
    const int across[] = {0, 0, 100};
    EXPECT_EQ(Pipe(1)->CornerInPolygon(0, 2, rows, across), 1);  // row 30, x 50 between 0 and 100
    EXPECT_EQ(Pipe(2)->CornerInPolygon(0, 2, rows, across), 1);  // (20, 30)
    EXPECT_EQ(Pipe(2)->CornerInPolygon(0, 0, rows, across), 0);
}

TEST(LinkPartGeometry, PartAtPercentNeverRunsPastTheLastPart)
{
    const float lens[] = {10, 30, 60};
    struct Case {
        float percent;
        int part;
        float from, to;
    };
    const Case cases[] = {
        {0, 2, 40, 100},   // 0 %: the longest part
        {5, 0, 0, 10},
        {10, 1, 10, 40},   // the first part whose sum reaches beyond 10 %
        {50, 2, 40, 100},
        {99.9f, 2, 40, 100},
        {100, 2, 40, 100}, // the last part, not one past it
        {250, 2, 40, 100},
    };
    for (const Case& c : cases) {
        float from = -1, to = -1;
        EXPECT_EQ(PartAtPercent(lens, 3, c.percent, &from, &to), c.part) << c.percent;
        EXPECT_FLOAT_EQ(from, c.from) << c.percent;
        EXPECT_FLOAT_EQ(to, c.to) << c.percent;
    }
    const float none[] = {0, 0};
    EXPECT_EQ(PartAtPercent(none, 2, 50, nullptr, nullptr), 0);
}

// The quadrant of the second box seen from the first, the pair of sides
// the leader joins, and the ends pulled out of their boxes.
TEST(LinkPartGeometry, LeaderQuadrantsAndSides)
{
    struct Case {
        double x2, y2;
        int quadrant, side;
        double x1, y1, ex2, ey2;
    };
    const Case cases[] = {
        {100, 10, 0, 3, 10, 0, 90, 10},
        {-100, 10, 1, 2, -10, 0, -90, 10},
        {-100, -10, 2, 2, -10, 0, -90, -10},
        {100, -10, 3, 3, 10, 0, 90, -10},
        {10, 100, 0, 0, 0, 5, 10, 95},
        {-10, 100, 1, 0, 0, 5, -10, 95},
        {-10, -100, 2, 1, 0, -5, -10, -95},
        {10, -100, 3, 1, 0, -5, 10, -95},
    };
    for (const Case& c : cases) {
        StrPartGeom rec{};
        rec.mX2d = c.x2;
        rec.mY2d = c.y2;
        rec.mBoxW1 = rec.mBoxW2 = 10;
        rec.mBoxH1 = rec.mBoxH2 = 5;
        LeaderQuadrant(&rec);
        EXPECT_EQ(rec.mQuadrant, c.quadrant) << c.x2 << "," << c.y2;
        EXPECT_EQ(rec.mSide, c.side) << c.x2 << "," << c.y2;
        LeaderPullStart(&rec);
        LeaderPullEnd(&rec);
        EXPECT_EQ(rec.mX1d, c.x1);
        EXPECT_EQ(rec.mY1d, c.y1);
        EXPECT_EQ(rec.mX2d, c.ex2);
        EXPECT_EQ(rec.mY2d, c.ey2);
    }
}

// Only the interface thread uses the shared record: another thread (the
// print thread draws the plan) gets its own, kept between its calls and
// reported nowhere; a reset asked by another thread is applied before the
// interface thread's next use and the other threads'.
TEST_F(LinkGeometryTest, SharedRecordStaysOnTheInterfaceThread)
{
    OpenLinks({{0, 0}, {200, 0}}, {{1, 2}}, 0);
    StrPartGeom& shared = SharedStrPartGeom();
    StrPartSetStr(&shared, Pipe(1), 0);
    ASSERT_EQ(shared.mCached, Pipe(1));
    const StrPartGeom* seen = nullptr;
    const CStrObj* keptBound = nullptr;
    const CStrObj* afterReset = Pipe(1);
    std::thread worker([&] {
        seen = &SharedStrPartGeom();
        StrPartSetStr(&SharedStrPartGeom(), Pipe(1), 0);
        keptBound = SharedStrPartGeom().mCached;
        ResetStrPartCache();
        afterReset = SharedStrPartGeom().mCached;
    });
    worker.join();
    EXPECT_NE(seen, &shared);
    EXPECT_EQ(keptBound, Pipe(1));
    EXPECT_EQ(afterReset, nullptr);
    EXPECT_EQ(TraceText().find("IsApplThread()"), std::string::npos);
    EXPECT_EQ(shared.mCached, Pipe(1)); // untouched by the worker
    EXPECT_EQ(SharedStrPartGeom().mCached, nullptr);
}
