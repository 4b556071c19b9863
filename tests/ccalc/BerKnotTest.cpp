// Node fluid state: the real-gas factor of gas with its plausibility
// clamping, the gas and water densities of the nodes.
#include "calc/CCALC/BerKfak.h"
#include "calc/CCALC/BerKnot.h"
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSgerg.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/ccalc/SolverFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class BerKnot : public zlxtest::SolverFixture {
protected:
    void SetUp() override
    {
        SolverFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
        gBerCom.medium = 'G';
        gBerCom.rhon[0] = 0.8;
        gBerCom.patm = 1.01325;
    }

    // Three nodes of sub-network 1 in the order 2, 1, 3.
    struct Nodes {
        Nodes()
        {
            a.press = press.data();
            a.temp = temp.data();
            a.first = first.data();
            a.next = next.data();
            a.kfak = kfak.data();
            a.rho = rho.data();
            a.kni = kni.data();
        }
        std::vector<double> press{0, 5, 150, 1};
        std::vector<float> temp{0, 283.15f, 283.15f, 293.15f};
        std::vector<int32_t> first{0, 2}, next{0, 3, 1, 0};
        std::vector<double> kfak{0, 0, 0, 0};
        std::vector<float> rho{0, 0, 0, 0};
        std::vector<int16_t> kni{0, 0, 0, 0};
        NodeStateArrays a;
    };
};

TEST_F(BerKnot, GasAboveTheRangeIsWarnedAndTakenAtTheLimit)
{
    gBerCom.kconst = 1.0;
    gBerCom.kpress = -0.001;
    Nodes n;
    int32_t err = -1;
    berknot(n.a, 1, 0, err);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(n.kfak[2], 1.0 - 0.001 * 100.0, 1e-6);
    EXPECT_NEAR(n.kfak[1], 1.0 - 0.001 * 5.0, 1e-6);
    // Density p rhon (273.15 / patm) / (K T).
    EXPECT_NEAR(n.rho[1], 5 * 0.8 * (273.15 / 1.01325) / (n.kfak[1] * 283.15), 1e-4);
    f_closeall();
    const auto log = zlxtest::Records(File("BER.LOG"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], " Achtung: UNPLAUSIBLER DRUCK P = 0.15000E+03");
}

TEST_F(BerKnot, ConstantFactorIsOneAtEveryNode)
{
    gBerCom.kconst = 1.0;
    gBerCom.kpress = 0.0;
    Nodes n;
    n.press[2] = 50;
    int32_t err = 0;
    berknot(n.a, 1, 0, err);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(n.kfak[i], 1.0) << i;
}

TEST_F(BerKnot, WaterNodesFollowTheTemperaturePropertySwitch)
{
    gBerCom.medium = 'W';
    gBerCom.rhon[0] = 1000.0;
    Nodes n;
    n.press[2] = 5;
    int32_t err = 0;
    berknot(n.a, 1, 0, err);
    EXPECT_EQ(n.rho[3], 1000.0f);
    gBerCom.tprop = 1;
    berknot(n.a, 1, 0, err);
    EXPECT_EQ(n.rho[3], berrhowasser(293.15f, 1.0f));
}

TEST_F(BerKnot, RealGasMethodsGiveFactorsAndDerivatives)
{
    for (int method : {1, 2}) {
        gBerCom.kfmethod = method;
        Nodes n;
        n.press[2] = 5;
        int32_t err = 0;
        berknot(n.a, 1, 0, err);
        EXPECT_EQ(gBerCom.dataFileErrorFlag, 0) << method;
        EXPECT_LT(n.kfak[1], 1.0) << method;
        EXPECT_GT(n.kfak[1], 0.95) << method;
        EXPECT_LT(gGasState.dkdp, 0.0f) << method;
    }
}

} // namespace

namespace {

TEST(BerNx19, OneAtTheReferenceStateAndFallingWithPressure)
{
    EXPECT_FLOAT_EQ(bernx19(0.0f, 1.01325f, 11.2f, 0.62f, 1.5f, 2.4f, 1), 1.0f);
    EXPECT_FLOAT_EQ(bernx19(0.0f, 1.01325f, 11.2f, 0.62f, 1.5f, 2.4f, 0), 1.0f);
    float last = 1.0f;
    for (float p : {5.0f, 20.0f, 50.0f, 80.0f}) {
        const float k = bernx19(10.0f, p, 11.2f, 0.62f, 1.5f, 2.4f, 1);
        EXPECT_LT(k, last) << p;
        last = k;
    }
    // A natural gas at 50 bar and 10 degC is about 12 % more compressible
    // than at the reference state.
    const float k50 = bernx19(10.0f, 50.0f, 11.2f, 0.62f, 1.5f, 2.4f, 0);
    EXPECT_GT(k50, 0.84f);
    EXPECT_LT(k50, 0.93f);
}

} // namespace

namespace {

using BerSgergTest = zlxtest::SolverFixture;

// SGERG-88 against NX-19 mod on the same natural gas: two independent
// methods agree within 1.5 % up to 80 bar, and both are 1 at the
// reference state.
TEST_F(BerSgergTest, AgreesWithNx19AndIsOneAtTheReferenceState)
{
    const double hs = 11.2, rhon = 0.8, co2 = 1.5, h2 = 0.01;
    EXPECT_NEAR(bersgerg(1.01325, 0.0, hs, rhon, co2, h2), 1.0, 1e-9);
    const float d = static_cast<float>(rhon / 1.275);
    for (double p : {5.0, 20.0, 50.0, 80.0}) {
        const double ks = bersgerg(p, 10.0, hs, rhon, co2, h2);
        const double kn = bernx19(10.0f, static_cast<float>(p), 11.2f, d, 1.5f, 2.4f, 0);
        EXPECT_NEAR(ks, kn, 0.015) << p;
        EXPECT_LT(ks, 1.0) << p;
    }
    // The fractions of the mixture are left for the caller.
    EXPECT_GT(gSgerg.xch, 0.8);
    EXPECT_NEAR(gSgerg.xch + gSgerg.xn2 + gSgerg.xco2 + gSgerg.xh2 + gSgerg.xco, 1.0, 1e-12);
}

TEST_F(BerSgergTest, VirialIterationWithoutConvergenceEndsTheCalculation)
{
    EXPECT_NEAR(bervirial_z(100, 200, -0.1, 0.01), 0.80914658, 1e-6);
    EXPECT_THROW(bervirial_z(100, 200, -0.5, 0.0), FcrtFatalError);
    const std::string shown = Shown();
    EXPECT_NE(shown.find("Weiter mit beliebiger Taste!"), std::string::npos) << shown;
    EXPECT_NE(shown.find("ZOLVEX-Calculation Failed (exit Called)!"), std::string::npos) << shown;
}

} // namespace
