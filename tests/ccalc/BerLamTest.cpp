// Friction laws and the resistance of a pipe-like link. The Colebrook
// approximations are checked against the exact Colebrook-White value of
// python3-fluids.
#include "calc/CCALC/BerLam.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/ccalc/SolverFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace {

class BerLam : public zlxtest::SolverFixture {
protected:
    void SetUp() override
    {
        SolverFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
        gBerCom.medium = 'W';
        gBerCom.rhon[0] = 1000.0;
        gBerCom.eta0 = 1.0e-3;
        gBerCom.tempm = 283.15;
        gBerCom.neus = 'N';
        gBerCom.flowfactor = 1.0;
    }

    // A water pipe of 100 mm, 1000 m, the flow chosen for Reynolds number re.
    LinkResIn Pipe(double re, double k = 0.1) const
    {
        LinkResIn in;
        in.link = 1;
        in.d = 100.0;
        in.k = k;
        in.len = 1000.0;
        in.area = M_PI * 0.01 / 4.0;
        in.p1 = 5.0;
        in.p2 = 4.0;
        in.rho1 = in.rho2 = 1000.0;
        // Re = d G / (A 3600 eta), G = |Q| rho / 1000.
        in.q = re * in.area * 3600.0 * 1.0e-3 / in.d;
        return in;
    }
};

TEST(BerLamFunctions, TransitionStartsAtTheLaminarValue)
{
    for (float k : {0.01f, 0.1f, 2.0f})
        for (float d : {20.0f, 500.0f})
            EXPECT_NEAR(berlam_trans(k, d, 2320.0f), 0.0275862, 1e-9) << k << " " << d;
    // At 4000 it ends at one Colebrook step from the rough start.
    const double r = 0.1 / (3.71 * 100.0);
    const double x0 = -0.8686 * std::log(0.00311398 + r);
    const double x1 = -0.8686 * std::log(2.51 * x0 / 4000.0 + r);
    EXPECT_NEAR(berlam_trans(0.1f, 100.0f, 4000.0f), 1.0 / (x1 * x1), 1e-9);
    for (auto f : {berlam_trans, berlam_col2, berlam_col3}) {
        EXPECT_EQ(f(0.0f, 100.0f, 1e5f), 0.001);
        EXPECT_EQ(f(0.1f, 0.0f, 1e5f), 0.001);
        EXPECT_EQ(f(0.1f, 100.0f, 0.0f), 0.001);
    }
}

// Over Re 5e3..1e8 and k/d 1e-6..5e-2: the two-step form within 0.2 % and
// the one-step form within 5 % of the exact Colebrook-White value.
TEST(BerLamFunctions, ColebrookAgreesWithPythonFluids)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const char* script =
        "from fluids.friction import Colebrook\n"
        "import math\n"
        "for i in range(25):\n"
        "    Re=5e3*10**(i*math.log10(1e8/5e3)/24)\n"
        "    for j in range(15):\n"
        "        e=1e-6*10**(j*math.log10(5e-2/1e-6)/14)\n"
        "        print(repr(Re), repr(e), repr(Colebrook(Re,e)))\n";
    std::string out;
    const int rc = zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out);
    if (rc != 0 || out.empty()) {
        if (zlxtest::InCI())
            FAIL() << "python3-fluids did not run; run scripts/setup";
        GTEST_SKIP() << "python3-fluids is not installed";
    }
    std::istringstream in(out);
    double re = 0, rel = 0, exact = 0;
    double worst2 = 0, worst3 = 0;
    std::string at2, at3;
    int n = 0;
    while (in >> re >> rel >> exact) {
        ++n;
        const float d = 100.0f;
        const float k = static_cast<float>(rel * d);
        // The float arguments carry the state; compare with what they say.
        const double e2 = std::fabs(berlam_col2(k, d, static_cast<float>(re)) / exact - 1.0);
        const double e3 = std::fabs(berlam_col3(k, d, static_cast<float>(re)) / exact - 1.0);
        if (e2 > worst2) {
            worst2 = e2;
            at2 = std::to_string(re) + " " + std::to_string(rel);
        }
        if (e3 > worst3) {
            worst3 = e3;
            at3 = std::to_string(re) + " " + std::to_string(rel);
        }
    }
    EXPECT_EQ(n, 375);
    EXPECT_LT(worst3, 0.002) << at3;
    EXPECT_LT(worst2, 0.05) << at2;
    std::printf("col3 worst %.5f%% at Re, k/d %s; col2 worst %.4f%% at %s\n", worst3 * 100, at3.c_str(),
                worst2 * 100, at2.c_str());
}

TEST_F(BerLam, LawTwoRegimesAroundTheTransition)
{
    gBerCom.lam = 2;
    struct Case {
        double re;
        bool laminar;
        double lambda; // < 0: not checked
    } cases[] = {
        {2320.0, true, -1},
        {2321.0, false, berlam_trans(0.1f, 100.0f, 2321.0f)},
        {4000.0, false, berlam_trans(0.1f, 100.0f, 4000.0f)},
        {4000.5, false, berlam_col2(0.1f, 100.0f, 4000.5f)},
    };
    for (const Case& c : cases) {
        LinkResOut o;
        ASSERT_EQ(LinkResistance(Pipe(c.re), o), 0);
        ASSERT_NEAR(o.re, c.re, 1e-6 * c.re);
        if (c.laminar) {
            EXPECT_GT(o.rl, 0.0) << c.re;
            EXPECT_EQ(o.rt, 0.0) << c.re;
        } else {
            EXPECT_EQ(o.rl, 0.0) << c.re;
            EXPECT_GT(o.rt, 0.0) << c.re;
            EXPECT_NEAR(o.lambda, c.lambda, 1e-6) << c.re;
        }
    }
    // A pipe without roughness above 2320 is laminar under law 2 only when
    // it has no flow; with flow it has no wall friction at all.
    LinkResOut o;
    ASSERT_EQ(LinkResistance(Pipe(3000.0, 0.0), o), 0);
    EXPECT_EQ(o.lambda, 0.0);
}

TEST_F(BerLam, ColebrookLawsAreLaminarUpToReHundred)
{
    for (int law : {1, 5}) {
        gBerCom.lam = law;
        LinkResOut o;
        ASSERT_EQ(LinkResistance(Pipe(100.0), o), 0);
        EXPECT_GT(o.rl, 0.0) << law;
        EXPECT_EQ(o.rt, 0.0) << law;
        // Laminar R_l = 0.0889 L eta / (d^2 A).
        const LinkResIn in = Pipe(100.0);
        EXPECT_NEAR(o.rl, 0.088888889 * 1000.0 * 1e-3 / (1e4 * in.area), 1e-9);
        ASSERT_EQ(LinkResistance(Pipe(1e5), o), 0);
        EXPECT_EQ(o.rl, 0.0);
        const double want = law == 5 ? berlam_col3(0.1f, 100.0f, static_cast<float>(o.re))
                                     : berlam_col2(0.1f, 100.0f, static_cast<float>(o.re));
        EXPECT_NEAR(o.lambda, want, 1e-6);
        // R_t = F 3.858e-10 rho / A^2 with F = L lambda / d.
        EXPECT_NEAR(o.rt, (1000.0 * o.lambda / 100.0) * 3.8580246900000005e-10 * 1000.0 / (in.area * in.area),
                    1e-9 * o.rt);
    }
}

TEST_F(BerLam, RoughLawAddsBothTermsUnderLawThree)
{
    gBerCom.lam = 3;
    LinkResOut o;
    ASSERT_EQ(LinkResistance(Pipe(1e5), o), 0);
    EXPECT_GT(o.rl, 0.0);
    EXPECT_GT(o.rt, 0.0);
    EXPECT_NEAR(o.lambda, 1.0 / std::pow(0.8686 * std::log(3.715 * 100.0 / 0.1), 2), 1e-12);
    gBerCom.lam = 4; // rough law, compared with the laminar value
    ASSERT_EQ(LinkResistance(Pipe(1e5), o), 0);
    EXPECT_EQ(o.rl, 0.0);
    EXPECT_GT(o.rt, 0.0);
}

TEST_F(BerLam, SmoothPipeFeelsOnlyItsLossCoefficients)
{
    gBerCom.lam = 1;
    LinkResIn in = Pipe(1e5, 0.0);
    in.zeta = 2.5;
    LinkResOut o;
    ASSERT_EQ(LinkResistance(in, o), 0);
    EXPECT_EQ(o.lambda, 0.0);
    EXPECT_DOUBLE_EQ(o.f, 2.5 / 1000.0);
}

TEST_F(BerLam, ShortPipeIsCalculatedWithTheShortestLength)
{
    gBerCom.lam = 1;
    gBerCom.lmin = 50.0;
    LinkResIn shortPipe = Pipe(1e5);
    shortPipe.len = 10.0;
    LinkResIn minPipe = shortPipe;
    minPipe.len = 50.0;
    LinkResOut a, b;
    ASSERT_EQ(LinkResistance(shortPipe, a), 0);
    ASSERT_EQ(LinkResistance(minPipe, b), 0);
    EXPECT_DOUBLE_EQ(a.rt, b.rt);
    EXPECT_GT(a.rt, 0.0);
}

TEST_F(BerLam, NoViscosityEndsTheIterationWithItsText)
{
    gBerCom.eta0 = 0.0;
    LinkResOut o;
    EXPECT_EQ(LinkResistance(Pipe(1e5), o), -1);
    f_closeall();
    EXPECT_EQ(zlxtest::Records(File("BER.LOG")).size(), 1u);
    EXPECT_EQ(zlxtest::Records(File("BER.TXT")).size(), 1u);
}

TEST_F(BerLam, GasLinkUsesTheMeanPressureAndItsLimits)
{
    gBerCom.medium = 'G';
    gBerCom.rhon[0] = 0.8;
    gBerCom.eta0 = 1.1e-5;
    gBerCom.kconst = 1.0;
    gBerCom.lam = 1;
    LinkResIn in = Pipe(1e5);
    in.p1 = 4.0;
    in.p2 = 2.0;
    LinkResOut o;
    ASSERT_EQ(LinkResistance(in, o), 0);
    EXPECT_NEAR(o.pm, 2.0 * (64.0 - 8.0) / (3.0 * (16.0 - 4.0)), 1e-12);
    EXPECT_NEAR(o.rt, o.rho * 1.4311344e-12 * o.f * 1.0 * 283.15 / (in.area * in.area * o.pm), 1e-9 * o.rt);
    in.p1 = 150.0;
    in.p2 = 140.0;
    ASSERT_EQ(LinkResistance(in, o), 0);
    EXPECT_EQ(o.pm, 99.0);
    // A factor at or below 0.01 is raised to 0.01.
    gBerCom.kconst = -1.0;
    ASSERT_EQ(LinkResistance(in, o), 0);
    EXPECT_EQ(o.kf, 0.01);
}

} // namespace
