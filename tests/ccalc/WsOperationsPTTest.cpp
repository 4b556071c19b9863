// The (p, t) operations in bar and °C: region selection, the range table,
// the 1997 region 5, and the one-entry region cache.
#include "calc/CCALC/WaterSteam.h"
#include "calc/CCALC/WsOperations.h"
#include "calc/CCALC/WsRegions.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(WsOperationsPT, ValuesAtTestStates)
{
    struct Case {
        const char* what;
        double (*op)(const double&, const double&);
        double p, t, expected, tol;
    };
    const Case cases[] = {
        {"rho region 1", WsDensityPT, 30, 26.85, 997.853, 5e-4},
        {"h region 1", WsEnthalpyPT, 30, 26.85, 115.331, 5e-4},
        {"s region 1", WsEntropyPT, 30, 26.85, 0.392294792, 5e-9},
        {"cp region 1", WsHeatCapacityPT, 30, 26.85, 4.17301218, 5e-8},
        {"w region 1", WsSoundSpeedPT, 30, 26.85, 1507.73921, 5e-5},
        {"v region 2", WsVolumePT, 0.035, 26.85, 39.4914, 5e-5},
        {"rho region 3", WsDensityPT, 255.837018, 376.85, 500, 1e-4},
        {"h region 3", WsEnthalpyPT, 255.837018, 376.85, 1863.43, 5e-3},
        {"v region 5 (1997)", WsVolumePT, 5, 1226.85, 1.38455354, 5e-8},
        {"h region 5 (1997)", WsEnthalpyPT, 5, 1226.85, 5219.76332, 5e-5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.op(c.p, c.t), c.expected, c.tol) << c.what;
}

TEST(WsOperationsPT, RangeAndRegionTable)
{
    struct Case {
        double p, T;  // MPa, K
        int code;
    };
    const Case cases[] = {
        {10, 273.15, 1},       {10, 273.14, 0},        // 0 °C inside, -0.01 °C out
        {10, 2273.15, 5},      {10, 2273.16, 0},       // 2000 °C inside up to 100 bar
        {100, 300, 1},         {100.0001, 300, 0},     // 1000 bar inside
        {0.0005, 400, 2},      {0.00049, 400, 0},      // 0.005 bar inside
        {10.001, 1073.16, 0},  {10, 1073.16, 5},       // above 800 °C and 100 bar
        {50, 1500, 0},                                 // valid only in the 2007 range
        {ws::kP623, 623.15, 1},                        // exactly on the line: liquid
        {ws::kP623 - 1e-5, 623.15, 2},
        {100, 863.15, 2},                              // B23 at 863.15 K is above 100 MPa
        {ws::B23Pressure(700), 700, 2},                // on B23: region 2
        {ws::B23Pressure(700) + 1e-5, 700, 3},
        {50, 1073.15, 2},
    };
    for (const Case& c : cases) {
        int code = -1;
        ws::RegionPT(c.p, c.T, code);
        EXPECT_EQ(code, c.code) << c.p << " MPa, " << c.T << " K";
    }
    // Out of range, every operation gives 0.
    for (auto op : {WsDensityPT, WsVolumePT, WsEnthalpyPT, WsEntropyPT, WsHeatCapacityPT,
                    WsSoundSpeedPT}) {
        EXPECT_EQ(op(10, -0.01), 0.0);
        EXPECT_EQ(op(10, 2000.01), 0.0);
        EXPECT_EQ(op(1000.001, 20), 0.0);
        EXPECT_EQ(op(0.0049, 50), 0.0);
        EXPECT_EQ(op(100.01, 800.01), 0.0);
    }
    EXPECT_GT(WsDensityPT(1000, 0), 0.0);
    EXPECT_GT(WsDensityPT(100, 2000), 0.0);
    EXPECT_GT(WsDensityPT(0.005, 50), 0.0);
}

TEST(WsOperationsPT, ByRegionCodes)
{
    int code = 0;
    EXPECT_DOUBLE_EQ(ws::EnthalpyByRegion(3, 300, code), ws::R1Enthalpy(3, 300));
    EXPECT_EQ(code, 1);  // found and handed back
    code = 2;            // a given code is used as it is
    EXPECT_DOUBLE_EQ(ws::VolumeByRegion(3, 300, code), ws::R2Volume(3, 300));
    code = 4;            // not a region code
    EXPECT_EQ(ws::EntropyByRegion(3, 300, code), 0.0);
    code = 0;
    EXPECT_EQ(ws::HeatCapacityByRegion(200, 300, code), 0.0);
    EXPECT_EQ(code, 0);
}

TEST(WsOperationsPT, RegionCacheHoldsWithinTolerance)
{
    // Just below the saturation pressure at 300 K the state is steam; a call
    // 5e-7 MPa higher (now liquid) still reuses the cached region ...
    const double ps = ws::SatPressureT(300);
    int code = 0;
    ws::RegionPT(ps - 4e-7, 300, code);
    EXPECT_EQ(code, 2);
    ws::RegionPT(ps + 1e-7, 300, code);
    EXPECT_EQ(code, 2);
    // ... and so does the next one, 1.4e-6 above the first: every call moves
    // the cache entry (documented drift of the one-entry caches).
    ws::RegionPT(ps + 1e-6, 300, code);
    EXPECT_EQ(code, 2);
    ws::RegionPT(ps + 1e-5, 300, code);
    EXPECT_EQ(code, 1);
}

TEST(WsOperationsPT, CachesArePerThread)
{
    // A state and a neighbour within the cache tolerance but in the other
    // region: each thread sees only its own cache entry.
    const double ps = ws::SatPressureT(300);
    int here = 0;
    ws::RegionPT(ps - 4e-7, 300, here);
    int there = 0;
    std::thread([&] { ws::RegionPT(ps + 4e-7, 300, there); }).join();
    EXPECT_EQ(here, 2);
    EXPECT_EQ(there, 1);
}

} // namespace
