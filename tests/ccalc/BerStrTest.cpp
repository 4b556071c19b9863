// Link equations of the hydraulic iteration on a small water network: a
// pipe, a pump and a fitting between three nodes, and a district-heating
// consumer.
#include "calc/CCALC/BerLam.h"
#include "calc/CCALC/BerStr.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/ccalc/SolverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Links: 1 pipe (1 -> 2), 2 pump (2 -> 3), 3 fitting (3 -> 1).
struct Net {
    Net()
    {
        a.np = 1;
        a.nc = 2;
        a.nf = 3;
        a.n = 3;
        a.knoa = knoa.data();
        a.knob = knob.data();
        a.q = q.data();
        a.len = len.data();
        a.d = d.data();
        a.k = k.data();
        a.area = area.data();
        a.zeta = zeta.data();
        a.power = power.data();
        a.sni = sni.data();
        a.subnet = subnet.data();
        a.press = press.data();
        a.temp = temp.data();
        a.height = height.data();
        a.rho = rho.data();
        a.kni = kni.data();
        a.balance = balance.data();
        a.lin = lin.data();
        a.quad = quad.data();
        a.head0 = head0.data();
        a.nSet = nSet.data();
        a.nAct = nAct.data();
        a.deriv = deriv.data();
        a.cond = cond.data();
        a.cap = cap.data();
        a.ploss = ploss.data();
        a.re = re.data();
        a.lambda = lambda.data();
        a.vel = vel.data();
    }
    int Run(int iteration = 1)
    {
        LinkEqMode m;
        m.iteration = iteration;
        return berstr(a, m, stats);
    }
    std::vector<int32_t> knoa{0, 1, 2, 3}, knob{0, 2, 3, 1};
    std::vector<double> q{0, 20, 20, 20};
    std::vector<float> len{0, 500}, d{0, 150, 0, 0}, k{0, 0.1f, 0, 0}, area{0, float(M_PI * 0.0225 / 4), 0, 0};
    std::vector<float> zeta{0, 0, 0, 0}, power{0, 0, 0, 0};
    std::vector<int16_t> sni{0, 0, 0, 0}, subnet{0, 0, 0, 0};
    std::vector<double> press{0, 5, 4, 6};
    std::vector<float> temp{0, 283.15f, 283.15f, 283.15f}, height{0, 0, 10, 0}, rho{0, 1000, 1000, 1000};
    std::vector<int16_t> kni{0, 0, 0, 0};
    std::vector<double> balance{0, 0, 0, 0};
    std::vector<float> lin{0, 0.001f}, quad{0, 0.0005f}, head0{0, 3.0f};
    std::vector<int32_t> nSet{0, 1450}, nAct{0, 725};
    std::vector<double> deriv{0, 0, 0, 0}, cond{0, 0, 0, 0}, cap{0, 0, 0, 0};
    std::vector<float> ploss{0, 0, 0, 0}, re{0, 0, 0, 0}, lambda{0, 0, 0, 0}, vel{0, 0, 0, 0};
    LinkEqArrays a;
    LinkEqStats stats;
};

// The resistance law on the test network's pipe (link 1, 500 m, k 0.1,
// 20 of flow from 5 to 4 bar, water), for the terms checked by hand.
void PipeResistance(const Net& n, float d, LinkResOut& o)
{
    LinkResIn in;
    in.link = 1;
    in.d = d;
    in.k = 0.1;
    in.len = 500;
    in.area = n.area[1];
    in.q = 20;
    in.p1 = 5;
    in.p2 = 4;
    in.rho1 = in.rho2 = 1000;
    ASSERT_EQ(LinkResistance(in, o), 0);
}

class BerStr : public zlxtest::SolverFixture {
protected:
    void SetUp() override
    {
        SolverFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
        gBerCom.medium = 'W';
        gBerCom.rhon[0] = 1000.0;
        gBerCom.eta0 = 1.0e-3;
        gBerCom.tempm = 283.15;
        gBerCom.lam = 1;
        gBerCom.flowfactor = 1.0;
        gBerCom.neus = 'N';
    }
};

TEST_F(BerStr, PipePumpAndFittingTerms)
{
    Net n;
    ASSERT_EQ(n.Run(), 0);
    // The pipe: its coefficients from the friction law, the height term
    // and the Newton terms by hand.
    LinkResOut o;
    ASSERT_NO_FATAL_FAILURE(PipeResistance(n, 150, o));
    const double t = 20 * o.rt;
    EXPECT_NEAR(n.deriv[1], 2 * t + o.rl, 1e-12);
    EXPECT_NEAR(n.cond[1], 1 / (2 * t + o.rl), 1e-9);
    EXPECT_NEAR(n.cap[1], 1000 * 10 * 9.80665e-5 + (t + o.rl) * 20, 1e-9);
    EXPECT_NEAR(n.ploss[1], (t + o.rl) * 20, 1e-5);
    EXPECT_GT(n.re[1], 0.0f);

    // The pump at half its set speed: a quarter of its head.
    EXPECT_NEAR(n.cap[2], -(4.0 - 6.0) - 0.25 * 3.0 + (20 * 0.0005 + 0.001) * 20 + 1000 * -10 * 9.80665e-5, 1e-6);
    EXPECT_NEAR(n.deriv[2], 2 * 20 * 0.0005 + 0.001, 1e-7);

    // The fitting without a diameter: R_l = 1e-6 and nothing else.
    EXPECT_NEAR(n.deriv[3], 1e-6, 1e-12);
    EXPECT_NEAR(n.cap[3], 1e-6 * 20, 1e-12);
    // A loop of equal flows leaves every node balanced.
    for (int i = 1; i <= 3; ++i)
        EXPECT_DOUBLE_EQ(n.balance[i], 0.0);
}

TEST_F(BerStr, ClosedLinkHasNoConductanceAndNoBalanceShare)
{
    Net n;
    n.sni[1] = 0x1;
    ASSERT_EQ(n.Run(), 0);
    EXPECT_EQ(n.cond[1], 0.0);
    EXPECT_EQ(n.deriv[1], 0.0);
    EXPECT_EQ(n.q[1], 0.0);
    EXPECT_DOUBLE_EQ(n.balance[1], 20.0); // only the fitting flows in
    EXPECT_DOUBLE_EQ(n.balance[2], -20.0);
    EXPECT_DOUBLE_EQ(n.balance[3], 0.0);
}

TEST_F(BerStr, StateEstimationResidualAndStandardDeviation)
{
    gBerCom.stateEstimation = 1;
    gBerCom.seWl = 0.01 * 0.01;
    gBerCom.seWt = 0.02 * 0.02;
    Net n;
    std::vector<float> sigma(4, 0.0f);
    n.a.sigma = sigma.data();
    ASSERT_EQ(n.Run(), 0);
    // The pump: Cap = -dp0 - r^2 H0 + height term - t Q + R_l Q.
    const double t = 20 * 0.0005;
    const double s = 2 * t + 0.001;
    EXPECT_NEAR(n.cap[2], 2.0 - 0.75 + 1000 * -10 * 9.80665e-5 - t * 20 + 0.001 * 20, 1e-6);
    EXPECT_NEAR(sigma[2], std::sqrt(0.001 * 0.001 * 1e-4 + 4 * t * t * 4e-4) / s, 1e-6);
    // Pass mode 1 leaves the pressures out of Cap and measures the whole balance.
    Net m;
    LinkEqMode mode;
    mode.iteration = 1;
    mode.passMode = 1;
    ASSERT_EQ(berstr(m.a, mode, m.stats), 0);
    EXPECT_NEAR(m.cap[2], -0.75 + 1000 * -10 * 9.80665e-5 - t * 20, 1e-6);
}

TEST_F(BerStr, StateEstimationHeatTermsOfAPipe)
{
    gBerCom.stateEstimation = 1;
    gBerCom.vt = 1.2;
    gBerCom.wlz = 1.5;
    Net n;
    n.d[1] = 0.15f; // the soil term needs a laying depth beyond the radius
    std::vector<float> diss{0, 2, 4, 0}, heat1(4, 0.0f), heat2(4, 0.0f);
    n.a.nodeDiss = diss.data();
    n.a.heatDiss = heat1.data();
    n.a.heatSoil = heat2.data();
    ASSERT_EQ(n.Run(), 0);
    LinkResOut o;
    ASSERT_NO_FATAL_FAILURE(PipeResistance(n, 0.15f, o));
    const double v = o.velocity, d = 0.15f;
    EXPECT_NEAR(heat1[1], 3.0 * (-v * 1.0 / 500) * 1e5 + v * v * v * o.f * 1000 / (2 * d) + 32 * o.eta * v * v * 1e6 / (d * d * o.rho),
                1e-4 * std::fabs(heat1[1]));
    const double x = 2 * 1.2 / d;
    EXPECT_NEAR(heat2[1], 1.5 * 8e6 / (d * o.rho * d * std::log(x + std::sqrt(x * x - 1))), 1e-3 * heat2[1]);
    EXPECT_EQ(heat1[2], 0.0f); // pipes only
}

TEST_F(BerStr, PumpWithoutCoefficientsFailsTheIteration)
{
    Net n;
    n.lin[1] = 0;
    n.quad[1] = 0;
    EXPECT_EQ(n.Run(), -1);
    EXPECT_EQ(gBerCom.errorFlag, 1);
}

TEST_F(BerStr, ConsumerWithoutTemperatureDifferenceGetsNoFlow)
{
    gBerCom.medium = 'F';
    gBerCom.temp = 1;
    gBerCom.cg = 4.19;
    Net n;
    n.sni[1] = 0x4;
    n.power[1] = -100.0f;
    n.kni[1] = 0x80;
    n.temp[1] = 353.15f;
    n.temp[2] = 353.155f;
    n.kni[3] = 0x80; // the pump and the fitting join supply to supply
    n.kni[2] = 0x80;
    ASSERT_EQ(n.Run(), 0);
    EXPECT_EQ(n.q[1], 0.0);
    f_closeall();
    const auto log = zlxtest::Records(File("BER.LOG"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Verbraucher      1"), std::string::npos) << log[0];

    // With a difference the flow follows the power: Q = -3.6 P / (f cg dT).
    ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    Net m;
    m.sni[1] = 0x4;
    m.power[1] = -100.0f;
    m.kni[1] = m.kni[2] = m.kni[3] = 0x80;
    m.temp[1] = 353.15f;
    m.temp[2] = 323.15f;
    ASSERT_EQ(m.Run(), 0);
    const double f = 1000.0 / 1000.0;
    EXPECT_NEAR(m.q[1], -3.6 * -100.0 / (f * 4.19 * 30.0), 1e-3);
}

TEST_F(BerStr, ConsumerOutsideTheSupplySideFails)
{
    gBerCom.medium = 'F';
    gBerCom.temp = 1;
    gBerCom.cg = 4.19;
    Net n;
    n.sni[1] = 0x4;
    EXPECT_EQ(n.Run(), -1);
    f_closeall();
    EXPECT_EQ(zlxtest::Records(File("BER.LOG")).size(), 1u);
    EXPECT_EQ(zlxtest::Records(File("BER.TXT")).size(), 1u);
}

} // namespace
