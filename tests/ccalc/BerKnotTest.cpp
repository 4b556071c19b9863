// Node fluid state: the real-gas factor of gas with its plausibility
// clamping, the gas and water densities of the nodes.
#include "calc/CCALC/BerKfak.h"
#include "calc/CCALC/BerKnot.h"
#include "calc/CCALC/BerProps.h"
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
        ASSERT_EQ(f_open(10, File("BER.LOG").c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0), 1);
        ASSERT_EQ(f_open(9, File("BER.TXT").c_str(), "UNKNOWN", "FORMATTED", "SEQUENTIAL", 0), 1);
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

TEST_F(BerKnot, SgergMethodNotInThisBuildFailsTheRun)
{
    gBerCom.kfmethod = 2;
    Nodes n;
    n.press[2] = 5;
    int32_t err = 0;
    berknot(n.a, 1, 0, err);
    EXPECT_EQ(gBerCom.dataFileErrorFlag, 1);
    EXPECT_NE(TraceText().find("berkfak: real-gas method 2 is not available"), std::string::npos);
    // NX-19 mod gives a factor below 1 at 5 bar with its derivatives.
    gBerCom.kfmethod = 1;
    gBerCom.dataFileErrorFlag = 0;
    berknot(n.a, 1, 0, err);
    EXPECT_EQ(gBerCom.dataFileErrorFlag, 0);
    EXPECT_LT(n.kfak[1], 1.0);
    EXPECT_GT(n.kfak[1], 0.95);
    EXPECT_LT(gGasState.dkdp, 0.0f);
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
