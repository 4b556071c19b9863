// Grid units and pixels at any zoom, with halves rounded to even.
#include "qzv32/model/PlanScale.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

class PlanScale : public ::testing::Test {
protected:
    void TearDown() override
    {
        Zoomfaktor = 1.0L;
        ZoomTabelleSetzen();
    }
};

TEST_F(PlanScale, GridAndPixelsAtZoomOne)
{
    Zoomfaktor = 1.0L;
    EXPECT_EQ(RasterZuPixel(3), 96);
    EXPECT_EQ(RasterZuPixel(-2), -64);
    struct Case {
        int32_t pixel, grid;
    };
    for (const Case c : {Case{48, 2}, {16, 0}, {80, 2}, {112, 4}, {-48, -2}, {17, 1}, {0, 0}})
        EXPECT_EQ(PixelZuRaster(c.pixel), c.grid) << c.pixel;
}

TEST_F(PlanScale, TheTableFollowsTheZoom)
{
    Zoomfaktor = 0.5L;
    ZoomTabelleSetzen();
    EXPECT_EQ(ZoomLaengen[1], 0);
    EXPECT_EQ(ZoomLaengen[3], 2);
    EXPECT_EQ(ZoomLaengen[5], 2);
    EXPECT_EQ(ZoomLaengen[32], 16);
    EXPECT_EQ(RasterZuPixel(1), 16);
    Zoomfaktor = 2.0L;
    ZoomTabelleSetzen();
    EXPECT_EQ(ZoomLaengen[32], 64);
    EXPECT_EQ(PixelZuRaster(96), 2); // 1.5 rounds to 2
}

TEST_F(PlanScale, OutOfRangeIsAnError)
{
    Zoomfaktor = 1.0e9L;
    EXPECT_THROW(RasterZuPixel(100), std::range_error);
    EXPECT_DOUBLE_EQ(double(Wurzel2 * Wurzel2), 2.0);
    EXPECT_DOUBLE_EQ(double(Wurzel3), std::sqrt(3.0));
}

} // namespace
