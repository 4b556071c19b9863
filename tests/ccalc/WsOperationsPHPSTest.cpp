// The (p, s) and (p, h) operations: region selection with wet steam, the
// temperature by region, wet-steam mixing and the values at test states.
#include "calc/CCALC/WaterSteam.h"
#include "calc/CCALC/WsOperations.h"

#include <gtest/gtest.h>

namespace {

TEST(WsOperationsPHPS, RegionTable)
{
    struct Case {
        void (*select)(const double&, const double&, int&);
        double p, x;  // MPa, kJ/(kg K) or kJ/kg
        int code;
    };
    const Case cases[] = {
        {ws::RegionPS, 1, 2, 1},         {ws::RegionPS, 1, 4, 9},
        {ws::RegionPS, 1, 7, 2},         {ws::RegionPS, 1, 9, 5},
        {ws::RegionPS, 20, 4.0, 3},      {ws::RegionPS, 20, 4.2, 9},
        {ws::RegionPS, 16.5, 7.15, 2},   {ws::RegionPS, 16.5, 7.16, 0},
        {ws::RegionPS, 0.001, 13.99, 0}, {ws::RegionPS, 22.063, 4.41, 9},
        {ws::RegionPS, 22.064, 4.41, 3},
        {ws::RegionPH, 20, 1900, 9},     {ws::RegionPH, 20, 1700, 3},
        {ws::RegionPH, 16.5, 4080, 2},   {ws::RegionPH, 16.5, 4085, 0},
        {ws::RegionPH, 50, 3950, 0},
        // Range limits: beyond them 0 at once; at them the region tests
        // decide (below 0 °C, above 2273.2 K).
        {ws::RegionPS, 0.1, 14.01, 0},   {ws::RegionPS, 0.0005, 14, 0},
        {ws::RegionPS, 1, -0.5, 0},      {ws::RegionPS, 100.001, 5, 0},
        {ws::RegionPH, 0.1, 7400.1, 0},  {ws::RegionPH, 0.1, -0.05, 0},
        {ws::RegionPH, 0.0004, 3000, 0}, {ws::RegionPH, 0.0005, 7376, 5},
    };
    for (const Case& c : cases) {
        int code = -1;
        c.select(c.p, c.x, code);
        EXPECT_EQ(code, c.code) << (c.select == ws::RegionPS ? "PS " : "PH ") << c.p << ", " << c.x;
    }
}

TEST(WsOperationsPHPS, ValuesAtTestStates)
{
    struct Case {
        const char* what;
        double (*op)(const double&, const double&);
        double p, x, expected, tol;  // bar, kJ/(kg K) or kJ/kg
    };
    const Case cases[] = {
        // Steam at 10 bar with the entropy of 200 °C: the backward equation
        // is consistent to a few mK.
        {"T superheated", WsTemperaturePS, 10, 6.69549, 199.999, 5e-4},
        {"h superheated", WsEnthalpyPS, 10, 6.69549, 2828.265, 5e-3},
        // Wet steam at 10 bar.
        {"h wet", WsEnthalpyPS, 10, 4.0, 1606.04, 5e-3},
        {"rho wet", WsDensityPS, 10, 4.0, 12.1921, 5e-5},
        {"v wet", WsVolumePS, 10, 4.0, 1 / 12.1920872, 1e-8},
        {"T wet", WsTemperaturePS, 10, 4.0, 179.886, 5e-4},
        {"cp wet", WsHeatCapacityPS, 10, 4.0, 0, 0},
        {"w wet", WsSoundSpeedPS, 10, 4.0, 0, 0},
        {"s wet", WsEntropyPH, 10, 1500, 3.76594, 5e-6},
        {"cp wet ph", WsHeatCapacityPH, 10, 1500, 0, 0},
        // Wet steam in region 3 at 200 bar.
        {"h wet r3", WsEnthalpyPS, 200, 4.2, 1945.05, 5e-3},
        {"T wet r3", WsTemperaturePS, 200, 4.2, 365.746, 5e-4},
        // Region 3 single phase: the forward test state comes back.
        {"T r3 ps", WsTemperaturePS, 255.837018, 4.05427273, 376.85, 1e-5},
        {"h r3 ps", WsEnthalpyPS, 255.837018, 4.05427273, 1863.43019, 1e-4},
        {"rho r3 ph", WsDensityPH, 255.837018, 1863.43019, 500, 1e-4},
        {"s r3 ph", WsEntropyPH, 255.837018, 1863.43019, 4.05427273, 1e-7},
        {"cp r3 ph", WsHeatCapacityPH, 255.837018, 1863.43019, 13.8935717, 1e-4},
        {"w r3 ps", WsSoundSpeedPS, 255.837018, 4.05427273, 502.005554, 1e-4},
        // Region 5 (1997).
        {"T r5 ph", WsTemperaturePH, 5, 5219.76332, 1226.85, 1e-5},
        {"v r5 ps", WsVolumePS, 5, 9.65408431, 1.38455354, 1e-8},
        // Out of range.
        {"s beyond 14", WsTemperaturePS, 1, 14.01, 0, 0},
        {"h beyond 7400", WsDensityPH, 1, 7400.1, 0, 0},
    };
    for (const Case& c : cases) {
        if (c.tol == 0)
            EXPECT_EQ(c.op(c.p, c.x), 0.0) << c.what;
        else
            EXPECT_NEAR(c.op(c.p, c.x), c.expected, c.tol) << c.what;
    }
}

TEST(WsOperationsPHPS, TemperatureByRegion)
{
    int code = 0;
    const double T = ws::TemperatureByRegionPS(1, 4, code);
    EXPECT_EQ(code, ws::kWetSteam);  // found first, handed back
    EXPECT_NEAR(T, 453.035632, 1e-6);
    code = 1;  // a temperature just below 0 °C in region 1 is taken as 0 °C
    EXPECT_DOUBLE_EQ(ws::TemperatureByRegionPH(0.1, 0.1, code), 273.15);  // 273.138 K
    code = 7;  // not a region code
    EXPECT_EQ(ws::TemperatureByRegionPH(1, 3000, code), 0.0);
    code = 3;  // a region 3 temperature that fails is 0, not a state at 0 K
    EXPECT_EQ(ws::TemperatureByRegionPS(25, 100, code), 0.0);
}

} // namespace
