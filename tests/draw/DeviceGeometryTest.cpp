// Kit points on a circle by angle (counter-clockwise on the screen, whose
// y grows downward), points strictly inside rectangles, and the closed
// outline of a rectangle.
#include "SOURCE/draw/OutputDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceGeometry, AnglesRunCounterClockwiseOnTheScreen)
{
    const struct {
        int angle;
        int x, y;
    } cases[] = {{0, 150, 50}, {900, 100, 0}, {1800, 50, 50}, {2700, 100, 100}, {-900, 100, 100}};
    for (const auto& c : cases) {
        int x = 0;
        int y = 0;
        AngleToXvtPoint(100, 50, 50, c.angle, &x, &y);
        EXPECT_NEAR(x, c.x, 1) << c.angle;
        EXPECT_NEAR(y, c.y, 1) << c.angle;
    }
}

TEST(DeviceGeometry, PointsOnTheEdgeAreOutside)
{
    const int rect[4] = {10, 20, 0, 5};
    const struct {
        PNT p;
        int inside;
    } cases[] = {{{10, 5}, 1}, {{5, 10}, 0}, {{20, 5}, 0}, {{10, 0}, 0}, {{12, 1}, 1}, {{30, 5}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PointInRect(&c.p, rect), c.inside) << c.p.h << "," << c.p.v;
}

TEST(DeviceGeometry, RectangleOutlineIsClosed)
{
    const int rect[4] = {1, 2, 3, 4};
    PNT out[5];
    RectToPolygon(rect, out);
    const int expected[5][2] = {{1, 2}, {1, 4}, {3, 4}, {3, 2}, {1, 2}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(out[i].h, expected[i][0]) << i;
        EXPECT_EQ(out[i].v, expected[i][1]) << i;
    }
}

} // namespace
