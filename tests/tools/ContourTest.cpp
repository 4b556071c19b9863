// The contour lines' arithmetic: the automatic interval and the thick
// levels, the level series, the inverse-distance grid (checked against
// gdal_grid) and the cutting of grid cells at a level.
#include "SOURCE/tools/ContourGrid.h"
#include "SOURCE/tools/ContourLines.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(ContourLevels, IntervalFollowsTheValueRange)
{
    struct Case {
        double range;
        double step;
        double thick;
    };
    for (const Case& c : {Case{10, 0.5, 5}, Case{50, 1, 5}, Case{100, 5, 50}, Case{5, 0.1, 0.5}, Case{0.7, 0.01, 0.05}}) {
        SCOPED_TRACE(c.range);
        double step = 0;
        double thick = 0;
        ContourInterval(c.range, &step, &thick);
        EXPECT_NEAR(c.step, step, c.step * 1e-9);
        EXPECT_NEAR(c.thick, thick, c.thick * 1e-9);
    }
}

TEST(ContourLevels, LevelsStartAtTheTruncatedMinimum)
{
    const std::vector<double> levels = ContourLevelValues(-3.05, 1.95, 0.1);
    ASSERT_FALSE(levels.empty());
    EXPECT_NEAR(-3.0, levels.front(), 1e-9) << "truncated toward zero, not rounded down";
    EXPECT_NEAR(1.9, levels.back(), 1e-9);
    EXPECT_EQ(50u, levels.size());
    // A fixed interval of 2 over a range of 100: every multiple of 50 is
    // thick with the automatic thick interval.
    const std::vector<double> fixed = ContourLevelValues(0, 100, 2);
    EXPECT_EQ(51u, fixed.size());
    int thick = 0;
    for (double level : fixed)
        thick += IsThickContourLevel(level, 50);
    EXPECT_EQ(3, thick); // 0, 50, 100
    EXPECT_TRUE(ContourLevelValues(0, 10, 0).empty()) << "no interval, no levels";
}

TEST(ContourLevels, ThickLevels)
{
    EXPECT_EQ(1, IsThickContourLevel(-10, 10)) << "negative multiples too";
    EXPECT_EQ(1, IsThickContourLevel(49.5, 50)) << "within a fiftieth";
    EXPECT_EQ(0, IsThickContourLevel(48, 50));
    EXPECT_EQ(0, IsThickContourLevel(5, 0));
}

// The grid spacing is millimetres on the device; a spacing of 0 or less
// gives no grid, and a spacing near 0 no grid of (32767 + 1)^2 nodes.
TEST(ContourLevels, GridSizeIsBounded)
{
    const int32_t savedOff = gOptnTool.EvLinesGridOff;
    const float savedPix = gSize.PixPerMm;
    gSize.PixPerMm = 4;
    struct Case {
        int32_t gridOff;
        double width;
        int32_t n;
    };
    for (const Case& c : {Case{20, 1000, 12}, Case{0, 1000, 0}, Case{-5, 1000, 0}, Case{1, 1e9, CONTOUR_MAX_GRID}}) {
        gOptnTool.EvLinesGridOff = c.gridOff;
        EXPECT_EQ(c.n, ContourGridSize(c.width)) << c.gridOff << " " << c.width;
    }
    gOptnTool.EvLinesGridOff = savedOff;
    gSize.PixPerMm = savedPix;
}

CContourPolygon Cell(double z1, double z2, double z3, double z4)
{
    CContourPolygon c;
    c.vertices = {{0, 0, z1}, {0, 1, z2}, {1, 1, z3}, {1, 0, z4}};
    return c;
}

TEST(ContourCrossings, EdgesCrossedAtTheLevel)
{
    std::vector<CContourPolygon> crossings;
    FindLevelCrossings(5, {Cell(0, 10, 10, 0), Cell(20, 20, 20, 20)}, crossings);
    ASSERT_EQ(1u, crossings.size()) << "a cell the level misses is left out";
    const CContourPolygon& c = crossings[0];
    EXPECT_EQ(2, c.crossCount);
    EXPECT_EQ(1, c.vertices[0].crossing);
    EXPECT_DOUBLE_EQ(0, c.vertices[0].crossx);
    EXPECT_DOUBLE_EQ(0.5, c.vertices[0].crossy);
    EXPECT_EQ(1, c.vertices[2].crossing);
    EXPECT_DOUBLE_EQ(1, c.vertices[2].crossx);
    EXPECT_DOUBLE_EQ(0.5, c.vertices[2].crossy);
    std::vector<CContourPolygon> segments;
    JoinLevelCrossings(5, crossings, segments);
    ASSERT_EQ(2u, segments.size());
    const CContourPolygon& s = segments[0];
    ASSERT_EQ(2u, s.vertices.size());
    EXPECT_DOUBLE_EQ(0.5, s.vertices[0].crossy);
    EXPECT_DOUBLE_EQ(1, s.vertices[1].crossx);
    EXPECT_DOUBLE_EQ(0.5, s.vertices[1].crossy);
}

// An edge whose two ends both lie on the level gives its midpoint.
TEST(ContourCrossings, EdgeOnTheLevelGivesItsMidpoint)
{
    std::vector<CContourPolygon> crossings;
    FindLevelCrossings(5, {Cell(5, 5, 9, 9)}, crossings);
    ASSERT_EQ(1u, crossings.size());
    EXPECT_DOUBLE_EQ(0, crossings[0].vertices[0].crossx);
    EXPECT_DOUBLE_EQ(0.5, crossings[0].vertices[0].crossy);
}

TEST(ContourGridTest, NodeOnADataPointTakesItsValue)
{
    CContourGrid grid;
    ASSERT_EQ(0, grid.Init(4, 5, 6));
    // The points span 0 .. 200 both ways; with a margin of a quarter of
    // that on every side the nodes lie 75 apart from -50: node 2 is at 25,
    // node 3 at 100.
    ASSERT_EQ(1, grid.AddPoint(0, 0, 1));
    ASSERT_EQ(1, grid.AddPoint(200, 200, 3));
    ASSERT_EQ(1, grid.AddPoint(25, 25, 7.5f));
    ASSERT_EQ(1, grid.AddPoint(100, 100, 2));
    EXPECT_EQ(0, grid.AddPoint(0, 0, 0)) << "the capacity is used up";
    ASSERT_EQ(0, grid.Interpolate());
    double x = 0;
    double y = 0;
    grid.GridPos(2, 2, &x, &y);
    EXPECT_NEAR(25, x, 1e-4);
    EXPECT_NEAR(25, y, 1e-4);
    EXPECT_EQ(7.5f, grid.Z(2, 2));
    EXPECT_EQ(2.0f, grid.Z(3, 3));
    const float between = grid.Z(3, 2);
    EXPECT_GT(between, 1.0f);
    EXPECT_LT(between, 7.5f);
}

TEST(ContourGridTest, NoPointsGiveNoGrid)
{
    CContourGrid grid;
    ASSERT_EQ(0, grid.Init(3, 5, 6));
    EXPECT_EQ(-1, grid.Interpolate());
    ASSERT_EQ(1, grid.AddPoint(10, 10, 1));
    ASSERT_EQ(1, grid.AddPoint(10, 10, 2));
    EXPECT_EQ(-1, grid.Interpolate()) << "all points on one place span no grid";
}

struct GdalCase {
    const char* what;
    const char* algorithm;
    std::vector<CContourDataPoint> points;
};

// Our grid beside gdal_grid's over the same nodes (gdal's pixel centres).
void CompareWithGdal(const GdalCase& c)
{
    SCOPED_TRACE(c.what);
    constexpr int n = 9;
    CContourGrid grid;
    ASSERT_EQ(0, grid.Init(int32_t(c.points.size()), n, 6));
    for (const CContourDataPoint& p : c.points)
        ASSERT_EQ(1, grid.AddPoint(p.x, p.y, p.z));
    ASSERT_EQ(0, grid.Interpolate());
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    grid.GridPos(1, 1, &x0, &y0);
    grid.GridPos(n, n, &x1, &y1);
    const double hx = (x1 - x0) / (n - 1);
    const double hy = (y1 - y0) / (n - 1);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zlx_contour_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream csv(dir / "pts.csv");
        csv << "x,y,z\n";
        csv.precision(17);
        for (const CContourDataPoint& p : c.points)
            csv << double(p.x) << ',' << double(p.y) << ',' << double(p.z) << '\n';
        std::ofstream vrt(dir / "pts.vrt");
        vrt << "<OGRVRTDataSource><OGRVRTLayer name=\"pts\"><SrcDataSource>" << (dir / "pts.csv").string()
            << "</SrcDataSource><GeometryType>wkbPoint</GeometryType><GeometryField encoding=\"PointFromColumns\" "
               "x=\"x\" y=\"y\" z=\"z\"/></OGRVRTLayer></OGRVRTDataSource>\n";
    }
    auto num = [](double v) {
        std::ostringstream s;
        s.precision(17);
        s << v;
        return s.str();
    };
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({"gdal_grid", "-q", "-a", c.algorithm, "-l", "pts", "-txe", num(x0 - hx / 2),
                                      num(x1 + hx / 2), "-tye", num(y0 - hy / 2), num(y1 + hy / 2), "-outsize",
                                      std::to_string(n), std::to_string(n), "-ot", "Float64",
                                      (dir / "pts.vrt").string(), (dir / "grid.tif").string()},
                                     out))
        << out;
    ASSERT_EQ(0, zlxtest::RunCapture({"gdal_translate", "-q", "-of", "XYZ", (dir / "grid.tif").string(),
                                      (dir / "grid.xyz").string()},
                                     out))
        << out;
    std::ifstream xyz(dir / "grid.xyz");
    int compared = 0;
    for (double x, y, z; xyz >> x >> y >> z;) {
        const int i = int(std::lround((x - x0) / hx)) + 1;
        const int j = int(std::lround((y - y0) / hy)) + 1;
        ASSERT_TRUE(i >= 1 && i <= n && j >= 1 && j <= n) << x << ' ' << y;
        EXPECT_NEAR(z, grid.Z(i, j), 1e-3 * std::max(1.0, std::fabs(z))) << "node " << i << ", " << j;
        ++compared;
    }
    EXPECT_EQ(n * n, compared);
    std::filesystem::remove_all(dir);
}

TEST(ContourGridTest, ValuesMatchGdalGrid)
{
    ZLX_REQUIRE_ORACLE("gdal_grid");
    // Five points: fewer than the six neighbours, so every node weighs all
    // of them (gdal's invdist over all points).
    CompareWithGdal({"five points", "invdist:power=4",
                     {{0, 0, 10}, {100, 0, 20}, {0, 100, 30}, {100, 100, 50}, {50, 40, 15}}});
    // Thirty points: the six nearest of each node (gdal's nearest-neighbour
    // form of invdist with the same point limit).
    std::vector<CContourDataPoint> many;
    for (int k = 0; k < 30; ++k)
        many.push_back({float((k * 37) % 101) * 3.0f, float((k * 53) % 97) * 2.0f, float(100 + (k * 29) % 41)});
    CompareWithGdal({"thirty points", "invdistnn:power=4:radius=1e9:max_points=6", many});
}

} // namespace
