// Typed rectangles: the clamped pixel copy, sorting per coordinate type,
// clipping, conversions between view and kit coordinates, and the fit of
// one rectangle onto another.
#include "SOURCE/base/DrawHooks.h"
#include "SOURCE/base/WRect.h"
#include "tests/base/BaseFixture.h"

#include <cmath>

namespace {

class WRectTest : public zlxtest::BaseFixture {};

// The device integer of the screen outside an export: 16 bits.
int ScreenDevInt(double v)
{
    return ClampDevInt(v, -32768.0, 32767.0);
}

TEST_F(WRectTest, PixelCopyIsClampedAndTruncated)
{
    // The pixel copy follows the device-integer rule of the current output.
    const struct {
        int screen;
        double value;
        int32_t pixel;
    } cases[] = {
        {1, 40000, 32767},      {0, 40000, 40000},        {0, 3.9e9, 2147483647}, {0, -1e20, INT32_MIN},
        {1, -40000, -32768},    {0, 10.9, 10},            {0, -10.9, -10},        {1, std::nan(""), 32767},
        {0, std::nan(""), 2147483647},
    };
    for (const auto& c : cases) {
        DrawHooks hooks;
        hooks.DevInt = c.screen ? ScreenDevInt : nullptr;
        const DrawHooks before = SetDrawHooks(hooks);
        CWRect r(GSS);
        r.SetPoint(c.value, 0);
        SetDrawHooks(before);
        EXPECT_EQ(r.left, c.pixel) << c.value << " screen " << c.screen;
    }
    CWRect e(GSS);
    e.SetEmpty();
    EXPECT_EQ(e.left, 2147483647);
    EXPECT_EQ(e.bottom, 2147483647);
    EXPECT_EQ(e.right, INT32_MIN);
    EXPECT_EQ(e.top, INT32_MIN);
}

TEST_F(WRectTest, SetSortsPerCoordinateType)
{
    CWRect gss(GSS);
    gss.Set(0, 10, 5, 2);
    EXPECT_EQ(gss.y1, 2);
    EXPECT_EQ(gss.y2, 10);
    CWRect xvt(XVT);
    xvt.Set(0, 10, 5, 2);
    EXPECT_EQ(xvt.y1, 10);
    EXPECT_EQ(xvt.y2, 2);
    CWRect kept(XVT, WRECT_KEEPORDER);
    kept.Set(0, 10, 5, 2);
    EXPECT_EQ(kept.y1, 2);
    EXPECT_EQ(kept.y2, 10);
    // A type mismatch changes nothing.
    CWRect world(World);
    world.Set(1, 2, 3, 4, GSS);
    EXPECT_TRUE(world.IsZero());
}

TEST_F(WRectTest, IntersectCollapsesOntoTheNearerEdgeAndUnionKeepsXvtOrder)
{
    CWRect a(GSS);
    a.Set(0, 0, 10, 10);
    CWRect b(GSS);
    b.Set(20, 20, 30, 30);
    a.Intersect(b);
    EXPECT_EQ(a.x1, 20);
    EXPECT_EQ(a.x2, 20);
    EXPECT_EQ(a.y1, 20);
    EXPECT_EQ(a.y2, 20);

    CWRect x1(XVT);
    x1.Set(0, 0, 10, 10);
    CWRect x2(XVT);
    x2.Set(5, 5, 20, 30);
    x1.Union(x2);
    EXPECT_EQ(x1.y1, 30);
    EXPECT_EQ(x1.y2, 0);

    CWRect flagged(GSS, WRECT_MINEXTENT);
    flagged.SetPixRect({0, 20, 100, 5});
    EXPECT_EQ(flagged.PixHeight(), 10);
    CWRect plain(GSS);
    plain.SetPixRect({0, 20, 100, 5});
    EXPECT_EQ(plain.PixHeight(), 15);
}

TEST_F(WRectTest, ConversionsBetweenViewAndKitCoordinates)
{
    gApplWin.GSSyMax = 600;
    CWRect r(GSS, WRECT_KEEPORDER);
    r.Set(0.1, 0.1, 0.1, 0.1);
    EXPECT_EQ(r.Convert(XVT, 600), 0);
    EXPECT_EQ(r.GetType(), XVT);
    EXPECT_DOUBLE_EQ(r.y1, 599.899999998509884);
    EXPECT_EQ(r.x1, double(0.1f)); // 0.100000001490116
    EXPECT_EQ(r.Convert(GSS, 600), 0);
    EXPECT_EQ(r.GetType(), GSS);

    // GSS to GSS is no conversion: "Case Invalid", nothing changes.
    CWRect same(GSS);
    same.Set(1, 2, 3, 4);
    const CWRect before = same;
    EXPECT_EQ(same.Convert(GSS, 600), -1);
    EXPECT_EQ(same, before);
    gApplWin.GSSyMax = 0;
}

TEST_F(WRectTest, CoordRejectsABadIndexAndFitRectScalesByHeight)
{
    CWRect r(GSS);
    r.Set(1, 2, 3, 4);
    EXPECT_EQ(r.Coord(2), &r.x2);
    EXPECT_EQ(r.Coord(4), &r.x1);
    OpenTraceFile();
    r.Coord(4);
    std::fflush(gTraceFile);
    EXPECT_NE(TraceText().find("invaild index"), std::string::npos);

    CWRect from(GSS);
    from.Set(5, 0, 5, 10);
    CWRect to(GSS);
    to.Set(0, 0, 100, 50);
    CViewTransform t;
    EXPECT_EQ(t.FitRect(from, to), 0);
    EXPECT_DOUBLE_EQ(t.Scalx, 5);
    EXPECT_DOUBLE_EQ(t.Scaly, 5);
    EXPECT_DOUBLE_EQ(t.AxisxOff, 100.0 / 5 / 2 - 5);
}

} // namespace
