// The operations on the saturation line: ranges, the region 1/2 branch up
// to 623.15 K, the region 3 branch above, the critical point, and the
// auxiliary densities of the 1992 supplementary release.
#include "calc/CCALC/WaterSteam.h"
#include "calc/CCALC/WsConstants.h"
#include "calc/CCALC/WsSaturation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Case {
    const char* what;
    double (*op)(const double&);
    double arg, expected, tol;  // tol absolute; 0 means exactly 0 expected
};

TEST(WsSaturation, OperationsTable)
{
    const Case cases[] = {
        {"Ts(1 bar)", WsSatTemperature, 1, 99.6059, 5e-5},
        {"Ts(220.64 bar)", WsSatTemperature, 220.64, 373.946, 5e-4},
        {"Ts(220.65 bar) above pc", WsSatTemperature, 220.65, 0, 0},
        {"Ts(0.005 bar) below 0 °C", WsSatTemperature, 0.005, -2.73, 5e-3},
        {"Ts(0.0049 bar)", WsSatTemperature, 0.0049, 0, 0},
        {"ps(100 °C)", WsSatPressure, 100, 1.01418, 5e-6},
        {"ps(0 °C)", WsSatPressure, 0, 0.00611213, 5e-9},
        {"ps(-0.01 °C)", WsSatPressure, -0.01, 0, 0},
        {"ps(373.947 °C)", WsSatPressure, 373.947, 0, 0},
        // Region 1/2 branch at 300 °C.
        {"rho' 300", WsSatDensityLiq, 300, 712.138, 5e-4},
        {"rho'' 300", WsSatDensityVap, 300, 46.1615, 5e-5},
        {"h' 300", WsSatEnthalpyLiq, 300, 1344.77, 5e-3},
        {"h'' 300", WsSatEnthalpyVap, 300, 2749.57, 5e-3},
        // Region 3 branch at 360 °C.
        {"rho' 360", WsSatDensityLiq, 360, 527.840, 5e-4},
        {"rho'' 360", WsSatDensityVap, 360, 143.990, 5e-4},
        {"h' 360", WsSatEnthalpyLiq, 360, 1761.49, 5e-3},
        {"h'' 360", WsSatEnthalpyVap, 360, 2480.99, 5e-3},
        // At the critical point both densities come from the auxiliary equations.
        {"rho' Tc", WsSatDensityLiq, 373.946, 322.011, 1e-3},
        {"rho'' Tc", WsSatDensityVap, 373.946, 321.989, 1e-3},
        {"rho' above Tc", WsSatDensityLiq, 373.947, 0, 0},
        {"h'' above Tc", WsSatEnthalpyVap, 373.947, 0, 0},
        {"w' below 0 °C", WsSatSoundSpeedLiq, -0.01, 0, 0},
    };
    for (const Case& c : cases) {
        if (c.tol == 0)
            EXPECT_EQ(c.op(c.arg), 0.0) << c.what;
        else
            EXPECT_NEAR(c.op(c.arg), c.expected, c.tol) << c.what;
    }
}

TEST(WsSaturation, VolumesAndPhasesAreConsistent)
{
    for (double t : {50.0, 300.0, 350.0, 360.0, 365.0}) {
        EXPECT_NEAR(WsSatVolumeLiq(t) * WsSatDensityLiq(t), 1.0, 1e-12) << t;
        EXPECT_NEAR(WsSatVolumeVap(t) * WsSatDensityVap(t), 1.0, 1e-12) << t;
        // The Clausius-Clapeyron relation ties the two phases to the line:
        // dps/dT = (h″ − h′) / (T (v″ − v′)).
        const double T = t + 273.15, dt = 1e-3;
        const double slope = (WsSatPressure(t + dt) - WsSatPressure(t - dt)) / (2 * dt) * 100;  // kPa/K
        const double cc = (WsSatEnthalpyVap(t) - WsSatEnthalpyLiq(t)) /
                          (T * (WsSatVolumeVap(t) - WsSatVolumeLiq(t)));
        EXPECT_NEAR(cc, slope, 5e-4 * slope) << t;
        // Equal Gibbs energies of the phases (to the formulation's consistency).
        const double ds = WsSatEntropyVap(t) - WsSatEntropyLiq(t);
        EXPECT_NEAR(ds, (WsSatEnthalpyVap(t) - WsSatEnthalpyLiq(t)) / T, 1e-5 * ds) << t;
        EXPECT_GT(WsSatHeatCapacityVap(t), 0) << t;
        EXPECT_GT(WsSatSoundSpeedLiq(t), WsSatSoundSpeedVap(t)) << t;
    }
}

TEST(WsSaturation, AuxiliaryDensities)
{
    EXPECT_NEAR(ws::SatLiquidDensityAux(273.16), 999.789, 5e-4);
    EXPECT_NEAR(ws::SatVapourDensityAux(273.16), 0.00485426, 5e-9);
    EXPECT_DOUBLE_EQ(ws::SatLiquidDensityAux(ws::kTc), 322.0);
    EXPECT_DOUBLE_EQ(ws::SatVapourDensityAux(ws::kTc), 322.0);
}

} // namespace
