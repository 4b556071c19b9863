// Quality fronts over small networks: set-up of the batch pool, transport,
// mixing, feeding, flow reversal, the failure exits and the consistency of
// the chains after every step.
#include "calc/CCALC/BerDyQua.h"
#include "calc/CCALC/Bercom.h"
#include "calc/CCALC/BerkerSetup.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "tests/ccalc/KernelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace zlxtest {
namespace {

struct Link {
    int32_t from, to;
    float len;
    double flow;
    float vel;
};

// Nodes 1 .. n and links in order, all 1-based.
struct QualNet {
    QualNet(int32_t nodes, const std::vector<Link>& links) : n(nodes), l(static_cast<int32_t>(links.size()))
    {
        ext.assign(n + 1, 0.0);
        age.assign(n + 1, 0.0);
        b.assign(n + 1, 0.0f);
        t.assign(n + 1, 283.15f);
        rho.assign(n + 1, 1000.0f);
        kni.assign(n + 1, 0);
        flow.assign(l + 1, 0.0);
        vel.assign(l + 1, 0.0f);
        rol.assign(l + 1, 0.0f);
        dr.assign(l + 1, 100.0f);
        wdz.assign(l + 1, 0.0f);
        sni.assign(l + 1, 0);
        knoa.assign(l + 1, 0);
        knob.assign(l + 1, 0);
        batches.assign(l + 1, 0);
        for (int32_t j = 1; j <= l; ++j) {
            const Link& k = links[j - 1];
            knoa[j] = k.from;
            knob[j] = k.to;
            rol[j] = k.len;
            flow[j] = k.flow;
            vel[j] = k.vel;
        }
        prefs.TOLQ1 = 0.01;
        prefs.VTOL = 0.0;
    }

    int32_t Step(int32_t step, double seconds)
    {
        DyQuaArrays q;
        q.nodes = n;
        q.links = l;
        q.step = step;
        q.stepSeconds = seconds;
        q.linkFlow = flow.data();
        q.vel = vel.data();
        q.rol = rol.data();
        q.dr = dr.data();
        q.wdz = wdz.data();
        q.sni = sni.data();
        q.knoa = knoa.data();
        q.knob = knob.data();
        q.linkBatches = batches.data();
        q.kni = kni.data();
        q.b = b.data();
        q.t = t.data();
        q.age = age.data();
        q.rho = rho.data();
        q.nodeExtFlow = ext.data();
        q.seriesValue = series.empty() ? nullptr : series.data();
        q.seriesCount = static_cast<int32_t>(series.size()) - 1;
        q.prefs = &prefs;
        int32_t code = -1;
        berdyqua(code, q);
        return code;
    }

    int32_t n, l;
    std::vector<double> ext, age, flow;
    std::vector<float> b, t, rho, vel, rol, dr, wdz, series;
    std::vector<int16_t> kni, sni;
    std::vector<int32_t> knoa, knob, batches;
    GenFileParams prefs;
};

// One batch as it lies in a link, from the downstream end.
struct Batch {
    double length, quality, temp, age;
};

std::vector<Batch> Chain(int32_t link)
{
    const CCalcArrTable& t = gCalcArrTable;
    const int32_t pool = gBerCom.qualTimeQ;
    std::vector<Batch> out;
    for (int32_t k = t.lqu.mData[link]; k != 0 && out.size() <= static_cast<size_t>(pool); k = t.iqu.mData[k])
        out.push_back({t.pl.mData[k], t.c.mCount > 0 ? t.c.mData[k] : 0.0, t.tem.mData ? t.tem.mData[k] : 0.0,
                       t.tim.mData ? t.tim.mData[k] : 0.0});
    return out;
}

double ChainLength(int32_t link)
{
    double sum = 0.0;
    for (const Batch& b : Chain(link))
        sum += b.length;
    return sum;
}

class BerDyQua : public KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        ResetDyQuaState();
    }

    // The cells of a time-dependent run with the given tracking, and the
    // quality block of the network.
    void Track(const QualNet& net, bool quality, bool temp, bool age, int32_t subStep)
    {
        SolverCommon& c = gBerCom;
        c.medium = 'W';
        c.qualTracking = 1;
        c.timeStepRun = 1;
        c.substanceTracking = quality ? 1 : 0;
        c.tempTracking[0] = temp ? 1 : 0;
        c.timeField1 = age ? 1 : 0;
        c.qualTimeStep = subStep;
        c.stepIndex = 0;
        c.llei = c.lvenEnd = c.lpumEnd = c.regEnd = c.linkTotal = net.l;
        c.qbaltol = 1e-6;
        c.tu = 283.15;
        c.cw = 4.1868;
        c.rhon[0] = 1000.0;
        ASSERT_EQ(KernelSetup(KernelDims{net.n, net.l, 3 * net.l}, nullptr), 0);
    }

    static void ExpectConsistent()
    {
        int32_t code = 0;
        berdyqua_check(1, code);
        EXPECT_EQ(code, 0);
    }
};

TEST_F(BerDyQua, SetUpFillsEveryLinkWithOneBatchOfItsUpstreamNode)
{
    // Link 2 flows against its direction, so node 3 is its upstream end.
    QualNet net(3, {{1, 2, 500.0f, 10.0, 1.0f}, {2, 3, 300.0f, -5.0, 1.0f}});
    net.b = {0.0f, 1.0f, 2.0f, 3.0f};
    net.t = {0.0f, 350.0f, 340.0f, 330.0f};
    net.age = {0.0, 0.5, 1.5, 2.5};
    ASSERT_NO_FATAL_FAILURE(Track(net, true, true, true, 60));
    ASSERT_EQ(net.Step(0, 3600.0), 0);
    const std::vector<Batch> a = Chain(1), b = Chain(2);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FLOAT_EQ(a[0].length, 500.0);
    EXPECT_FLOAT_EQ(a[0].quality, 1.0);
    EXPECT_FLOAT_EQ(a[0].temp, 350.0);
    EXPECT_DOUBLE_EQ(a[0].age, 0.5);
    EXPECT_FLOAT_EQ(b[0].length, 300.0);
    EXPECT_FLOAT_EQ(b[0].quality, 3.0);
    EXPECT_EQ(net.batches[1], 1);
    EXPECT_EQ(net.batches[2], 1);
    // Pool 2 * 360000 / 60 = 12000; two batches used: 99 % free.
    EXPECT_EQ(gBerCom.qualTimeQ, 12000);
    EXPECT_EQ(net.prefs.DQRESVQUAL, 99.0);
    EXPECT_EQ(net.prefs.DQRESVTEMP, 99.0);
    EXPECT_EQ(net.prefs.DQRESVTIME, 99.0);
    EXPECT_DOUBLE_EQ(gCalcArrTable.tolqua.mData[1], 0.01f);
    ExpectConsistent();
    std::string log, txt;
    CloseUnits(log, txt);
    EXPECT_EQ(log.find("keine Qualitaetsmesswert"), std::string::npos);
}

TEST_F(BerDyQua, SetUpWarnsWithoutQualitiesAndFailsWithNothingTracked)
{
    QualNet net(2, {{1, 2, 100.0f, 1.0, 1.0f}});
    ASSERT_NO_FATAL_FAILURE(Track(net, true, false, false, 60));
    EXPECT_EQ(net.Step(0, 60.0), 0);
    std::string log, txt;
    CloseUnits(log, txt);
    EXPECT_NE(log.find(" Achtung, zu Beginn keine Qualitaetsmesswert gegeben\n"), std::string::npos);
    EXPECT_NE(txt.find(" Achtung, zu Beginn keine Qualitaetsmesswert gegeben\n"), std::string::npos);
    EXPECT_EQ(gBerCom.errorFlag, 0);

    ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    ASSERT_NO_FATAL_FAILURE(Track(net, false, false, false, 60));
    EXPECT_EQ(net.Step(0, 60.0), 2);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    CloseUnits(log, txt);
    EXPECT_NE(log.find(" Zu wenig Qualitaeten erlaubt (dynqual.maxqual < 1)\n"), std::string::npos);
    EXPECT_NE(txt.find(" Zu wenig Qualitaeten erlaubt (dynqual.maxqual < 1)\n"), std::string::npos);
    EXPECT_NE(Shown().find("No Qualities"), std::string::npos);
}

// A pipe whose batches travel further than its length in one sub-step is
// emptied and gets one new batch of its full length; the outlet sees the
// age of the batch that left.
TEST_F(BerDyQua, LongSubStepEmptiesThePipeAndRefillsItWhole)
{
    QualNet net(2, {{1, 2, 100.0f, 10.0, 1.0f}});
    net.ext[1] = 10.0;
    net.b[1] = 4.0f;
    ASSERT_NO_FATAL_FAILURE(Track(net, true, false, true, 3600));
    ASSERT_EQ(net.Step(0, 3600.0), 0);
    ASSERT_EQ(net.Step(1, 3600.0), 0);
    const std::vector<Batch> chain = Chain(1);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_FLOAT_EQ(chain[0].length, 100.0);
    EXPECT_FLOAT_EQ(chain[0].quality, 4.0);
    EXPECT_DOUBLE_EQ(chain[0].age, 0.0);
    EXPECT_DOUBLE_EQ(net.age[2], 1.0);
    EXPECT_FLOAT_EQ(net.b[2], 4.0f);
    EXPECT_EQ(net.batches[1], 1);
    EXPECT_DOUBLE_EQ(DyQuaProcessedSeconds(), 3600.0);
    ExpectConsistent();
}

// With the quality alone an unchanged node quality lengthens the last
// batch; a measured series that moves the feed's quality, and a feed whose
// quality was changed between the steps, each start a new batch.
TEST_F(BerDyQua, QualityOnlyLengthensTheLastBatchUntilTheFeedChanges)
{
    QualNet net(2, {{1, 2, 1000.0f, 10.0, 1.0f}});
    net.ext[1] = 10.0;
    net.b[1] = 1.0f;
    ASSERT_NO_FATAL_FAILURE(Track(net, true, false, false, 60));
    ASSERT_EQ(net.Step(0, 60.0), 0);
    ASSERT_EQ(net.Step(1, 60.0), 0);
    std::vector<Batch> chain = Chain(1);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_FLOAT_EQ(chain[0].length, 1000.0);

    gCalcArrTable.ktomessq.mData[1] = 1;
    net.series = {0.0f, 5.0f};
    ASSERT_EQ(net.Step(2, 60.0), 0);
    EXPECT_FLOAT_EQ(net.b[1], 5.0f);
    chain = Chain(1);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_FLOAT_EQ(chain[0].length, 940.0);
    EXPECT_FLOAT_EQ(chain[1].length, 60.0);
    EXPECT_FLOAT_EQ(chain[1].quality, 5.0);

    gCalcArrTable.ktomessq.mData[1] = 0;
    net.b[1] = 7.0f;
    ASSERT_EQ(net.Step(3, 60.0), 0);
    chain = Chain(1);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_FLOAT_EQ(chain[2].quality, 7.0);
    EXPECT_NEAR(ChainLength(1), 1000.0, 1e-3);
    ExpectConsistent();
}

// A link without flow neither gives nor takes batches, and a node without
// inflow keeps all its values.
TEST_F(BerDyQua, StillLinkAndNodeWithoutInflowKeepTheirState)
{
    QualNet net(3, {{1, 2, 600.0f, 10.0, 1.0f}, {2, 3, 400.0f, 0.0, 0.0f}});
    net.ext[1] = 10.0;
    net.b = {0.0f, 2.0f, 0.0f, 9.0f};
    net.t = {0.0f, 300.0f, 300.0f, 290.0f};
    net.age = {0.0, 0.0, 0.0, 3.0};
    ASSERT_NO_FATAL_FAILURE(Track(net, true, true, true, 60));
    ASSERT_EQ(net.Step(0, 600.0), 0);
    const std::vector<Batch> before = Chain(2);
    for (int32_t step = 1; step <= 3; ++step)
        ASSERT_EQ(net.Step(step, 600.0), 0);
    const std::vector<Batch> after = Chain(2);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_FLOAT_EQ(after[0].length, before[0].length);
    EXPECT_FLOAT_EQ(after[0].quality, before[0].quality);
    EXPECT_FLOAT_EQ(net.b[3], 9.0f);
    EXPECT_FLOAT_EQ(net.t[3], 290.0f);
    EXPECT_DOUBLE_EQ(net.age[3], 3.0);
    EXPECT_EQ(net.batches[2], 1);
    // A flow below the flow tolerance neither: its batches would otherwise
    // pile up beyond the link's length.
    net.flow[2] = 1e-9;
    net.vel[2] = 1e-6f;
    ASSERT_EQ(net.Step(4, 600.0), 0);
    EXPECT_EQ(net.batches[2], 1);
    EXPECT_NEAR(ChainLength(2), 400.0, 1e-3);
    // The moving pipe holds its length in batches of one sub-step each.
    EXPECT_NEAR(ChainLength(1), 600.0, 1e-3);
    EXPECT_EQ(net.batches[1], 10);
    ExpectConsistent();
}

// Two feeds meet: quality and age by flow, temperature by heat capacity
// flow; a pipe with a wall heat transfer cools its batches towards the
// ground temperature.
TEST_F(BerDyQua, MixingByFlowAndCoolingTowardsTheGround)
{
    QualNet net(4, {{1, 3, 1000.0f, 30.0, 1.0f}, {2, 3, 1000.0f, 10.0, 1.0f}, {3, 4, 1000.0f, 40.0, 1.0f}});
    net.b = {0.0f, 1.0f, 5.0f, 0.0f, 0.0f};
    net.t = {0.0f, 350.0f, 300.0f, 283.15f, 283.15f};
    net.age = {0.0, 2.0, 6.0, 0.0, 0.0};
    net.wdz[1] = 100.0f;
    ASSERT_NO_FATAL_FAILURE(Track(net, true, true, true, 60));
    ASSERT_EQ(net.Step(0, 60.0), 0);
    ASSERT_EQ(net.Step(1, 60.0), 0);
    // tau = rho dr cw / (4 wdz) = 1000 * 100 * 4.1868 / 400 s.
    const double tau = 1000.0 * 100.0 * 4.1868 / 400.0;
    const double cooled = 283.15 + (350.0 - 283.15) * std::exp(-60.0 / tau);
    EXPECT_NEAR(net.t[3], (30.0 * cooled + 10.0 * 300.0) / 40.0, 1e-3);
    EXPECT_NEAR(net.b[3], (30.0 * 1.0 + 10.0 * 5.0) / 40.0, 1e-6);
    EXPECT_NEAR(net.age[3], (30.0 * (2.0 + 60.0 / 3600.0) + 10.0 * (6.0 + 60.0 / 3600.0)) / 40.0, 1e-9);
    ExpectConsistent();
}

// A negative wall coefficient gives a negative time constant: reported,
// and the batches cool with 1000 s instead.
TEST_F(BerDyQua, NegativeCoolingTimeConstantIsReportedAndReplaced)
{
    QualNet net(2, {{1, 2, 1000.0f, 10.0, 1.0f}});
    net.t = {0.0f, 350.0f, 283.15f};
    net.wdz[1] = -100.0f;
    ASSERT_NO_FATAL_FAILURE(Track(net, false, true, false, 60));
    ASSERT_EQ(net.Step(0, 60.0), 0);
    ASSERT_EQ(net.Step(1, 60.0), 0);
    EXPECT_NEAR(net.t[2], 283.15 + (350.0 - 283.15) * std::exp(-60.0 / 1000.0), 1e-3);
    EXPECT_NE(Shown().find("Negative cooling time constant"), std::string::npos);
}

// District heating: the to-node of a heat consumer takes the consumer's
// set temperature, the to-node of a heat source its own set temperature;
// heat sources do not cool, consumers carry no batches, and a supply-side
// node without its own feed takes the source's flow as its feed.
TEST_F(BerDyQua, HeatMediaForceTheirSetTemperatures)
{
    QualNet net(3, {{1, 2, 1000.0f, 10.0, 1.0f}, {2, 3, 500.0f, 10.0, 1.0f}});
    net.sni[1] = kDyqLinkSource;
    net.sni[2] = kDyqLinkConsumer;
    net.wdz[1] = 100.0f;
    net.kni[1] = kDyqNodeSupply;
    net.t = {0.0f, 350.0f, 300.0f, 300.0f};
    net.b = {0.0f, 3.0f, 0.0f, 0.0f};
    std::vector<float> linkSet{0.0f, 0.0f, 40.0f}, nodeSet{0.0f, 0.0f, 90.0f, 0.0f};
    ASSERT_NO_FATAL_FAILURE(Track(net, true, true, false, 60));
    gBerCom.medium = 'F';
    gBerCom.cg = 4.1868;
    auto step = [&](int32_t nq) {
        DyQuaArrays q;
        q.nodes = net.n;
        q.links = net.l;
        q.step = nq;
        q.stepSeconds = 60.0;
        q.linkFlow = net.flow.data();
        q.vel = net.vel.data();
        q.rol = net.rol.data();
        q.dr = net.dr.data();
        q.wdz = net.wdz.data();
        q.linkTempSet = linkSet.data();
        q.sni = net.sni.data();
        q.knoa = net.knoa.data();
        q.knob = net.knob.data();
        q.kni = net.kni.data();
        q.b = net.b.data();
        q.t = net.t.data();
        q.age = net.age.data();
        q.nodeTempSet = nodeSet.data();
        q.nodeExtFlow = net.ext.data();
        q.prefs = &net.prefs;
        int32_t code = -1;
        berdyqua(code, q);
        return code;
    };
    ASSERT_EQ(step(0), 0);
    EXPECT_FLOAT_EQ(net.t[2], 363.15f);
    EXPECT_FLOAT_EQ(net.t[3], 313.15f);
    EXPECT_EQ(Chain(1).size(), 1u);
    EXPECT_TRUE(Chain(2).empty());
    ASSERT_EQ(step(1), 0);
    // The source's batch arrives uncooled; the feed keeps node 1 at its
    // own temperature and quality.
    EXPECT_FLOAT_EQ(net.t[2], 350.0f);
    EXPECT_FLOAT_EQ(net.b[2], 3.0f);
    EXPECT_FLOAT_EQ(net.t[1], 350.0f);
    EXPECT_FLOAT_EQ(net.t[3], 313.15f);
    EXPECT_EQ(Chain(1).size(), 2u);
    ExpectConsistent();
}

// A reversed flow reverses the batch order: the batch that entered last
// leaves first at the former upstream node.
TEST_F(BerDyQua, FlowReversalTurnsTheChainRound)
{
    QualNet net(2, {{1, 2, 1000.0f, 10.0, 1.0f}});
    ASSERT_NO_FATAL_FAILURE(Track(net, true, false, false, 60));
    ASSERT_EQ(net.Step(0, 60.0), 0);
    net.b[1] = 1.0f;
    ASSERT_EQ(net.Step(1, 60.0), 0);
    net.b[1] = 2.0f;
    ASSERT_EQ(net.Step(2, 60.0), 0);
    std::vector<Batch> chain = Chain(1);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_FLOAT_EQ(chain[2].quality, 2.0);

    net.flow[1] = -10.0;
    net.b[1] = 9.0f;
    net.b[2] = 4.0f;
    ASSERT_EQ(net.Step(3, 60.0), 0);
    EXPECT_FLOAT_EQ(net.b[1], 2.0f);
    chain = Chain(1);
    ASSERT_FALSE(chain.empty());
    EXPECT_FLOAT_EQ(chain.front().quality, 1.0);
    EXPECT_FLOAT_EQ(chain.back().quality, 4.0);
    EXPECT_NEAR(ChainLength(1), 1000.0, 1e-3);
    ExpectConsistent();
}

// A link that stood still keeps the direction of its batches: the flow
// coming back the same way does not turn the chain round.
TEST_F(BerDyQua, PauseDoesNotReverseTheChain)
{
    QualNet net(2, {{1, 2, 1000.0f, 10.0, 1.0f}});
    ASSERT_NO_FATAL_FAILURE(Track(net, true, false, false, 60));
    ASSERT_EQ(net.Step(0, 60.0), 0);
    net.b[1] = 1.0f;
    ASSERT_EQ(net.Step(1, 60.0), 0);
    ASSERT_EQ(net.Step(2, 60.0), 0);
    net.flow[1] = 0.0;
    net.vel[1] = 0.0f;
    ASSERT_EQ(net.Step(3, 60.0), 0);
    net.flow[1] = 10.0;
    net.vel[1] = 1.0f;
    ASSERT_EQ(net.Step(4, 60.0), 0);
    const std::vector<Batch> chain = Chain(1);
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_FLOAT_EQ(chain.front().quality, 0.0);
    EXPECT_FLOAT_EQ(chain.front().length, 820.0);
    EXPECT_FLOAT_EQ(chain.back().quality, 1.0);
    EXPECT_FLOAT_EQ(net.b[2], 0.0f);
    ExpectConsistent();
}

// The listing of the print levels through the routine's own format texts
// (a bad text would end the run with a format error), and the pool that
// is too full for a new batch of a small quality change.
TEST_F(BerDyQua, PrintLevelsAndTheFullPool)
{
    // Link 2 has no length: its batch is taken without a length.
    QualNet net(3, {{1, 2, 100.0f, 10.0, 1.0f}, {2, 3, 0.0f, 10.0, 1.0f}});
    net.ext[1] = 10.0;
    net.b[1] = 1.0f;
    ASSERT_NO_FATAL_FAILURE(Track(net, true, true, false, 60));
    gBerCom.iprint = 5;
    ASSERT_EQ(net.Step(0, 120.0), 0);
    ASSERT_EQ(net.Step(1, 120.0), 0);
    ExpectConsistent();
    std::string log, txt;
    CloseUnits(log, txt);
    for (const char* line :
         {" ***** MT =     2, TRMIN: 0.600E+02 SEK.,    3 BATCHES; ZEISUM = 0.600E+02 SEK.\n",
          " LEITUNG:    1  NQ,IUF=    1    4  Q,V:  0.1000E+02  0.1000E+01\n", " NQ =  1\n",
          " NEUES BATCH KREIERT, QLEN =   3  L =    2\n",
          " LOESCHEN BATCH    1 L=   1 LAENGE: 0.400E+02, REST: 0.200E+02(M) 0.200E+02 (S)\n",
          " ROHR:    2 IALT:   3  LAENGE, POS. LETZTE FRONT:   0.0000E+00   0.6000E+02\n",
          " ENDE,    NQ,N1:    1    3\n", "I IQU  LAENGE  QUALITAET  STREUUNG  WEITE  FRONTSTR. FRONTWEITE\n",
          "   2  30.40000E+020.10000E+01\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;

    // Quality alone, a pool more than four fifths used: a change between
    // the tolerance and twice the tolerance gets no new batch.
    ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    ResetDyQuaState();
    QualNet small(2, {{1, 2, 1000.0f, 10.0, 1.0f}});
    small.ext[1] = 10.0;
    small.b[1] = 1.0f;
    ASSERT_NO_FATAL_FAILURE(Track(small, true, false, false, 60));
    gBerCom.iprint = 2;
    ASSERT_EQ(small.Step(0, 60.0), 0);
    gCalcArrTable.nbatq.mData[1] = 590; // pool 600
    gCalcArrTable.ktomessq.mData[1] = 1;
    small.series = {0.0f, 1.015f};
    ASSERT_EQ(small.Step(1, 60.0), 0);
    EXPECT_TRUE(LogCapture::Has("4/0/0 Kein Segment, HydStep, K,NBAT,TOL,DIF,Qalt: 1 1 590 0.01 0.015 1 \n"));
    EXPECT_EQ(small.kni[1] & kDyqNodeNewBatch, 0);
    CloseUnits(log, txt);
    EXPECT_NE(log.find(" PLATZRUNDUNG, K,QLEN,TOL,DIF,QALT:    1  590"), std::string::npos) << log;
}

TEST_F(BerDyQua, EmptyFreeChainFailsTheStep)
{
    QualNet net(2, {{1, 2, 1000.0f, 10.0, 1.0f}});
    net.b[1] = 1.0f;
    ASSERT_NO_FATAL_FAILURE(Track(net, true, true, false, 60));
    ASSERT_EQ(net.Step(0, 60.0), 0);
    // Every free batch handed out.
    gCalcArrTable.iuf.mData[1] = 0;
    EXPECT_EQ(net.Step(1, 60.0), 2);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_TRUE(LogCapture::Has("4/0/0 Quality Queue leer, HydStep, NQ: 1 0 \n"));
}

TEST_F(BerDyQua, MoreThanAThousandSubStepsAreReportedAndCut)
{
    QualNet net(2, {{1, 2, 1000.0f, 10.0, 0.01f}});
    net.b[1] = 1.0f;
    ASSERT_NO_FATAL_FAILURE(Track(net, true, false, false, 1));
    ASSERT_EQ(net.Step(0, 1500.0), 0);
    EXPECT_EQ(net.Step(7, 1500.0), 0);
    EXPECT_DOUBLE_EQ(DyQuaProcessedSeconds(), 1000.0);
    EXPECT_NE(Shown().find("Quality loop in QELA step "), std::string::npos);
    ExpectConsistent();
}

TEST_F(BerDyQua, CheckFindsCirclesAndLostBatches)
{
    QualNet net(2, {{1, 2, 1000.0f, 10.0, 1.0f}});
    ASSERT_NO_FATAL_FAILURE(Track(net, true, false, false, 60));
    ASSERT_EQ(net.Step(0, 60.0), 0);
    CCalcArrTable& t = gCalcArrTable;
    const int32_t first = t.lqu.mData[1];
    t.iqu.mData[first] = first;
    int32_t code = 0;
    berdyqua_check(1, code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(Shown().find("Circle in Quality Queue "), std::string::npos);

    t.iqu.mData[first] = 0;
    t.iuf.mData[1] = t.iqu.mData[t.iuf.mData[1]]; // one free batch lost
    code = 0;
    berdyqua_check(1, code);
    EXPECT_EQ(code, 1);
    std::string log, txt;
    CloseUnits(log, txt);
    EXPECT_NE(log.find(" Error: Queue length \n1 1 1 598 \n"), std::string::npos);
    EXPECT_NE(txt.find(" Error: Queue length \n"), std::string::npos);
}

TEST_F(BerDyQua, StepWithoutQualityBlockFailsInsteadOfTouchingMemory)
{
    QualNet net(2, {{1, 2, 1000.0f, 10.0, 1.0f}});
    ASSERT_NO_FATAL_FAILURE(Track(net, true, false, false, 60));
    FreeQualityArrays();
    EXPECT_EQ(net.Step(3, 60.0), 2);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_TRUE(LogCapture::Has("ohne Speicher fuer die Qualitaetsfronten"));
}

// The pool size L * 360000 / step passes 32 bits for a small quality time
// step: the set-up refuses the pool with the allocation note instead of a
// miscounted block, and the run has its failure flag.
TEST_F(BerDyQua, PoolBeyondThirtyTwoBitsIsAFailedAllocation)
{
    SolverCommon& c = gBerCom;
    c.qualTracking = 1;
    c.tempTracking[0] = 1;
    c.substanceTracking = 1;
    c.medium = 'G';
    c.gasQual[0] = 1;
    c.qualTimeStep = 1;
    EXPECT_EQ(KernelSetup(KernelDims{10, 6000, 18000}, nullptr), -1);
    EXPECT_EQ(c.qualTimeQ, INT32_MAX);
    EXPECT_EQ(c.errorFlag, 1);
    EXPECT_EQ(gCalcArrTable.pl.mData, nullptr);
    EXPECT_EQ(gCalcArrTable.pl.mCount, 0);
    EXPECT_NE(Shown().find("Zu wenig Speicherplatz Zeile 450"), std::string::npos);

    // A block of more bytes than a guarded block can record is refused.
    void* block = reinterpret_cast<void*>(1);
    EXPECT_EQ(bermalloc(&block, 600000000, 4, 77), -1);
    EXPECT_EQ(block, nullptr);
}

} // namespace
} // namespace zlxtest
