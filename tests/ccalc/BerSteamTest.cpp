// The solver's saturation line against python3-iapws (IAPWS-IF97, which is
// newer than the solver's correlation: agreement within 0.5 % in pressure
// and 0.1 K in temperature), its boundary values, and the ambient pressure
// at a height.
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

namespace {

class BerSteam : public ::testing::Test {
protected:
    void SetUp() override { gBerCom = SolverCommon{}; }
    void TearDown() override { gBerCom = SolverCommon{}; }
};

TEST_F(BerSteam, SaturationLineAgreesWithIapws97)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    // T [K], IF97 saturation pressure [bar] every 5 K over 280 .. 640 K.
    const std::string script =
        "from iapws.iapws97 import _PSat_T\n"
        "for T in range(280, 641, 5):\n"
        "    print(T, repr(_PSat_T(T) * 10))\n";
    std::string out;
    const int rc = zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out);
    if (rc != 0 || out.empty()) {
        if (zlxtest::InCI())
            FAIL() << "python3-iapws did not run (status " << rc << "); run scripts/setup";
        GTEST_SKIP() << "python3-iapws is not installed";
    }
    std::istringstream in(out);
    double T = 0;
    double p = 0;
    int n = 0;
    double worstP = 0, worstPAt = 0, worstT = 0, worstTAt = 0;
    while (in >> T >> p) {
        ++n;
        const double relP = std::fabs(bersatp(float(T)) / p - 1.0);
        const double dT = std::fabs(bersatt(float(p)) - T);
        EXPECT_LT(relP, 0.005) << "bersatp(" << T << ") = " << bersatp(float(T)) << ", IF97 " << p;
        EXPECT_LT(dT, 0.1) << "bersatt(" << p << ") = " << bersatt(float(p)) << ", IF97 " << T;
        if (relP > worstP)
            worstP = relP, worstPAt = T;
        if (dT > worstT)
            worstT = dT, worstTAt = T;
    }
    EXPECT_EQ(n, 73);
    std::cout << "bersatp worst deviation " << worstP * 100 << " % at " << worstPAt << " K; bersatt worst "
              << worstT << " K at " << worstTAt << " K\n";
    RecordProperty("bersatp_worst_percent", std::to_string(worstP * 100));
    RecordProperty("bersatt_worst_kelvin", std::to_string(worstT));
}

TEST_F(BerSteam, BoundaryValuesAndKnownPoints)
{
    EXPECT_NEAR(bersatp(373.15f), 1.013, 0.002);
    EXPECT_NEAR(bersatt(1.01325f), 373.15, 0.05);
    EXPECT_FLOAT_EQ(bersatp(273.15f), 0.0001f);
    EXPECT_FLOAT_EQ(bersatp(200.0f), 0.0001f);
    EXPECT_FLOAT_EQ(bersatp(647.31f), 221.28706f);
    EXPECT_FLOAT_EQ(bersatp(900.0f), 221.28706f);
    EXPECT_FLOAT_EQ(bersatt(1e-8f), 273.15f);
    EXPECT_FLOAT_EQ(bersatt(0.0f), 273.15f);
    EXPECT_FLOAT_EQ(bersatt(221.3f), 647.3f);
    // bersatt inverts bersatp along the line.
    for (float T : {300.0f, 400.0f, 500.0f, 600.0f})
        EXPECT_NEAR(bersatt(bersatp(T)), T, 0.02) << T;
}

TEST_F(BerSteam, AmbientPressureAtHeight)
{
    gBerCom.patm = 1.01325;
    gBerCom.tu = 0.0; // taken as 273.15 K
    EXPECT_FLOAT_EQ(AtmPressAtHeight(0.0f), 1.01325f);
    EXPECT_NEAR(AtmPressAtHeight(100.0f), 1.000649, 5e-7);
    gBerCom.patm = 0.98;
    EXPECT_FLOAT_EQ(AtmPressAtHeight(0.0f), 0.98f);
    // A warmer atmosphere loses less pressure with height.
    gBerCom.tu = 293.15;
    const double expected = 0.98 * std::exp(-1.293 * 273.15 * 9.80665e-5 * 100.0 / (1.01325 * 293.15));
    EXPECT_NEAR(AtmPressAtHeight(100.0f), expected, 1e-6);
    EXPECT_GT(AtmPressAtHeight(-50.0f), 0.98f);
}

} // namespace
