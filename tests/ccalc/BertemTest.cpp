// The temperature kernel over small networks: cooling along a chain of
// pipes against the closed law and mixing at a node against the adiabatic
// balance, feeds, closing elements, the feed rule of mode 2, steam and
// moist-gas nodes; the quality sweep with heat-generator shares, decay,
// unreached nodes and the limit of the quality count.
#include "calc/CCALC/BerTemp.h"
#include "SOURCE/base/ResStrings.h"
#include "tests/ccalc/BerTempNet.h"
#include "tests/ccalc/SolverFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

using zlxtest::TempNet;

std::string TextOf(int text)
{
    const std::string f = GetStr1(text);
    const size_t a = f.find('\'');
    const size_t b = f.find('\'', a + 1);
    return f.substr(a + 1, b - a - 1);
}

class Bertem : public zlxtest::LoggingSolverFixture {
protected:
    void SetUp() override
    {
        LoggingSolverFixture::SetUp();
        ResetTemperatureStageState();
    }
};

// The closed cooling law of a water pipe (textbook: constant heat
// transfer coefficient per length, exponential approach to the ambient).
double Cooled(double tIn, double ambient, double q, double len, double d, double wdz)
{
    const double C = gBerCom.cw * std::fabs(q * gBerCom.flowfactor * gBerCom.rhon[0]) / 3600.0;
    const double k = wdz * std::numbers::pi * d * 1e-6;
    return (tIn - ambient) * std::exp(-len * k / C) + ambient;
}

// A feed cools along 1 -> 2 -> 3 and 1 -> 4 -> 3; node 3 mixes both
// inflows by the adiabatic balance sum(G cw T) = T_mix sum(G cw).
TEST_F(Bertem, ChainCoolsAndNodesMixAdiabatically)
{
    TempNet net(4, {{1, 2, 6.0}, {2, 3, 6.0}, {1, 4, 2.0}, {4, 3, 2.0}});
    net.ext[1] = 8.0;
    net.tmess[1] = 90.0f;
    const float lens[] = {0, 800, 1200, 300, 2500};
    const float wdzs[] = {0, 1.5f, 0.9f, 2.0f, 1.1f};
    for (int32_t j = 1; j <= 4; ++j) {
        net.rol[j] = lens[j];
        net.wdz[j] = wdzs[j];
    }
    ASSERT_EQ(net.Order(), 0);
    ASSERT_EQ(net.Sweep(), 0);
    const double ta = gBerCom.tu;
    const double t1 = 90.0 + 273.15;
    EXPECT_NEAR(net.t[1], t1, 1e-4);
    const double t2 = Cooled(net.t[1], ta, 6.0, net.rol[1], net.dr[1], net.wdz[1]);
    const double t4 = Cooled(net.t[1], ta, 2.0, net.rol[3], net.dr[3], net.wdz[3]);
    EXPECT_NEAR(net.t[2], t2, 1e-3);
    EXPECT_NEAR(net.t[4], t4, 1e-3);
    const double in23 = Cooled(net.t[2], ta, 6.0, net.rol[2], net.dr[2], net.wdz[2]);
    const double in43 = Cooled(net.t[4], ta, 2.0, net.rol[4], net.dr[4], net.wdz[4]);
    EXPECT_NEAR(net.t[3], (6.0 * in23 + 2.0 * in43) / 8.0, 1e-3);
    // The heat flow of a pipe is what its water lost.
    EXPECT_NEAR(net.qw[1], -6.0 * gBerCom.cw * 1000.0 * (net.t[1] - net.t[2]) / 3600.0, 1e-3);
}

// A node without link entries keeps its temperature; a node whose inflows
// are all below the tolerance keeps it too.
TEST_F(Bertem, NodesWithoutInflowKeepTheirTemperature)
{
    TempNet net(3, {{1, 2, 1e-7}});
    net.t = {0.0f, 350.0f, 300.0f, 310.0f};
    ASSERT_EQ(net.Order(), 0);
    ASSERT_EQ(net.Sweep(), 0);
    EXPECT_FLOAT_EQ(net.t[2], 300.0f);
    EXPECT_FLOAT_EQ(net.t[3], 310.0f);
}

// A feed with inflows mixes its feed temperature with them; mode 2 with
// node bit 0x40 takes the external flow for no feed; mode 1 does not.
TEST_F(Bertem, FeedsMixWithInflowsAndModeTwoSkipsFollowingFeeds)
{
    struct Case {
        int mode;
        int16_t kni;
        double expected;
    };
    const double tin = 50.0 + 273.15;
    const double feed = 80.0 + 273.15;
    for (const Case& c : {Case{2, 0, (3.0 * tin + 1.0 * feed) / 4.0}, Case{2, 0x40, tin},
                          Case{1, 0x40, (3.0 * tin + 1.0 * feed) / 4.0}}) {
        SCOPED_TRACE(c.mode * 1000 + c.kni);
        TempNet net(2, {{1, 2, 3.0}});
        net.ext[1] = 3.0;
        net.tmess[1] = 50.0f;
        net.ext[2] = 1.0;
        net.tmess[2] = 80.0f;
        net.kni[2] = c.kni;
        ASSERT_EQ(net.Order(c.mode), 0);
        ASSERT_EQ(net.Sweep(c.mode), 0);
        EXPECT_NEAR(net.t[2], c.expected, 1e-3);
    }
}

// A closing element (link bit 4) delivers the node's temperature before
// the mixing, or its set outlet temperature.
TEST_F(Bertem, ClosingElementDeliversThePriorOrTheSetTemperature)
{
    for (float set : {0.0f, 60.0f}) {
        SCOPED_TRACE(set);
        TempNet net(2, {{1, 2, 2.0}});
        net.sni[1] = 0x4;
        net.linkTempSet[1] = set;
        net.t = {0.0f, 360.0f, 320.0f};
        ASSERT_EQ(net.Order(3), 0);
        ASSERT_EQ(net.Sweep(3), 0);
        EXPECT_NEAR(net.t[2], set == 0.0f ? 320.0 : 333.15, 1e-3);
        EXPECT_EQ(net.qw[1], 0.0f);
    }
}

// Below -20 degC the node gets record 15320 in the log and the text file;
// an empty order is status 2 with both failure flags.
TEST_F(Bertem, ColdNodesAreReportedAndAnEmptyOrderFails)
{
    TempNet net(2, {{1, 2, 1.0}});
    net.ext[1] = 1.0;
    net.tmess[1] = -30.0f;
    ASSERT_EQ(net.Order(), 0);
    ASSERT_EQ(net.Sweep(), 0);
    EXPECT_NEAR(net.t[1], 243.15, 1e-3);
    EXPECT_EQ(bertem(net.Arrays(), 2, 0), 2);
    EXPECT_EQ(gBerCom.tempFailFlags[0], 1);
    EXPECT_EQ(gBerCom.tempFailFlags[1], 1);
    const std::string log = Log();
    EXPECT_NE(log.find(TextOf(15320)), std::string::npos) << log;
    EXPECT_NE(zlxtest::ScratchDir::read(File("BER.TXT")).find(TextOf(15320)), std::string::npos);
}

// Steam nodes: two superheated inflows give a negative condensate result,
// so the node takes the superheated mixing temperature without
// condensate; a condensate fraction above 1 is stored as 1.
TEST_F(Bertem, SteamNodesMixSuperheatedAndClampTheirFraction)
{
    SolverCommon& c = gBerCom;
    TempNet net(3, {{1, 3, 2.0}, {2, 3, 2.0}});
    c.medium = 'D';
    c.steamMode = 1;
    c.kond = 1;
    c.llei = 0; // valves: no heat loss on the way
    net.press = {0.0, 5.0, 5.0, 5.0};
    net.kni = {0, 0x80, 0x80, 0x80};
    net.t = {0.0f, 450.0f, 470.0f, 430.0f};
    ASSERT_EQ(net.Order(), 0);
    ASSERT_EQ(net.Sweep(), 0);
    EXPECT_NEAR(net.t[3], 460.0, 1e-3);
    EXPECT_EQ(net.nodeCond[3], 0.0f);
    EXPECT_EQ(net.nodeMoist[3], 0.0f);

    TempNet wet(2, {{1, 2, 2.0}});
    c.medium = 'D';
    wet.press = {0.0, 5.0, 5.0};
    wet.kni = {0, 0x80, 0x80};
    wet.t = {0.0f, 425.0f, 425.0f};
    // A feed whose given moisture exceeds 1.
    wet.ext[1] = 2.0;
    wet.nodeMoist[1] = 1.5f;
    ASSERT_EQ(wet.Order(), 0);
    ASSERT_EQ(wet.Sweep(), 0);
    EXPECT_EQ(wet.nodeMoist[1], 1.0f);
    EXPECT_NEAR(wet.nodeCond[1], 3.0f, 1e-5);
}

// Moist gas: a single inflow above saturation stores the saturation ratio
// 1 and no condensate.
TEST_F(Bertem, MoistGasSingleInflowAboveSaturationStoresOne)
{
    SolverCommon& c = gBerCom;
    TempNet net(2, {{1, 2, 100.0}});
    c.medium = 'G';
    c.kond = 1;
    c.rhon[0] = 0.8;
    c.cg = 2.2;
    c.llei = 0;
    net.press = {0.0, 1.0, 1.2};
    net.t = {0.0f, 300.0f, 300.0f};
    net.nodeMoist[1] = 1.0f;
    net.nodeCond[2] = 7.0f;
    ASSERT_EQ(net.Order(), 0);
    ASSERT_EQ(net.Sweep(), 0);
    EXPECT_EQ(net.nodeMoist[2], 1.0f);
    EXPECT_EQ(net.nodeCond[2], 0.0f);
    EXPECT_NEAR(net.t[2], 300.0, 1e-3);
}

// A link the link model does not calculate (a pump outside steam service)
// carries the upstream node's vapour share: the node behind it has the
// same saturation ratio at the same pressure, never a split left over
// from another link.
TEST_F(Bertem, UncalculatedMoistGasLinkSplitsByTheUpstreamVapour)
{
    SolverCommon& c = gBerCom;
    TempNet net(3, {{1, 2, 80.0}, {2, 3, 80.0}});
    c.medium = 'G';
    c.kond = 1;
    c.rhon[0] = 0.8;
    c.cg = 2.2;
    c.llei = 1;
    c.lvenEnd = 1;
    c.lpumEnd = 2; // link 2 is a pump
    net.press = {0.0, 1.1, 1.1, 1.1};
    net.t = {0.0f, 290.0f, 290.0f, 290.0f};
    net.ext[1] = 80.0;
    net.kni[1] = 0x2;
    net.nodeMoist[1] = 0.5f;
    net.nodeGasFeed[1] = 79.0f;
    net.nodeVapFeed[1] = 1.0f;
    ASSERT_EQ(net.Order(), 0);
    ASSERT_EQ(net.Sweep(), 0);
    EXPECT_GT(net.nodeMoist[2], 0.0f);
    EXPECT_NEAR(net.nodeMoist[3], net.nodeMoist[2], 1e-4);
    EXPECT_NEAR(net.t[3], net.t[2], 1e-3);
}

// The quality columns of a work record for a network of n nodes.
struct Qualities {
    explicit Qualities(int32_t n, int32_t count) : cd(std::make_unique<CCalcData>())
    {
        cols.assign(static_cast<size_t>(count), std::vector<float>(n, 0.0f));
        for (auto* v : {&rhon, &eta, &tmin, &tmax, &tmed})
            v->assign(n, 0.0f);
        cd->qualcount = count;
        for (int32_t k = 0; k < count; ++k)
            cd->quali[k] = cols[k].data();
        cd->rhon = rhon.data();
        cd->eta = eta.data();
        cd->tmin = tmin.data();
        cd->tmax = tmax.data();
        cd->tmed = tmed.data();
    }
    std::unique_ptr<CCalcData> cd;
    std::vector<std::vector<float>> cols;
    std::vector<float> rhon, eta, tmin, tmax, tmed;
};

// Two heat generators feeding one node in equal flows give 50 % each:
// generator 1 in b, generator 2 in the first further quality.
TEST_F(Bertem, HeatGeneratorSharesMixByFlow)
{
    // 1 return node; generator links 1 -> 2 and 1 -> 3; pipes to node 4.
    TempNet net(4, {{1, 2, 1.5}, {1, 3, 1.5}, {2, 4, 1.5}, {3, 4, 1.5}});
    gBerCom.medium = 'F';
    gBerCom.qual = 1;
    gBerCom.temp = 0;
    net.sni[1] = net.sni[2] = 0x800;
    net.kni = {0, 0, 0x80, 0x80, 0x80};
    Qualities q(4, 1);
    q.cd->sourceCount = 2;
    q.cd->sourceOffset = 0;
    net.cd = q.cd.get();
    ASSERT_EQ(net.Order(), 0);
    ASSERT_EQ(net.Sweep(), 0);
    EXPECT_FLOAT_EQ(net.b[2], 100.0f);
    EXPECT_FLOAT_EQ(q.cols[0][1], 0.0f);
    EXPECT_FLOAT_EQ(net.b[3], 0.0f);
    EXPECT_FLOAT_EQ(q.cols[0][2], 100.0f);
    EXPECT_FLOAT_EQ(net.b[4], 50.0f);
    EXPECT_FLOAT_EQ(q.cols[0][3], 50.0f);
    // Ages count from the feeds: the mixed node's mean age is the travel
    // time of its pipes.
    EXPECT_EQ(q.tmin[1], 0.0f);
    EXPECT_GT(q.tmed[3], 0.0f);
}

// The decay of b toward its floor over the travel time, never below it;
// without a decay time b is mixed as it is. A node whose inflows are all
// below the tolerance gets b0, the parameters' eta and rhon, no
// qualities, the minimum age 1e20 and the maximum age 0.
TEST_F(Bertem, DecayStopsAtItsFloorAndUnreachedNodesGetTheDefaults)
{
    struct Case {
        double decayTime, floor, expected;
    };
    // 10 m3/h through 100 m of DN 100: v = 0.3537 m/s, 0.0785 h.
    const double tt = 100.0 / (10.0 / (0.00785398 * 3600.0)) / 3600.0;
    for (const Case& c : {Case{0.0, 4.0, 10.0}, Case{0.05, 4.0, 4.0 + 6.0 * std::exp(-tt / 0.05)},
                          Case{1e-4, 4.0, 4.0}, Case{0.05, 12.0, 10.0}}) {
        SCOPED_TRACE(c.decayTime);
        gBerCom.qual = 1;
        gBerCom.decayTime = c.decayTime;
        gBerCom.decayFloor = c.floor;
        gBerCom.b0 = -1.0;
        TempNet net(3, {{1, 2, 10.0}, {1, 3, 1e-8}});
        Qualities q(3, 2);
        net.cd = q.cd.get();
        net.ext[1] = 10.0;
        net.b[1] = 10.0f;
        q.cols[1][0] = 7.0f;
        q.rhon[0] = 990.0f;
        q.eta[0] = 2e-3f;
        ASSERT_EQ(net.Order(), 0);
        ASSERT_EQ(net.Sweep(), 0);
        EXPECT_NEAR(net.b[2], c.expected, 1e-4);
        EXPECT_GE(net.b[2], std::min(c.floor, 10.0) - 1e-6);
        EXPECT_NEAR(q.tmin[1], tt, 1e-6);
        EXPECT_NEAR(q.tmed[1], tt, 1e-6);
        EXPECT_FLOAT_EQ(q.cols[1][1], 7.0f);
        EXPECT_FLOAT_EQ(q.rhon[1], 990.0f);
        // Node 3: its only inflow is below the tolerance.
        EXPECT_FLOAT_EQ(net.b[3], -1.0f);
        EXPECT_FLOAT_EQ(q.eta[2], static_cast<float>(gBerCom.eta));
        EXPECT_FLOAT_EQ(q.rhon[2], 1000.0f);
        EXPECT_EQ(q.cols[1][2], 0.0f);
        EXPECT_FLOAT_EQ(q.tmin[2], 1e20f);
        EXPECT_EQ(q.tmax[2], 0.0f);
        gBerCom.decayTime = 0.0;
    }
}

// 1024 tracked qualities overflow the sums: the assertion is reported and
// the sweep ends at the feed, leaving the nodes after it unvisited.
TEST_F(Bertem, QualityCountAtTheLimitEndsTheSweep)
{
    gBerCom.qual = 1;
    TempNet net(2, {{1, 2, 1.0}});
    Qualities q(2, 0);
    q.cd->qualcount = MAXQUALCOUNT;
    net.cd = q.cd.get();
    net.ext[1] = 1.0;
    net.tmess[1] = 70.0f;
    net.t = {0.0f, 300.0f, 300.0f};
    ASSERT_EQ(net.Order(), 0);
    EXPECT_EQ(net.Sweep(), 0);
    EXPECT_FLOAT_EQ(net.t[1], 300.0f);
    EXPECT_FLOAT_EQ(net.t[2], 300.0f);
    EXPECT_NE(TraceText().find("CalcData->qualcount < MAXQUALCOUNT"), std::string::npos);
}

} // namespace
