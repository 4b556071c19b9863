// The standard colours and the nearest of them to an RGB colour, which
// measures how evenly a colour differs rather than how far.
#include "SOURCE/maps/StdColors.h"

#include "platform/kit/KitConst.h"

#include <gtest/gtest.h>

namespace {

TEST(StdColors, NearestStandardColour)
{
    const struct {
        int r, g, b, expected;
    } cases[] = {
        {255, 0, 0, 10},    {144, 0, 0, 2},     {255, 255, 0, 5},   {0, 0, 255, 12},  {0, 128, 128, 6},
        {255, 0, 255, 15},  {160, 160, 0, 13},  {0, 255, 0, 11},    {0, 0, 144, 4},   {128, 0, 128, 7},
        // Only the low byte counts: 256 acts as 0.
        {256, 0, 0, 0},     {256 + 255, 0, 0, 10}, {-1, 0, 0, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, NearestStdColor(c.r, c.g, c.b)) << c.r << "," << c.g << "," << c.b;
}

TEST(StdColors, EveryGreyIsBlack)
{
    for (int v = 0; v <= 255; ++v)
        EXPECT_EQ(0, NearestStdColor(v, v, v)) << v;
}

TEST(StdColors, TheTableHoldsTheKitsNamedColours)
{
    EXPECT_EQ(int32_t(COLOR_BLACK), gStdColors[0]);
    EXPECT_EQ(int32_t(COLOR_WHITE), gStdColors[1]);
    EXPECT_EQ(int32_t(COLOR_RED), gStdColors[10]);
    EXPECT_EQ(0x00A0A0A0, gStdColors[8]);
    // Each colour matches itself, except the neutral ones, which lose to
    // black.
    for (int i = 2; i < 16; ++i) {
        const int32_t c = gStdColors[size_t(i)];
        if (i != 8 && i != 9) {
            EXPECT_EQ(i, NearestStdColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF)) << i;
        }
    }
}

} // namespace
