// Carbon dioxide from tables: the interpolator's searches, the saturation
// line with its limits, and the density with its phase at the values the
// table must hold.
#include "calc/CCALC/BerCO2.h"
#include "calc/CCALC/BerCO2Grid.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(BerCO2, SaturationPressureAndItsLimits)
{
    EXPECT_EQ(CO2SatPress(304.21f), -1.0f);
    EXPECT_EQ(CO2SatPress(310.0f), -1.0f);
    EXPECT_EQ(CO2SatPress(216.58f), 0.0f);
    EXPECT_EQ(CO2SatPress(200.0f), 0.0f);
    EXPECT_FLOAT_EQ(CO2SatPress(273.15f), 34.851f);
    // Between the triple point and the first support point the line runs
    // from (0, 0) to (218.15, 5.547).
    EXPECT_NEAR(CO2SatPress(217.0f), 5.547 * 217.0 / 218.15, 1e-4);
    EXPECT_NEAR(CO2SatPress(300.15f), (65.77 + 68.85) / 2, 1e-4);
}

TEST(BerCO2, DensityAndPhaseAtTheSpecifiedValues)
{
    struct Case {
        double p, t, rho;
        int phase;
    };
    for (const Case& c : {Case{0.0, 273.15, 0.0, 1}, Case{2.75, 273.15, 5.43, 1}, Case{33.0, 273.15, 89.31, 1},
                          Case{35.75, 273.15, 928.27, 2}, Case{74.25, 273.15, 958.18, 2},
                          Case{27.5, 323.15 - 1e-9, 50.72, 1}, Case{74.25, 318.15, 0.0, 4},
                          Case{110.0, 313.15, 0.0, 4}, Case{549.0, 228.15, 0.0, 2}}) {
        SCOPED_TRACE(c.p);
        SCOPED_TRACE(c.t);
        double rho = -1.0;
        EXPECT_EQ(CO2Density(c.p, c.t, rho), c.phase);
        if (c.rho > 0.0 || c.p == 0.0)
            EXPECT_NEAR(rho, c.rho, 0.01);
        else
            EXPECT_GT(rho, 0.0);
    }
    // 74.25 bar at 323.15 K is the grid's last column: the value of the
    // interval just below it tends to the grid value 190.46.
    double rho = 0.0;
    EXPECT_EQ(CO2Density(74.25, 323.15 - 1e-9, rho), 4);
    EXPECT_NEAR(rho, 190.46, 0.01);
    // Outside the table: 0 with density 0.
    for (const auto& [p, t] : {std::pair{550.0, 273.15}, std::pair{10.0, 323.15}, std::pair{-1.0, 273.15},
                               std::pair{10.0, 228.0}}) {
        rho = -1.0;
        EXPECT_EQ(CO2Density(p, t, rho), 0);
        EXPECT_EQ(rho, 0.0);
    }
}

// Only values of the decided phase mix: just above the saturation
// pressure at 273.15 K the liquid density is not pulled down by the gas
// corner below it.
TEST(BerCO2, InterpolationKeepsToOnePhase)
{
    double rho = 0.0;
    EXPECT_EQ(CO2Density(35.0, 273.15, rho), 2);
    EXPECT_NEAR(rho, 928.27, 0.01);
    EXPECT_EQ(CO2Density(34.0, 273.15, rho), 1);
    EXPECT_LT(rho, 100.0);
}

TEST(BerCO2, GridHoldsItsPhaseCounts)
{
    int counts[5] = {};
    for (int i = 0; i < kCO2GridRows; ++i)
        for (int j = 0; j < kCO2GridCols; ++j)
            ++counts[kCO2GridPhase[i][j]];
    EXPECT_EQ(counts[1], 309);
    EXPECT_EQ(counts[2], 3015);
    EXPECT_EQ(counts[4], 696);
}

// The search from the last interval finds what the bisection finds, in
// any order of lookups; equal abscissae give the left value.
TEST(BerCO2, InterpolatorSearchesAgree)
{
    double grid[64], values[64];
    for (int i = 0; i < 64; ++i) {
        grid[i] = i * 1.5 + (i % 7) * 0.1;
        values[i] = 3.0 * grid[i];
    }
    CTableInterp near, plain;
    near.Init(grid, values, 64);
    plain.Init(grid, values, 64);
    EXPECT_EQ(near.nearSpan, 2);
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> step(-3.0, 3.0);
    double x = 40.0;
    for (int k = 0; k < 2000; ++k) {
        x += step(gen);
        if (k % 97 == 0)
            x = step(gen) * 30.0 + 50.0;
        const int expected = plain.FindInterval(x);
        near.savedInterval = (k * 13) % 63;
        EXPECT_EQ(near.FindIntervalNear(x), expected) << x;
        EXPECT_NEAR(near.Value(x), 3.0 * x, 1e-9) << x;
    }
    const double g2[] = {1.0, 1.0, 2.0};
    const double v2[] = {5.0, 7.0, 9.0};
    CTableInterp twin;
    twin.Init(g2, v2, 3);
    EXPECT_EQ(twin.IntervalValue(0, 1.0), 5.0);
}

} // namespace
