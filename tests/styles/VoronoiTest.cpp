// The Voronoi areas of a manager's objects: the areas against scipy's
// diagram clipped to the view by shapely, the sites that share an integer
// position or lie too close together, the view's corners, areas of many
// vertices, and the style drawing borders or filled areas.
#include "tests/base/BaseFixture.h"
#include "tests/elements/DrawWindowFixture.h"
#include "tests/objects/HandMadeArrays.h"
#include "tests/support/Oracle.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/AreaCaches.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/styles/Voronoi.h"
#include "SOURCE/styles/VoronoiGen.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class VoronoiTest : public zlxtest::BaseFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("NODE", 0, 1001, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("PIPE", 0, 1002, nullptr));
        gElementMngr = &mTypes;
        OpenNet();
        Make(1, "NODE", 1001);
        Make(2, "PIPE", 1002);
        mSavedView = gApplWin.WinRect;
        gApplWin.WinRect.Set(0, 0, 800, 600, GSS);
    }
    void TearDown() override
    {
        FreeVoronoi();
        gDrawWin = NULL_WIN;
        if (mApp)
            xvt_app_destroy();
        gApplWin.WinRect = mSavedView;
        ReleaseArrays();
        gElementMngr = nullptr;
        BaseFixture::TearDown();
    }

    // One node per position, numbered from 1 in the order given.
    void Sites(const std::vector<std::pair<double, double>>& at)
    {
        Arr(1).AddObjects(int32_t(at.size()));
        for (size_t i = 0; i < at.size(); ++i)
            Node(int32_t(i + 1))->Pos()->SetDev(at[i].first, at[i].second);
    }
    CFreeMoveObj* Node(int32_t n) { return dynamic_cast<CFreeMoveObj*>(Arr(1).GetObj(n)); }

    // The edges between sites a and b.
    static int EdgesBetween(int a, int b)
    {
        int n = 0;
        for (const VoronoiEdge& e : VoronoiGenerator()->Edges())
            n += (e.site1 == a && e.site2 == b) || (e.site1 == b && e.site2 == a);
        return n;
    }
    static bool HasPoint(const std::vector<VoronoiPoint>& cell, double x, double y)
    {
        for (const VoronoiPoint& p : cell)
            if (p.x == x && p.y == y)
                return true;
        return false;
    }

    // A white window of 200 x 150 as the drawing target, the view its
    // client area.
    void Window()
    {
        mApp = true;
        int w = 0;
        ASSERT_TRUE(OpenWhiteDrawWindow(200, 150, w, mH));
        gApplWin.WinRect.Set(0, 0, w, mH, GSS);
    }
    // The pixel at view position (x, y).
    uint32_t Pixel(int x, int y) { return kit::GetPixel(gDrawWin, x, mH - y) & 0xFFFFFF; }

    // A Voronoi style of the nodes with values 1, 5 and 9 in three steps.
    static void Prepare(CVoronoiStyle& style, int flags)
    {
        style.mMngrIndex = 1;
        style.mFlags = flags;
        style.mStepCount = 3;
        style.mStepAttribs = {10, 11, 12};
        ASSERT_EQ(0, style.CStyle::Activate());
        for (int n = 1; n <= 3; ++n)
            style.SetVal(n, float(4 * n - 3));
    }

    CElementMngr mTypes;
    CWRect mSavedView{GSS};
    bool mApp = false;
    int mH = 0;
};

std::string Num(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// scipy's diagram of the sites (closed by four far points) clipped to the
// view: prints the largest Hausdorff distance and the sites whose areas
// differ in shape or emptiness.
constexpr const char* kCompareCells = R"(
import sys
import numpy as np
from scipy.spatial import Voronoi
from shapely.geometry import Polygon, box
l, b, r, t = map(float, sys.argv[1].split())
sites = [tuple(map(float, p.split(','))) for p in sys.argv[2].split(';')]
cells = [[tuple(map(float, q.split(','))) for q in c.split()] for c in sys.argv[3].split('|')]
view = box(l, b, r, t)
cx, cy, far = (l + r) / 2, (b + t) / 2, 1e7
vor = Voronoi(np.array(sites + [(cx - far, cy), (cx + far, cy), (cx, cy - far), (cx, cy + far)]))
worst, bad = 0.0, []
for i in range(len(sites)):
    region = vor.regions[vor.point_region[i]]
    ref = Polygon(vor.vertices[region]).intersection(view)
    mine = cells[i]
    if ref.is_empty or ref.area < 1e-9:
        if len(mine) >= 3:
            bad.append(i)
        continue
    if len(mine) < 3:
        bad.append(i)
        continue
    p = Polygon(mine)
    if not p.is_valid or not p.exterior.is_ccw or abs(p.area - ref.area) > 1e-6 * ref.length:
        bad.append(i)
    worst = max(worst, p.hausdorff_distance(ref), ref.hausdorff_distance(p))
print(worst, len(bad), *bad)
)";

// Our areas of the sites in the view 0 0 800 600 against scipy's; the
// sites are the nodes of manager 1.
void ExpectScipysAreas(const std::vector<std::pair<double, double>>& at)
{
    BuildVoronoi(1, 0, nullptr, nullptr);
    ASSERT_NE(nullptr, VoronoiGenerator());
    const std::vector<std::vector<VoronoiPoint>> cells = VoronoiCells();
    ASSERT_EQ(at.size(), cells.size());
    std::string sites, polygons;
    for (size_t i = 0; i < at.size(); ++i) {
        sites += (i ? ";" : "") + Num(at[i].first) + "," + Num(at[i].second);
        polygons += i ? "|" : "";
        for (const VoronoiPoint& p : cells[i])
            polygons += Num(p.x) + "," + Num(p.y) + " ";
    }
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kCompareCells, "0 0 800 600", sites, polygons}, out))
        << out;
    double worst = 1;
    int bad = -1;
    ASSERT_EQ(2, std::sscanf(out.c_str(), "%lf %d", &worst, &bad)) << out;
    EXPECT_EQ(0, bad) << out;
    EXPECT_LT(worst, 1e-6) << out;
}

TEST_F(VoronoiTest, AreasOf50RandomSitesAreScipysClippedToTheView)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    // Some sites lie outside the view, whose areas reach into it or not.
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> x(-40, 840), y(-40, 640);
    std::vector<std::pair<double, double>> at;
    for (int i = 0; i < 50; ++i)
        at.emplace_back(x(random), y(random));
    Sites(at);
    ExpectScipysAreas(at);
}

TEST_F(VoronoiTest, AreasOfSitesOnAGridAreScipysClippedToTheView)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    // Four sites on one circle around every vertex inside: the vertex is
    // found once per pair of edges, in the last bits apart.
    std::vector<std::pair<double, double>> at;
    for (int i = 0; i < 50; ++i)
        at.emplace_back((i * 7 % 17) * 50, (i * 11 % 13) * 50);
    Sites(at);
    ExpectScipysAreas(at);
}

TEST_F(VoronoiTest, ObjectsAtOneIntegerPositionFormOneSite)
{
    Sites({{100.2, 100.3}, {100.9, 100.1}, {300, 300}});
    BuildVoronoi(1, 0, nullptr, nullptr);
    const auto cells = VoronoiCells();
    ASSERT_EQ(3u, cells.size());
    EXPECT_FALSE(cells[0].empty());
    EXPECT_TRUE(cells[1].empty()) << "the second object at (100, 100) has no area";
    EXPECT_EQ(1, EdgesBetween(1, 3));
    EXPECT_EQ(0, EdgesBetween(2, 3));
}

TEST_F(VoronoiTest, SitesLessThanOneUnitApartGetNoEdgeBetweenThem)
{
    Sites({{100.4, 100}, {101.2, 100}, {100.8, 400}, {101.2, 98.5}});
    BuildVoronoi(1, 0, nullptr, nullptr);
    EXPECT_EQ(0, EdgesBetween(1, 2)) << "0.8 apart";
    EXPECT_EQ(1, EdgesBetween(2, 4)) << "1.5 apart";
    EXPECT_EQ(1, EdgesBetween(1, 3));
    EXPECT_EQ(1, EdgesBetween(2, 3));
}

TEST_F(VoronoiTest, CornerSitesTakeTheirCornersAndOneSiteTheWholeView)
{
    Sites({{2, 3}, {400, 300}, {795, 590}, {790, 8}});
    BuildVoronoi(1, 0, nullptr, nullptr);
    auto cells = VoronoiCells();
    EXPECT_TRUE(HasPoint(cells[0], 0, 0));
    EXPECT_TRUE(HasPoint(cells[2], 800, 600));
    EXPECT_TRUE(HasPoint(cells[3], 800, 0));
    // The middle site's area spans the left and top sides, so it turns
    // round the left-top corner.
    EXPECT_TRUE(HasPoint(cells[1], 0, 600));

    // Two sites split the view in two: each half has two corners.
    FreeVoronoi();
    ReleaseArrays();
    OpenNet();
    Make(1, "NODE", 1001);
    Sites({{200, 300}, {600, 300}});
    BuildVoronoi(1, 0, nullptr, nullptr);
    cells = VoronoiCells();
    ASSERT_EQ(4u, cells[0].size());
    EXPECT_TRUE(HasPoint(cells[0], 0, 0) && HasPoint(cells[0], 0, 600));
    EXPECT_TRUE(HasPoint(cells[1], 800, 0) && HasPoint(cells[1], 800, 600));

    // A lone site owns the whole view.
    FreeVoronoi();
    ReleaseArrays();
    OpenNet();
    Make(1, "NODE", 1001);
    Sites({{5000, 5000}});
    BuildVoronoi(1, 0, nullptr, nullptr);
    cells = VoronoiCells();
    ASSERT_EQ(4u, cells[0].size());
}

TEST_F(VoronoiTest, AnAreaOfMoreThan255VerticesIsDrawnWhole)
{
    // A centre surrounded by 300 sites on a circle: its area has 300
    // vertices.
    std::vector<std::pair<double, double>> at = {{400, 300}};
    for (int i = 0; i < 300; ++i)
        at.emplace_back(400 + 250 * std::cos(2 * kPi * i / 300), 300 + 250 * std::sin(2 * kPi * i / 300));
    Sites(at);
    const std::vector<uint8_t> colours(at.size() + 1, 3);
    BuildVoronoi(1, 0, &colours, nullptr);
    const auto cells = VoronoiCells();
    ASSERT_EQ(300u, cells[0].size());
    (void)TakeDrawRecord();
    DrawVoronoi();
    const std::vector<std::string> record = TakeDrawRecord();
    int polygons = 0;
    for (const std::string& line : record)
        polygons += line.rfind("HcDevDrawPolygon ", 0) == 0;
    EXPECT_EQ(301, polygons);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(0u, record.front().rfind("HcDevDrawPolygon 300 ", 0)) << record.front().substr(0, 40);
}

TEST_F(VoronoiTest, ManagerWhoseFirstObjectIsNotFreelyMovableGetsNoDiagram)
{
    Arr(2).AddObjects(3);
    BuildVoronoi(2, 0, nullptr, nullptr);
    EXPECT_EQ(nullptr, VoronoiGenerator());
    (void)TakeDrawRecord();
    DrawVoronoi();
    EXPECT_TRUE(TakeDrawRecord().empty());
    EXPECT_TRUE(VoronoiCells().empty());
}

TEST_F(VoronoiTest, BordersOnlyInTheColourOfStepZeroWithEmptyLabels)
{
    Window();
    Sites({{40, 75}, {160, 75}, {100, 140}});
    CVoronoiStyle style;
    Prepare(style, STYLE_AUTOSTEPS);
    ASSERT_EQ(0, style.SetAllAttribs());
    ASSERT_NE(nullptr, VoronoiGenerator());
    EXPECT_EQ(1, style.MaxStepCount());
    char buf[64] = "x";
    EXPECT_STREQ("", style.LabelText(1, buf, sizeof buf));
    // The objects keep their own colours.
    EXPECT_EQ(0, StyleAttribsOf(Arr(1).GetObj(1))->ColorRow());
    (void)TakeDrawRecord();
    DrawVoronoi();
    int lines = 0;
    for (const std::string& line : TakeDrawRecord())
        lines += line.rfind("HcDevDrawPolyline 2 ", 0) == 0;
    EXPECT_EQ(int(VoronoiGenerator()->Edges().size()), lines);
    EXPECT_EQ(3, lines);
    // The vertical border between the two lower sites, in step 0's colour.
    EXPECT_EQ(uint32_t(GetRowColor(10)) & 0xFFFFFF, Pixel(100, 30));
    EXPECT_EQ(0xFFFFFFu, Pixel(60, 30));
    style.Deactivate(0);
    EXPECT_EQ(nullptr, VoronoiGenerator());
}

TEST_F(VoronoiTest, TheNetworkDrawsTheAreasFirstUnlessFiltered)
{
    Sites({{100, 100}, {700, 100}, {400, 500}});
    BuildVoronoi(1, 0, nullptr, nullptr);
    const size_t edges = VoronoiGenerator()->Edges().size();
    ASSERT_EQ(3u, edges);
    (void)TakeDrawRecord();
    mNetz->DrawAll(0);
    std::vector<std::string> record = TakeDrawRecord();
    ASSERT_GE(record.size(), edges);
    for (size_t i = 0; i < edges; ++i)
        EXPECT_EQ(0u, record[i].rfind("HcDevDrawPolyline 2 ", 0)) << record[i];
    mNetz->DrawAll(1);
    for (const std::string& line : TakeDrawRecord())
        EXPECT_NE(0u, line.rfind("HcDevDrawPolyline 2 ", 0)) << line;
}

TEST_F(VoronoiTest, FilledAreasTakeTheColoursOfTheirSteps)
{
    Window();
    Sites({{40, 75}, {160, 75}, {100, 140}});
    CVoronoiStyle style;
    Prepare(style, STYLE_AUTOSTEPS | STYLE_FILLED);
    ASSERT_EQ(0, style.SetAllAttribs());
    ASSERT_EQ(4u, style.mObjColorNo.size());
    EXPECT_TRUE(style.mObjRGBColor.empty());
    DrawVoronoi();
    const uint8_t colourIndex[16] = {1, 0, 9, 4, 15, 6, 3, 13, 10, 2, 5, 7, 8, 11, 12, 14};
    const std::pair<int, int> inside[3] = {{20, 20}, {180, 20}, {100, 145}};
    for (int n = 1; n <= 3; ++n) {
        const int colourNo = style.mObjColorNo[size_t(n)];
        EXPECT_EQ(style.mStepAttribs[size_t(style.StepOfObj(n))], colourNo) << n;
        EXPECT_EQ(uint32_t(ColorOfIndex(colourIndex[colourNo])) & 0xFFFFFF,
                  Pixel(inside[n - 1].first, inside[n - 1].second))
            << n;
    }
    EXPECT_NE(style.mObjColorNo[1], style.mObjColorNo[2]);
    EXPECT_NE(style.mObjColorNo[2], style.mObjColorNo[3]);
    EXPECT_EQ(PAT_HOLLOW, CurrentBrush().pat) << "the brush is hollow again";

    // Shaded: one blended colour per object instead.
    Prepare(style, STYLE_AUTOSTEPS | STYLE_FILLED | STYLE_ZEROVALUES);
    ASSERT_EQ(0, style.SetAllAttribs());
    ASSERT_EQ(4u, style.mObjRGBColor.size());
    xvt_dwin_clear(gDrawWin, 0xFFFFFF);
    DrawVoronoi();
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(uint32_t(style.mObjRGBColor[size_t(n)]) & 0xFFFFFF,
                  Pixel(inside[n - 1].first, inside[n - 1].second))
            << n;
    style.Deactivate(0);
    EXPECT_TRUE(style.mObjColorNo.empty());
    EXPECT_EQ(nullptr, VoronoiGenerator());
}

TEST_F(VoronoiTest, TheActiveStyleFollowsTheNewViewPositions)
{
    Sites({{100, 100}, {700, 100}});
    auto owned = std::make_unique<CVoronoiStyle>();
    CVoronoiStyle* style = owned.get();
    Prepare(*style, STYLE_AUTOSTEPS);
    ASSERT_EQ(0, gStyleMngr.AppendStyle(std::move(owned)));
    const int entry = gStyleMngr.Count() - 1;
    ASSERT_EQ(0, style->SetAllAttribs());
    ASSERT_EQ(1u, VoronoiGenerator()->Edges().size());
    EXPECT_DOUBLE_EQ(400, VoronoiGenerator()->Edges()[0].x1);
    Node(2)->Pos()->SetDev(300.0, 100.0);
    EXPECT_EQ(0, ResetVoronoiCache());
    ASSERT_NE(nullptr, VoronoiGenerator());
    EXPECT_DOUBLE_EQ(200, VoronoiGenerator()->Edges()[0].x1);
    gStyleMngr.DeleteEntry(entry);
}

} // namespace
