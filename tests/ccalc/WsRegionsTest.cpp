// The explicit equations (regions 1, 2 and 5, saturation line, B23) against
// the verification values printed in the IAPWS-IF97 release; region 5 against
// the values of its first, 1997 edition.
#include "calc/CCALC/WsRegions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ws::Props;

// Relative closeness to the nine printed digits of the release.
void ExpectPrinted(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, 5e-9 * std::fabs(expected)) << what;
}

struct PTCase {
    Props (*region)(double, double);
    double p, T;  // MPa, K
    double v, h, s, cp, w;
};

TEST(WsRegions, MatchVerificationTables)
{
    const PTCase cases[] = {
        // Region 1 (Table 5).
        {ws::R1Props, 3, 300, 0.100215168e-2, 0.115331273e3, 0.392294792, 0.417301218e1, 0.150773921e4},
        {ws::R1Props, 80, 300, 0.971180894e-3, 0.184142828e3, 0.368563852, 0.401008987e1, 0.163469054e4},
        {ws::R1Props, 3, 500, 0.120241800e-2, 0.975542239e3, 0.258041912e1, 0.465580682e1, 0.124071337e4},
        // Region 2 (Table 15).
        {ws::R2Props, 0.0035, 300, 0.394913866e2, 0.254991145e4, 0.852238967e1, 0.191300162e1, 0.427920172e3},
        {ws::R2Props, 0.0035, 700, 0.923015898e2, 0.333568375e4, 0.101749996e2, 0.208141274e1, 0.644289068e3},
        {ws::R2Props, 30, 700, 0.542946619e-2, 0.263149474e4, 0.517540298e1, 0.103505092e2, 0.480386523e3},
        // Region 5, 1997 release (Table 42 of that edition).
        {ws::R5Props, 0.5, 1500, 0.138455354e1, 0.521976332e4, 0.965408431e1, 0.261610228e1, 0.917071933e3},
        {ws::R5Props, 8, 1500, 0.865156616e-1, 0.520609634e4, 0.836546724e1, 0.264453866e1, 0.919708859e3},
        {ws::R5Props, 8, 2000, 0.115743146, 0.658380291e4, 0.915671044e1, 0.285306750e1, 0.105435806e4},
    };
    for (const PTCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "p=" << c.p << " MPa, T=" << c.T << " K");
        const Props r = c.region(c.p, c.T);
        ExpectPrinted(r.v, c.v, "v");
        ExpectPrinted(r.h, c.h, "h");
        ExpectPrinted(r.s, c.s, "s");
        ExpectPrinted(r.cp, c.cp, "cp");
        ExpectPrinted(r.w, c.w, "w");
    }
    // The named single-property functions are views of the same evaluation.
    EXPECT_EQ(ws::R1Enthalpy(3, 300), ws::R1Props(3, 300).h);
    EXPECT_EQ(ws::R2SoundSpeed(30, 700), ws::R2Props(30, 700).w);
    EXPECT_EQ(ws::R5Volume(0.5, 1500), ws::R5Props(0.5, 1500).v);
}

TEST(WsRegions, Region5IsNotThe2007Revision)
{
    // The 2007 coefficients give v = 1.38455090 and h = 5219.76855 here.
    EXPECT_GT(std::fabs(ws::R5Volume(0.5, 1500) - 1.38455090), 2e-6);
    EXPECT_GT(std::fabs(ws::R5Enthalpy(0.5, 1500) - 5219.76855), 4e-3);
}

TEST(WsRegions, SaturationLineAndB23MatchTables)
{
    struct Case {
        double (*f)(const double&);
        double x, expected;
    };
    const Case cases[] = {
        {ws::SatPressureT, 300, 0.353658941e-2},  // Table 35
        {ws::SatPressureT, 500, 0.263889776e1},
        {ws::SatPressureT, 600, 0.123443146e2},
        {ws::SatTemperatureP, 0.1, 0.372755919e3},  // Table 36
        {ws::SatTemperatureP, 1, 0.453035632e3},
        {ws::SatTemperatureP, 10, 0.584149488e3},
        {ws::B23Pressure, 623.15, 0.165291643e2},  // B23 check values
        {ws::B23Temperature, 0.165291643e2, 623.15},
    };
    for (const Case& c : cases)
        ExpectPrinted(c.f(c.x), c.expected, "saturation/B23");

    // The held constant equals the equation at 623.15 K.
    EXPECT_NEAR(ws::SatPressureT(623.15), ws::kP623, 1e-13);
    // At 863.15 K the boundary lies just above 100 MPa.
    EXPECT_GT(ws::B23Pressure(863.15), 100.0);
    EXPECT_LT(ws::B23Pressure(863.15), 100.0 + 1e-9);
}

} // namespace
