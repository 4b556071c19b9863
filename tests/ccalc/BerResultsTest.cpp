// Result transfer of the calculation manager: the heat quantity of a
// heat-generator link in a steam network, and the limit alarms of the
// state estimation over several runs sharing their limit-state words.
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerResults.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "tests/ccalc/SolverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gLogged;

int Capture(int number, int objType, int32_t obj, const char* text)
{
    gLogged.push_back(std::to_string(number) + " " + std::to_string(objType) + " " + std::to_string(obj) + " "
                      + text);
    return 0;
}

class BerResults : public zlxtest::SolverFixture {
protected:
    void SetUp() override
    {
        SolverFixture::SetUp();
        gLogged.clear();
        SetBerLogHook(&Capture);
    }
    void TearDown() override
    {
        SetBerLogHook(nullptr);
        SolverFixture::TearDown();
    }
};

// One node with its limits bound as the driver binds the automatically
// calculated fields.
struct AlarmNode {
    AlarmNode()
    {
        cd = std::make_unique<CCalcData>();
        cd->nkmax = 1;
        cd->p = &p;
        cd->t = &t;
        const char* names[] = {"PLIMITLOW", "PLIMITHIGH", "TLIMITLOW", "TLIMITHIGH"};
        float* cols[] = {&pLow, &pHigh, &tLow, &tHigh};
        for (int i = 0; i < 4; ++i)
            cd->acfld[i] = CAutoCalcBinding{names[i], cols[i], 1, 4};
        cd->acfld[4] = CAutoCalcBinding{"BERSTATUS", &state, 1, 2};
    }
    float p = 0, t = 0, pLow = 0, pHigh = 0, tLow = 0, tHigh = 0;
    int16_t state = 0;
    std::unique_ptr<CCalcData> cd;
};

TEST_F(BerResults, PressureAlarmComesOnceAndGoesWithHysteresis)
{
    AlarmNode n;
    n.pHigh = 5.0f;
    n.pLow = 2.0f;
    for (float p : {5.01f, 5.02f, 5.03f, 5.0005f, 4.9995f}) {
        n.p = p;
        RaiseLimitAlarms(*n.cd);
    }
    ASSERT_EQ(gLogged.size(), 1u);
    EXPECT_EQ(gLogged[0], "0 1 1 Druck = 5.0100 > 5.0010 bar, obere Grenze kommend");
    EXPECT_EQ(n.state, 1);
    n.p = 4.99f;
    RaiseLimitAlarms(*n.cd);
    ASSERT_EQ(gLogged.size(), 2u);
    EXPECT_EQ(gLogged[1], "0 1 1 Druck = 4.9900 < 4.9990 bar, obere Grenze gehend");
    EXPECT_EQ(n.state, 0);

    // From above the upper limit straight below the lower one: the lower
    // alarm comes and the upper bit goes without a message of its own.
    n.p = 6.0f;
    RaiseLimitAlarms(*n.cd);
    n.p = 1.0f;
    RaiseLimitAlarms(*n.cd);
    ASSERT_EQ(gLogged.size(), 4u);
    EXPECT_EQ(gLogged[3], "0 1 1 Druck = 1.0000 < 1.9990 bar, untere Grenze kommend");
    EXPECT_EQ(n.state, 2);
    n.p = 2.5f;
    RaiseLimitAlarms(*n.cd);
    EXPECT_EQ(gLogged.back(), "0 1 1 Druck = 2.5000 > 2.0010 bar, untere Grenze gehend");
    EXPECT_EQ(n.state, 0);
}

TEST_F(BerResults, ZeroLimitsAreNeverTestedAndTemperaturesHaveTheirOwnBits)
{
    AlarmNode n;
    n.p = 1000.0f;
    n.t = -50.0f;
    RaiseLimitAlarms(*n.cd);
    EXPECT_TRUE(gLogged.empty());
    n.tHigh = 90.0f;
    n.t = 95.0f;
    RaiseLimitAlarms(*n.cd);
    ASSERT_EQ(gLogged.size(), 1u);
    EXPECT_EQ(gLogged[0], "0 1 1 Temperatur = 95.00 > 90.01 Grad, obere Grenze kommend");
    EXPECT_EQ(n.state, 4);
}

// A heat generator feeding a steam network whose to-node carries a
// condensate share of 0.4: the share counts as the fraction it is.
TEST_F(BerResults, SteamHeatQuantityUsesTheCondensateFraction)
{
    gBerCom.medium = 'D';
    gBerCom.kond = 1;
    gBerCom.flowfactor = 1.0;
    gBerCom.temp = 1;
    gBerCom.tempm = 283.15;
    auto cd = std::make_unique<CCalcData>();
    std::vector<float> q{0}, qw{0}, p{0, 0}, qe{0, 0}, t{423.15f, 403.15f}, tempsupply{180.0f};
    std::vector<int16_t> sni{0x800 | 0x2000}, kni{0, 0x20}, isnum{0}, iknum{0, 0};
    std::vector<int32_t> knoa{1}, knob{2};
    cd->nkmax = 2;
    cd->lmax = 1;
    cd->llei = 1;
    cd->sourceCount = 1;
    cd->sourceOffset = 0;
    cd->q = q.data();
    cd->qw = qw.data();
    cd->p = p.data();
    cd->qe = qe.data();
    cd->t = t.data();
    cd->tempsupply = tempsupply.data();
    cd->sni = sni.data();
    cd->kni = kni.data();
    cd->isnum = isnum.data();
    cd->iknum = iknum.data();
    cd->knoa = knoa.data();
    cd->knob = knob.data();
    std::vector<double> linkFlow{0, 10}, nodePress{0, 5, 4}, nodeFlow{0, -10, 10};
    std::vector<int32_t> linkCount{0, 1, 1};
    std::vector<float> nodeCond{0, 0, 0.4f};
    BerResultArrays a{linkFlow.data(), nodePress.data(), nodeFlow.data(), linkCount.data(), nodeCond.data(), nullptr};
    GenFileParams g;
    TransferResults(*cd, g, a);

    const double t1 = 423.15, t2 = 180.0 + 273.15, x = 0.4f;
    const double h = std::trunc(berhdampf(static_cast<float>(t2), 4.0f));
    double heat = std::trunc((h - (t1 - 273.15) * 4.1868) * (1 - x));
    heat = std::trunc(heat + (t2 - t1) * 4.1868 * x);
    EXPECT_NEAR(qw[0], heat * 10.0 / 3.6, 1e-3);
    // A whole-number share would have dropped the condensate entirely.
    const double asWhole = std::trunc(h - (t1 - 273.15) * 4.1868);
    EXPECT_GT(std::fabs(qw[0] - asWhole * 10.0 / 3.6), 100.0);
    EXPECT_FLOAT_EQ(q[0], 10.0f);
    // Node temperatures back in degC, the node flows and pressures as floats.
    EXPECT_NEAR(t[1], 130.0f, 1e-3);
    EXPECT_FLOAT_EQ(p[0], 5.0f);
    EXPECT_FLOAT_EQ(qe[1], 10.0f);
}

} // namespace
