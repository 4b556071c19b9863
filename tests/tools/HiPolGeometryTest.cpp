// The height interpolation's stored options (the 72-byte block of the
// batch jobs) and its plane geometry: the edge tests, the linear height
// along an edge and the plane through three points, the latter checked
// against scipy's Delaunay triangulation and LinearNDInterpolator.
#include "SOURCE/tools/HiPolBlock.h"
#include "SOURCE/tools/HiPolGeometry.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <sstream>

namespace {

using Block = std::array<uint8_t, HIPOL_BLOCK_SIZE>;

uint32_t U32(const Block& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
float F32(const Block& b, size_t at)
{
    return std::bit_cast<float>(U32(b, at));
}
int16_t I16(const Block& b, size_t at)
{
    return int16_t(uint16_t(b[at] | b[at + 1] << 8));
}

HiPolOptions Distinct()
{
    HiPolOptions o;
    o.obsoletTol1 = 0.25f;
    o.Tol2 = 1.5f;
    o.MaxDist = 123.5f;
    o.SuKno = 0x01020304;
    o.Dateiart = 2;
    o.Rechenart = -3;
    o.Deltaxy = 44.75f;
    o.TargetTyp = 0x00070001; // read as its low 16 bits by the tool
    o.SourceTyp = 9;
    o.KeepExisting = 0;
    o.maxOutsideDist = 512.125f;
    o.DoInterpolate = -2;
    o.DoNearest = 0x1234;
    return o;
}

// Every field at its own offset, each with a value no other field has.
TEST(HiPolBlock, FieldsLieAtTheirOffsets)
{
    Block b{};
    ASSERT_EQ(0, HiPolOptionsToBlock(Distinct(), b));
    EXPECT_EQ(0.25f, F32(b, 0));
    EXPECT_EQ(1.5f, F32(b, 4));
    EXPECT_EQ(123.5f, F32(b, 8));
    EXPECT_EQ(0x01020304u, U32(b, 12));
    EXPECT_EQ(2u, U32(b, 16));
    EXPECT_EQ(uint32_t(-3), U32(b, 20));
    EXPECT_EQ(44.75f, F32(b, 24));
    EXPECT_EQ(0x00070001u, U32(b, 28));
    EXPECT_EQ(9u, U32(b, 32));
    EXPECT_EQ(0u, U32(b, 36));
    EXPECT_EQ(512.125f, F32(b, 40));
    EXPECT_EQ(-2, I16(b, 44));
    EXPECT_EQ(0x1234, I16(b, 46));
    for (size_t at = 48; at < HIPOL_BLOCK_SIZE; ++at)
        EXPECT_EQ(0, b[at]) << at;
}

// A block read and written again is the same byte for byte, the reserved
// bytes included; a block of another size is refused.
TEST(HiPolBlock, RoundTripIsByteEqual)
{
    for (const HiPolOptions& o : {HiPolOptions{}, Distinct()}) {
        Block first;
        for (size_t k = 0; k < first.size(); ++k)
            first[k] = uint8_t(0xA5 ^ k);
        ASSERT_EQ(0, HiPolOptionsToBlock(o, first));
        HiPolOptions read;
        ASSERT_EQ(0, HiPolOptionsFromBlock(first, read));
        Block second = first;
        ASSERT_EQ(0, HiPolOptionsToBlock(read, second));
        EXPECT_EQ(first, second);
        EXPECT_EQ(uint8_t(0xA5 ^ 48), second[48]) << "reserved bytes are carried along";
        EXPECT_EQ(o.DoNearest, read.DoNearest);
        EXPECT_EQ(o.maxOutsideDist, read.maxOutsideDist);
    }
    std::array<uint8_t, 71> shorter{};
    HiPolOptions o;
    EXPECT_EQ(-1, HiPolOptionsFromBlock(shorter, o));
    EXPECT_EQ(-1, HiPolOptionsToBlock(o, shorter));
}

const HiPolPoints kTri = {HiPolPoint{0, 0}, HiPolPoint{10, 0}, HiPolPoint{0, 10}};

TEST(HiPolGeometry, LocateInTriangle)
{
    struct Case {
        const char* what;
        HiPolPoint p;
        int count;
        int result;
        int i, j;
    };
    const Case cases[] = {
        {"inside", {2, 2}, 3, 3, -1, -1},
        {"outside", {20, 20}, 3, 0, -1, -1},
        {"on edge 0-1", {5, 0.5}, 3, 2, 0, 1},
        {"on edge 1-2", {5, 5}, 3, 2, 1, 2},
        {"on edge 0-2", {0.2, 4}, 3, 2, 0, 2},
        {"on a corner: the last edge ending there", {10, 0}, 3, 2, 0, 1},
        {"segment middle", {5, 0}, 2, 2, 0, 1},
        {"segment just beyond its end (s < 1.01)", {10.05, 0}, 2, 2, 0, 1},
        {"on the line far beyond the segment", {12, 0}, 2, 0, -1, -1},
        {"beside the segment", {5, 2}, 2, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int i = -1;
        int j = -1;
        EXPECT_EQ(c.result, LocateInTriangle(c.p, kTri, c.count, 1.0f, &i, &j));
        if (c.result == 2) {
            EXPECT_EQ(c.i, i);
            EXPECT_EQ(c.j, j);
        }
    }
}

// Three points on one line never form a triangle: a target beside them is
// outside, and one on their line lies on an edge.
TEST(HiPolGeometry, CollinearPointsFormNoTriangle)
{
    const HiPolPoints line = {HiPolPoint{0, 0}, HiPolPoint{10, 0}, HiPolPoint{20, 0.5}};
    int i = 0;
    int j = 0;
    EXPECT_EQ(0, LocateInTriangle({10, 3}, line, 3, 1.0f, &i, &j));
    EXPECT_EQ(2, LocateInTriangle({15, 0.2}, line, 3, 1.0f, &i, &j));
    double h = 0;
    const HiPolPoints exact = {HiPolPoint{0, 0}, HiPolPoint{10, 0}, HiPolPoint{20, 0}};
    EXPECT_EQ(-1, TriangleHeight({5, 1}, exact, {1, 2, 3}, 0.00001, &h)) << "determinant 0";
}

TEST(HiPolGeometry, LinearHeight)
{
    double h = 0;
    EXPECT_EQ(0, LinearHeight({2.5, 0}, kTri, {100, 110, 0}, 0, 1, 1.0f, &h));
    EXPECT_DOUBLE_EQ(102.5, h);
    EXPECT_EQ(0, LinearHeight({0, 7.5}, kTri, {100, 0, 120}, 0, 2, 1.0f, &h)) << "along y when x barely changes";
    EXPECT_DOUBLE_EQ(115, h);
    const HiPolPoints close = {HiPolPoint{0, 0}, HiPolPoint{0.5, 0.5}, HiPolPoint{}};
    EXPECT_EQ(-10, LinearHeight({0.2, 0.2}, close, {1, 2, 0}, 0, 1, 1.0f, &h));
}

TEST(HiPolGeometry, TriangleHeightOfAPlane)
{
    double h = 0;
    // z = 3x - 2y + 7
    const auto z = [](double x, double y) { return 3 * x - 2 * y + 7; };
    EXPECT_EQ(0, TriangleHeight({2, 3}, kTri, {z(0, 0), z(10, 0), z(0, 10)}, 0.00001, &h));
    EXPECT_NEAR(z(2, 3), h, 1e-9);
    EXPECT_EQ(0, TriangleHeight({2, 3}, kTri, {4, 4, 4}, 0.00001, &h));
    EXPECT_EQ(4, h);
    EXPECT_EQ(-2, TriangleHeight({20, 20}, kTri, {0, 10, 20}, 0.00001, &h)) << "outside the corner heights";
    const HiPolPoints twice = {HiPolPoint{0, 0}, HiPolPoint{0, 0}, HiPolPoint{1, 1}};
    EXPECT_EQ(-1, TriangleHeight({0.5, 0.2}, twice, {1, 2, 3}, 0.00001, &h));
}

// scipy triangulates random points; for targets inside a triangle our
// plane through its corners gives LinearNDInterpolator's height.
TEST(HiPolGeometry, PlaneHeightsAgreeWithScipy)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    static const char* const kScript = R"(
import numpy as np
from scipy.spatial import Delaunay
from scipy.interpolate import LinearNDInterpolator
rng = np.random.default_rng(7)
pts = rng.uniform(0, 1000, (40, 2))
z = rng.uniform(100, 300, 40)
tri = Delaunay(pts)
f = LinearNDInterpolator(tri, z)
for q in rng.uniform(100, 900, (60, 2)):
    s = tri.find_simplex(q)
    if s < 0:
        continue
    c = tri.simplices[s]
    print(q[0], q[1], *[v for k in c for v in (pts[k][0], pts[k][1], z[k])], float(f(q[0], q[1])))
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript}, out)) << out;
    std::istringstream in(out);
    int compared = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream v(line);
        HiPolPoint p;
        HiPolPoints pts;
        HiPolHeights hs;
        double expected = 0;
        v >> p.x >> p.y;
        for (size_t k = 0; k < 3; ++k)
            v >> pts[k].x >> pts[k].y >> hs[k];
        v >> expected;
        int i = 0;
        int j = 0;
        const int where = LocateInTriangle(p, pts, 3, 0.001f, &i, &j);
        double h = 0;
        if (where == 3)
            ASSERT_EQ(0, TriangleHeight(p, pts, hs, 0.00001, &h));
        else if (where == 2)
            ASSERT_EQ(0, LinearHeight(p, pts, hs, i, j, 0.001f, &h));
        else
            FAIL() << "scipy's triangle does not hold " << line;
        EXPECT_NEAR(expected, h, 1e-6) << line;
        ++compared;
    }
    EXPECT_GT(compared, 40);
}

} // namespace
