// Temperature from (p, h) and (p, s) region by region: the explicit
// backward equations of regions 1 and 2 against the release's tables, the
// iterated temperatures of regions 3 and 5 against its forward values.
#include "calc/CCALC/WsBackward.h"
#include "calc/CCALC/WsRegions.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    double (*f)(const double&, const double&);
    double p, x, T, tol;  // MPa, kJ/kg or kJ/(kg K), K, K
};

TEST(WsBackward, TemperatureTables)
{
    const Case cases[] = {
        // Region 1 (Tables 7 and 9).
        {"1 ph", ws::R1TemperaturePH, 3, 500, 0.391798509e3, 5e-7},
        {"1 ph", ws::R1TemperaturePH, 80, 500, 0.378108626e3, 5e-7},
        {"1 ph", ws::R1TemperaturePH, 80, 1500, 0.611041229e3, 5e-7},
        {"1 ps", ws::R1TemperaturePS, 3, 0.5, 0.307842258e3, 5e-7},
        {"1 ps", ws::R1TemperaturePS, 80, 0.5, 0.309979785e3, 5e-7},
        {"1 ps", ws::R1TemperaturePS, 80, 3, 0.565899909e3, 5e-7},
        // Region 2 (Tables 24 and 29), subregions a, b, c.
        {"2a ph", ws::R2TemperaturePH, 0.001, 3000, 0.534433241e3, 5e-7},
        {"2a ph", ws::R2TemperaturePH, 3, 4000, 0.101077577e4, 5e-6},
        {"2b ph", ws::R2TemperaturePH, 5, 3500, 0.801299102e3, 5e-7},
        {"2b ph", ws::R2TemperaturePH, 25, 3500, 0.875279054e3, 5e-7},
        {"2c ph", ws::R2TemperaturePH, 40, 2700, 0.743056411e3, 5e-7},
        {"2c ph", ws::R2TemperaturePH, 60, 2700, 0.791137067e3, 5e-7},
        {"2a ps", ws::R2TemperaturePS, 0.1, 7.5, 0.399517097e3, 5e-7},
        {"2a ps", ws::R2TemperaturePS, 2.5, 8, 0.103984917e4, 5e-6},
        {"2b ps", ws::R2TemperaturePS, 8, 6, 0.600484040e3, 5e-7},
        {"2b ps", ws::R2TemperaturePS, 90, 6, 0.103801126e4, 5e-6},
        {"2c ps", ws::R2TemperaturePS, 20, 5.75, 0.697992849e3, 5e-7},
        {"2c ps", ws::R2TemperaturePS, 80, 5.25, 0.854011484e3, 5e-7},
        // Region 3: inverse of the forward verification values (Table 33).
        // The nested iteration (temperature over density) shows the root
        // finder is reentrant.
        {"3 ps", ws::R3TemperaturePS, 25.5837018, 4.05427273, 650, 1e-6},
        {"3 ph", ws::R3TemperaturePH, 25.5837018, 1863.43019, 650, 1e-6},
        {"3 ps", ws::R3TemperaturePS, 78.3095639, 4.46971906, 750, 1e-5},
        {"3 ph", ws::R3TemperaturePH, 78.3095639, 2258.68845, 750, 1e-5},
        // Region 5, 1997 forward values.
        {"5 ps", ws::R5TemperaturePS, 0.5, 9.65408431, 1500, 1e-5},
        {"5 ph", ws::R5TemperaturePH, 0.5, 5219.76332, 1500, 1e-5},
        {"5 ps", ws::R5TemperaturePS, 8, 9.15671044, 2000, 1e-5},
        {"5 ph", ws::R5TemperaturePH, 8, 6583.80291, 2000, 1e-5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.f(c.p, c.x), c.T, c.tol) << c.what << " at " << c.p << ", " << c.x;
}

TEST(WsBackward, Region2SubregionChoice)
{
    // At exactly 4 MPa the 2a equation holds; 2b gives a few mK more.
    const double T2a = ws::R2TemperaturePH(4, 3000);
    EXPECT_NEAR(ws::R2Enthalpy(4, T2a), 3000, 0.05);  // within the 10 mK of 2a
    const double T2b = ws::R2TemperaturePH(4 + 1e-12, 3000);
    EXPECT_GT(T2b - T2a, 0.0);
    EXPECT_LT(T2b - T2a, 0.02);
}

TEST(WsBackward, FailedRegion3IterationGivesZero)
{
    // Far outside region 3 no temperature meets the entropy or enthalpy.
    EXPECT_EQ(ws::R3TemperaturePS(25, 100), 0.0);
    EXPECT_EQ(ws::R3TemperaturePH(25, 90000), 0.0);
}

} // namespace
