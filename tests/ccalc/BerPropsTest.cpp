// Water and steam properties of the solver stages, Koch's real-gas factor
// of steam and the small helpers.
#include "calc/CCALC/BerHelpers.h"
#include "calc/CCALC/BerKfak.h"
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/ccalc/SolverFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

using BerProps = zlxtest::SolverFixture;

// The output of a python3-iapws script; empty when it did not run, which
// fails the test in CI (scripts/setup installs the package there).
std::string RunIapws(const char* script)
{
    std::string out;
    if (zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out) != 0)
        out.clear();
    if (out.empty() && zlxtest::InCI())
        ADD_FAILURE() << "python3-iapws did not run; run scripts/setup";
    return out;
}

TEST_F(BerProps, SaturationAndDensitiesAtTheirReferenceStates)
{
    EXPECT_NEAR(bersatp(373.15f), 1.013, 0.002);
    EXPECT_NEAR(bersatt(1.01325f), 373.15, 0.05);
    EXPECT_NEAR(berrhowasser(293.15f, 1.0f), 998.5, 0.5);
    EXPECT_NEAR(berrhodampf(423.15f, 1.0f), 0.516, 0.003);
    EXPECT_NEAR(bersatt0(1.01325f), 373.15, 1.0);
    EXPECT_NEAR(bersatp0(373.15f), 1.013, 0.02);
}

TEST_F(BerProps, BoundaryValuesOutsideTheRanges)
{
    struct Case {
        const char* what;
        double got;
        double want;
    } cases[] = {
        {"rhodampf at 273.15 K", berrhodampf(273.15f, 1.0f), 0.01},
        {"rhodampf at p 0", berrhodampf(400.0f, 0.0f), 0.01},
        {"rhodampf above 673.15 K", berrhodampf(700.0f, 1.0f), 322.0},
        {"rhowasser at 650 K", berrhowasser(650.0f, 1.0f), 322.0},
        {"rhowasser above 221.287 bar", berrhowasser(300.0f, 230.0f), 322.0},
        {"rhowasser at T 0", berrhowasser(0.0f, 1.0f), 1000.0},
        {"satt0 above 221.287 bar", bersatt0(230.0f), 647.3},
        {"satt0 at p 0", bersatt0(0.0f), 273.15},
        {"satp0 at T 0", bersatp0(0.0f), 0.0},
        {"satp0 above 647.3 K", bersatp0(650.0f), 221.287},
        {"hdampf at 273.15 K", berhdampf(273.15f, 1.0f), 2516.2668},
        {"hdampf at 423.15 K", berhdampf(423.15f, 1.0f), (0.513 * 150.0 + 574.3) * 4.1868},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.want, 1e-4 * std::fabs(c.want) + 1e-6) << c.what;
}

TEST_F(BerProps, IapwsSwitchTakesTheIf97ValuesAboveItsBounds)
{
    gBerCom.iapwsOn = 1;
    gBerCom.iapwsPMin = 0.5;
    gBerCom.iapwsTMin = 300.0;
    // IAPWS-IF97 region 2 at 1 bar, 150 degC: v = 1.93636 m3/kg, h = 2776.6.
    EXPECT_NEAR(berrhodampf(423.15f, 1.0f), 1.0 / 1.93636, 1e-4);
    EXPECT_NEAR(berhdampf(423.15f, 1.0f), 2776.6, 0.5);
    // Below the bounds the solver's own correlations hold.
    EXPECT_NEAR(berhdampf(423.15f, 0.4f), (0.513 * 150.0 + 574.3) * 4.1868, 1e-3);
}

// The liquid density and the saturation line stay close to IAPWS-IF97
// (python3-iapws) over the range a district-heating network uses; these
// are older correlations, so the bounds are loose.
TEST_F(BerProps, AgreesLooselyWithPythonIapws)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const char* script =
        "from iapws import IAPWS97\n"
        "for T in (283.15, 323.15, 373.15, 423.15, 473.15):\n"
        "    w=IAPWS97(T=T,P=1.6)\n"
        "    s=IAPWS97(T=T,x=0)\n"
        "    print(T, w.rho, s.P*10)\n";
    const std::string out = RunIapws(script);
    if (out.empty())
        GTEST_SKIP() << "python3-iapws is not installed";
    std::istringstream in(out);
    double T = 0, rho = 0, ps = 0;
    int n = 0;
    while (in >> T >> rho >> ps) {
        ++n;
        EXPECT_NEAR(berrhowasser(static_cast<float>(T), 16.0f), rho, 0.003 * rho) << T;
        EXPECT_NEAR(bersatp(static_cast<float>(T)), ps, 0.01 * ps) << T;
        EXPECT_NEAR(bersatt(static_cast<float>(ps)), T, 0.3) << ps;
    }
    EXPECT_EQ(n, 5);
}

// Without the IAPWS switch the density of superheated steam follows its
// correlation within 0.5 % of IAPWS-IF97 (python3-iapws) at 150 to 250
// degC and 1 to 10 bar; points on the liquid side are left out.
TEST_F(BerProps, SteamDensityAgreesWithPythonIapws)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const char* script =
        "from iapws import IAPWS97\n"
        "for t in (150, 175, 200, 225, 250):\n"
        "    for p in (1, 2, 3.5, 5, 7.5, 10):\n"
        "        s=IAPWS97(T=t+273.15,P=p/10)\n"
        "        if s.region == 2: print(t+273.15, p, s.rho)\n";
    const std::string out = RunIapws(script);
    if (out.empty())
        GTEST_SKIP() << "python3-iapws is not installed";
    std::istringstream in(out);
    double T = 0, p = 0, rho = 0;
    int n = 0;
    while (in >> T >> p >> rho) {
        ++n;
        EXPECT_NEAR(berrhodampf(static_cast<float>(T), static_cast<float>(p)), rho, 0.005 * rho)
            << T << " K, " << p << " bar";
    }
    EXPECT_GE(n, 20);
}

TEST_F(BerProps, CondensateRateAndBalance)
{
    gBerCom.tu = 283.15;
    gBerCom.cw = 4.1868;
    gBerCom.heatK1 = 2.0;
    gBerCom.heatK2 = 0.5;
    int flag = -1;
    const float T = 423.15f;
    const double h = berhdampf(T, 5.0f);
    EXPECT_NEAR(berkondrate(T, 5.0f, 0, 0, flag), (T - 283.15) * 3.6 / (h - 4.1868 * 150.0), 1e-5);
    EXPECT_EQ(flag, 0);

    // Without the temperature-property switch the enthalpies come from the
    // evaporation enthalpy and the heat capacity of steam.
    gBerCom.vw = 2499.52;
    gBerCom.cd = 1.9259;
    gBerCom.cg = 4.2;
    const double h1 = 2499.52 + 1.9259 * 150.0;
    const double h2 = 2499.52 + 1.9259 * 140.0;
    const double q = ((423.15 + 413.15) / 2 - 283.15) * 3.6;
    const double b = q - h1 * 1.0 - 150.0 * 4.1868 * 0.5 + h2 * 1.5 + (10.0 - 4.0) * -9.80665 * 3.5 / 1000.0
                     + 4.2 * 2.0 * 10.0;
    EXPECT_NEAR(berkondbil(423.15f, 413.15f, 5, 4, 10, 4, 1.0f, 0.5f, 2.0f, flag),
                b / (h2 - 4.1868 * 140.0), 1e-3);
    EXPECT_EQ(flag, 0);
}

TEST_F(BerProps, CondensateWithoutEnthalpyGapKeepsTheLastValueAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    gBerCom.heatK1 = gBerCom.heatK2 = 1.0;
    gBerCom.tu = 283.15;
    int flag = 0;
    const float good = berkondrate(423.15f, 5.0f, 0, 0, flag);
    ASSERT_EQ(flag, 0);
    gBerCom.cw = 100.0; // makes h - cw t negative
    EXPECT_EQ(berkondrate(423.15f, 5.0f, 0, 0, flag), good);
    EXPECT_EQ(flag, 1);
    f_closeall();
    EXPECT_EQ(zlxtest::Records(File("BER.LOG")).size(), 1u);
    EXPECT_EQ(zlxtest::Records(File("BER.TXT")).size(), 1u);
}

TEST_F(BerProps, CarbonDioxideDensityComesFromItsTable)
{
    gBerCom.contCO2 = 1.0;
    EXPECT_NEAR(berrhowasser(273.15f, 35.75f), 928.27f, 0.01f);
    EXPECT_NEAR(berrhowasser(273.15f, 33.0f), 89.31f, 0.01f);
    EXPECT_EQ(gBerCom.dataFileErrorFlag, 0);
}

TEST_F(BerProps, KochFactorOneOutsideItsValidityAndAtTheReferenceState)
{
    float t = 273.15f, p = 1.0f;
    EXPECT_EQ(berkoch(t, p), 1.0f);
    t = 650.0f;
    EXPECT_EQ(berkoch(t, p), 1.0f);
    t = 500.0f;
    p = 230.0f;
    EXPECT_EQ(berkoch(t, p), 1.0f);
    // Inside: W from the formula by hand.
    t = 473.15f;
    p = 10.0f;
    const double th = 4.7315, P = 10.0 * 10000 / 0.980665;
    const double w = (P * P * (0.00013088 / std::pow(th, 14) + 43790000.0 / std::pow(th, 31.6))
                      + 0.9172 / std::pow(th, 2.82)) * P / (47.06 * 473.15);
    EXPECT_NEAR(berkoch(t, p), (1 - w) / 0.961453, 1e-6);
}

TEST(BerHelpers, RandomNumbersFollowTheSixteenBitSeed)
{
    int16_t seed = 1;
    double v = 0;
    berzufall(v, seed);
    EXPECT_EQ(seed, 899);
    EXPECT_DOUBLE_EQ(v, 899.0 / 32767.0);
    berzufall(v, seed);
    EXPECT_EQ(seed, 21769);
    EXPECT_DOUBLE_EQ(v, 21769.0 / 32767.0);
    for (int i = 0; i < 1000; ++i) {
        berzufall(v, seed);
        ASSERT_GE(seed, 0);
        ASSERT_LE(v, 1.0);
    }
}

TEST(BerHelpers, TextLengthAndTableSearch)
{
    const int32_t five = 5;
    EXPECT_EQ(bertextlen(five, "ab cdef"), 2);
    EXPECT_EQ(bertextlen(five, "abcdefg"), 5);
    EXPECT_EQ(bertextlen(five, " abcd"), 0);
    // Entries of width 8; the second table's first entry is empty.
    const char table[] = "ROHR    VENTIL  PUMPE   ";
    const char emptyFirst[16] = {'\0', 0, 0, 0, 0, 0, 0, 0, 'R', 'O', 'H', 'R'};
    const struct {
        const char* table;
        const char* pattern;
        int32_t count;
        int32_t found;
    } cases[] = {
        {table, "PUMP", 3, 1},   {table, "PUMP", 2, 0},      {table, "XYZ", 3, 0},
        {table, "", 1, 1},       {table, "", 0, 0},          {emptyFirst, "", 1, 0},
        {emptyFirst, "", 2, 1},  {emptyFirst, "ROHR", 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bertextsuche(c.table, 8, c.pattern, c.count), c.found)
            << "pattern \"" << c.pattern << "\" in " << c.count << " entries";
}

TEST_F(BerProps, WorkBlockOfCountZeroHoldsOneElement)
{
    void* cell = nullptr;
    ASSERT_EQ(bermalloc(&cell, 0, 8, 2127), 0);
    ASSERT_NE(cell, nullptr);
    static_cast<double*>(cell)[0] = 1.5; // the one element exists (ASan checks)
    berfree(cell);
}

} // namespace
