// Region 3: the Helmholtz equation against the release's verification values,
// the density iteration from (p, T), its failure value and the root finder.
#include "calc/CCALC/WsOperations.h"
#include "calc/CCALC/WsRegion3.h"
#include "calc/CCALC/WsRegions.h"
#include "calc/CCALC/WsRootFinder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(WsRegion3, MatchesVerificationTable)
{
    struct Case {
        double rho, T;  // kg/m³, K
        double p, h, s, cp, w;
    };
    const Case cases[] = {
        {500, 650, 0.255837018e2, 0.186343019e4, 0.405427273e1, 0.138935717e2, 0.502005554e3},
        {200, 650, 0.222930643e2, 0.237512401e4, 0.485438792e1, 0.446579342e2, 0.383444594e3},
        {500, 750, 0.783095639e2, 0.225868845e4, 0.446971906e1, 0.634165359e1, 0.760696041e3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rho=" << c.rho << " T=" << c.T);
        const double v = 1 / c.rho;
        const ws::Props r = ws::R3Props(v, c.T);
        EXPECT_NEAR(ws::R3Pressure(v, c.T), c.p, 5e-9 * c.p);
        EXPECT_NEAR(r.h, c.h, 5e-9 * c.h);
        EXPECT_NEAR(r.s, c.s, 5e-9 * c.s);
        EXPECT_NEAR(r.cp, c.cp, 5e-9 * c.cp);
        EXPECT_NEAR(r.w, c.w, 5e-9 * c.w);
        EXPECT_EQ(ws::R3Enthalpy(v, c.T), r.h);
    }
    EXPECT_NEAR(ws::R3GibbsEnergy(0.002, 650), -771.847, 5e-4);
}

TEST(WsRegion3, VolumeFromPressureAndTemperature)
{
    struct Case {
        double p, T, v;  // MPa, K, m³/kg
    };
    const Case cases[] = {
        {25.5837018, 650, 0.002},        // liquid-like, above pc
        {22.2930643, 650, 1.0 / 200},    // vapour-like, just above pc
        {78.3095639, 750, 0.002},        // above 40 MPa
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ws::R3VolumePT(c.p, c.T), c.v, 1e-6 * c.v) << c.p << " MPa " << c.T << " K";

    // Either side of the saturation line below pc, and along it: the
    // refinement keeps to the branch of the start value.
    for (double T = 624; T < 647; T += 1.7) {
        const double ps = ws::SatPressureT(T);
        const double vLiq = ws::R3VolumePT(ps + 0.05, T);
        const double vVap = ws::R3VolumePT(ps - 0.05, T);
        EXPECT_LT(vLiq, 1 / ws::kRhoc) << T;
        EXPECT_GT(vVap, 1 / ws::kRhoc) << T;
        EXPECT_NEAR(ws::R3Pressure(vLiq, T), ps + 0.05, 1e-7) << T;
        EXPECT_NEAR(ws::R3Pressure(vVap, T), ps - 0.05, 1e-7) << T;
    }
}

TEST(WsRegion3, SubregionsAndStartVolumes)
{
    struct Case {
        double p, T;
        int k;
    };
    const Case cases[] = {
        {50, 700, 7},   {20, 630, 1}, {20, 645, 4},    {23, 640, 1},
        {23, 652, 3},   {23.9, 648, 2}, {30, 700, 6},  {30, 660, 5},
    };
    for (const Case& c : cases) {
        int k = 0;
        ws::R3Subregion(c.p, c.T, k);
        EXPECT_EQ(k, c.k) << c.p << " MPa " << c.T << " K";
        // The start lies well inside the refinement's reach.
        const double v = ws::R3VolumePT(c.p, c.T);
        EXPECT_NEAR(ws::R3StartVolume(c.p, c.T, k), v, 1e-3 * v) << c.p << " MPa " << c.T << " K";
    }
    // At the critical point the start is close to 1/322 m³/kg.
    int k = 0;
    ws::R3Subregion(ws::kPc, ws::kTc, k);
    EXPECT_EQ(k, 4);
    EXPECT_NEAR(ws::R3StartVolume(ws::kPc, ws::kTc, k), 1 / ws::kRhoc, 0.02 / ws::kRhoc);
}

TEST(WsRegion3, FailedRefinementGivesZeroNotInfinity)
{
    // No density on either branch gives a negative pressure above Tc: the
    // refinement fails, and the volume and every property built on it are 0
    // instead of 1/0 and the properties of an infinite density.
    EXPECT_EQ(ws::R3RefineDensity(-5, 700, 400, 1e-6), 0.0);
    EXPECT_EQ(ws::R3VolumePT(-5, 700), 0.0);
    int code = 3;
    EXPECT_EQ(ws::VolumeByRegion(-5, 700, code), 0.0);
    EXPECT_EQ(ws::EnthalpyByRegion(-5, 700, code), 0.0);
    EXPECT_EQ(ws::SoundSpeedByRegion(-5, 700, code), 0.0);
}

TEST(WsRegion3, VolumeCacheKeepsResultWithinTolerance)
{
    const double v = ws::R3VolumePT(25.5837018, 650);
    // A call closer than 1e-6 MPa returns the cached volume unchanged ...
    EXPECT_EQ(ws::R3VolumePT(25.5837018 + 5e-7, 650), v);
    // ... and so does the next one, although it is now 1e-6 from the first:
    // the cache follows the arguments of every call (documented drift).
    EXPECT_EQ(ws::R3VolumePT(25.5837018 + 1e-6, 650), v);
    EXPECT_NE(ws::R3VolumePT(25.6, 650), v);
}

double Cubic(double x, double, double target) { return x * x * x - target; }
double Flat(double, double, double) { return 1; }

TEST(WsRootFinder, ConvergesAndReportsStatus)
{
    int status = -1;
    EXPECT_NEAR(ws::FindRoot(1, 3, Cubic, 8, 0, 1e-12, status), 2.0, 1e-10);
    EXPECT_EQ(status, ws::kRootFound);
    // Start points far from the root: the secant leaves the bracket.
    EXPECT_NEAR(ws::FindRoot(10, 11, Cubic, 27, 0, 1e-12, status), 3.0, 1e-10);
    EXPECT_EQ(status, ws::kRootFound);
    ws::FindRoot(1, 2, Flat, 0, 0, 1e-9, status);
    EXPECT_EQ(status, ws::kRootEqualResiduals);
}

} // namespace
