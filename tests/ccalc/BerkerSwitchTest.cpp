// Regulator and check-valve switching of the hydraulic kernel: the rows of
// the inlet-side and outlet-side checks at their strict boundaries, the
// invalid state, the limit of new formations, and a pressure regulator that
// goes from open to regulating in a whole run.
#include "calc/CCALC/BerkerRun.h"
#include "calc/CCALC/CalcData.h"
#include "tests/ccalc/KernelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>
#include <string>

namespace {

using berker_detail::KernelRun;
using berker_detail::Next;
using zlxtest::KernelNet;
using zlxtest::LogCapture;

constexpr int16_t kNormal = 0x8;
constexpr int16_t kZu = 0x28;
constexpr int16_t kAuf = 0x0;
constexpr int16_t kFlowReg = 0x40;
constexpr int16_t kQstat = 0x80;
constexpr double kTol = 1e-3;

class BerkerSwitch : public zlxtest::KernelFixture {
protected:
    // Node 1 (inlet) and node 2 (outlet) joined by regulator 1, the only
    // link. The sub-network just solved is the outlet side, the inlet side
    // or both.
    struct Reg {
        explicit Reg(int inletNet, int outletNet) : net({0, 0}, {{1, 2, 0, 100, 0}})
        {
            net.SetRegulators(1, 0);
            gBerCom.qbaltol = kTol;
            net.iknum = {0, static_cast<int16_t>(inletNet), static_cast<int16_t>(outletNet)};
            net.regPs[1] = 3.0f;
            net.regQs[1] = 10.0f;
            net.regB[1] = 0.0f;
        }
        Next Check()
        {
            run = std::make_unique<KernelRun>(net.Args());
            run->subnet = 1;
            return run->CheckRegulators();
        }
        KernelNet net;
        std::unique_ptr<KernelRun> run;
    };
};

// The outlet side of a pressure regulator in Normal: a draw of more than
// tol closes it, a smaller one stays and becomes the regulator's flow.
TEST_F(BerkerSwitch, PressureRegulatorOutletFlowDecidesClosing)
{
    struct Case {
        double outletFlow;
        int16_t after;
        double q;
        bool repeat;
    };
    for (const Case& c : {Case{-2 * kTol, kZu, 0.0, true}, Case{-0.5 * kTol, kNormal, -0.5 * kTol, false},
                          Case{4.0, kNormal, 4.0, false}}) {
        SCOPED_TRACE(c.outletFlow);
        Reg r(2, 1);
        r.net.sni[1] = kNormal;
        r.net.kni[2] = 0x3;
        r.net.press = {0, 5.0, 3.0};
        r.net.ext[2] = c.outletFlow;
        r.net.flow[1] = 7.0;
        ASSERT_EQ(r.Check(), Next::Go);
        EXPECT_EQ(r.net.sni[1], c.after);
        EXPECT_DOUBLE_EQ(r.net.flow[1], c.q);
        EXPECT_EQ(r.run->repeatSwitch, c.repeat);
        EXPECT_EQ(r.run->structureSwitch, false);
        EXPECT_EQ((r.net.kni[2] & 0x3) == 0, c.after == kZu);
    }
    EXPECT_TRUE(LogCapture::Has("4/7/1 P-Regler Q < 0,   Normal -> Zu,  PV,PS,Q: 5  3  -0.002 "));
}

// A closed pressure regulator opens only when its inlet pressure is above
// 0.0001 (strict); above PS + B it goes to Normal instead.
TEST_F(BerkerSwitch, ClosedPressureRegulatorOpensOnlyAboveTheThreshold)
{
    struct Case {
        double pa;
        int16_t after;
    };
    for (const Case& c : {Case{0.0001, kZu}, Case{0.0002, kAuf}, Case{3.5, kNormal}}) {
        SCOPED_TRACE(c.pa);
        Reg r(1, 2);
        r.net.sni[1] = kZu;
        r.net.press = {0, c.pa, 0.0};
        ASSERT_EQ(r.Check(), Next::Go);
        EXPECT_EQ(r.net.sni[1], c.after);
        EXPECT_EQ(r.run->structureSwitch, c.after != kZu);
        if (c.after == kNormal) {
            EXPECT_DOUBLE_EQ(r.net.press[2], 3.0);
            EXPECT_EQ(r.net.kni[2] & 0x3, 0x3);
        }
    }
}

// An open flow regulator limiting flow switches to Normal only when its
// flow passes QS by more than tol.
TEST_F(BerkerSwitch, OpenFlowRegulatorSwitchesAboveSetFlowPlusTolerance)
{
    for (const double excess : {kTol, 2 * kTol}) {
        SCOPED_TRACE(excess);
        Reg r(2, 1);
        r.net.sni[1] = kAuf | kFlowReg | kQstat;
        r.net.press = {0, 5.0, 4.0};
        r.net.flow[1] = 10.0 + excess;
        ASSERT_EQ(r.Check(), Next::Go);
        const bool switched = excess > kTol;
        EXPECT_EQ(r.net.sni[1], switched ? (kNormal | kFlowReg | kQstat) : (kAuf | kFlowReg | kQstat));
        EXPECT_EQ(r.run->structureSwitch, switched);
        if (switched) {
            EXPECT_DOUBLE_EQ(r.net.flow[1], 10.0);
            EXPECT_DOUBLE_EQ(r.net.ext[2], 10.0);
        }
    }
}

TEST_F(BerkerSwitch, InvalidStateStopsTheLoopWithItsFlags)
{
    Reg r(1, 1);
    r.net.sni[1] = 0x20;
    EXPECT_EQ(r.Check(), Next::Final);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_EQ(gBerCom.warnFlag, 1);
    EXPECT_EQ(gBerCom.troubleFlag, 1);
    std::string log, txt;
    CloseUnits(log, txt);
    const std::string f = GetStr1(15149);
    const std::string text = f.substr(f.find('\'') + 1, f.find('\'', f.find('\'') + 1) - f.find('\'') - 1);
    EXPECT_NE(log.find(text), std::string::npos) << log;
    EXPECT_NE(txt.find(text), std::string::npos) << txt;
}

// The 50th new formation of one call ends the run with code 21.
TEST_F(BerkerSwitch, FiftiethFormationEndsWithCode21)
{
    Reg r(1, 1);
    r.Check();
    r.run->n1 = 48;
    r.run->structureSwitch = true;
    EXPECT_EQ(r.run->SwitchConsequences(), Next::Reform);
    EXPECT_EQ(r.run->n1, 49);
    r.run->structureSwitch = true;
    EXPECT_EQ(r.run->SwitchConsequences(), Next::Final);
    EXPECT_EQ(r.net.a.code, 21);
    EXPECT_TRUE(LogCapture::Has("Zu viele Umschaltungen n1 = 50"));
    EXPECT_EQ(gBerCom.errorFlag, 1);
    // The closing check's variant names the limit in its own words.
    r.run->n1 = 49;
    EXPECT_EQ(r.run->NewFormation(1), Next::Final);
    EXPECT_TRUE(LogCapture::Has(" ***** Zu viel Umschaltungen n1 = 50 Abbruch !"));
}

// A whole run: supply at 6 bar, a pipe, an open pressure regulator set to
// 3 bar, a pipe and a consumer. The regulator goes to Normal, the
// sub-networks are formed anew, and the outlet side holds 3 bar while the
// inlet side delivers the consumer's flow.
TEST_F(BerkerSwitch, OpenRegulatorGoesToNormalAndHoldsItsPressure)
{
    KernelNet net({0, 0, 0, 0}, {{1, 2, 200, 100, 0.05f}, {3, 4, 200, 100, 0.05f}, {2, 3, 0, 100, 0}});
    net.SetRegulators(1, 0);
    net.Fix(1, 6.0);
    net.press = {0, 6.0, 6.0, 6.0, 6.0};
    net.ext = {0, 0, 0, 0, -30.0};
    net.regPs[1] = 3.0f;
    net.regQs[1] = 0.0f;
    net.regB[1] = 0.1f;
    ASSERT_EQ(net.Run(), 0);
    EXPECT_EQ(net.sni[3], kNormal);
    EXPECT_DOUBLE_EQ(net.press[3], 3.0);
    EXPECT_LT(net.press[4], 3.0);
    EXPECT_GT(net.press[2], 3.0);
    EXPECT_NEAR(net.flow[3], 30.0, 1e-3);
    EXPECT_NEAR(net.flow[1], 30.0, 1e-3);
    EXPECT_NEAR(net.ext[1], 30.0, 1e-3);
    EXPECT_TRUE(LogCapture::Has("Neue Teilnetzbildung, Nr. 1"));
    EXPECT_NE(net.iknum[2], net.iknum[3]);
}

} // namespace

namespace {

// Two regulators feeding each other's sub-networks form a cycle: the
// formation marks both in the second link flag word, which the kernel
// keeps for itself when the caller hands none.
TEST_F(BerkerSwitch, RegulatorCycleIsMarkedInTheKernelsOwnSecondFlagWord)
{
    KernelNet net({0, 0, 0, 0}, {{1, 2, 100, 100, 0.05f}, {3, 4, 100, 100, 0.05f}, {2, 3, 0, 100, 0},
                                 {4, 1, 0, 100, 0}});
    net.SetRegulators(2, 0);
    net.sni[3] = net.sni[4] = kNormal;
    net.Fix(1, 3.0);
    net.Fix(3, 3.0);
    net.regPs[1] = net.regPs[2] = 3.0f;
    net.regQs[1] = net.regQs[2] = 0.0f;
    gBerCom.imax = 0;
    std::vector<int16_t> sni2(5, 0);
    net.Args();
    berker(net.a);
    EXPECT_EQ(net.a.code, 0);
    net.a.sni2 = sni2.data();
    berker(net.a);
    EXPECT_EQ(sni2[3] & 0x20, 0x20);
    EXPECT_EQ(sni2[4] & 0x20, 0x20);
}

} // namespace

namespace {

// The valve of a regulator in the inlet pressure: with the valve size KVS a
// water regulator loses (Q / KVS)^2 bar, the definition of the Kv value, so
// that a regulator passing its KVS as flow sees 1 bar less and leaves
// Normal when that is below PS - B. A loss coefficient given on the link
// wins over the valve data; without either the inlet pressure is PA.
TEST_F(BerkerSwitch, ValveSizeEntersTheInletPressure)
{
    struct Case {
        float kvs, zeta;
        int16_t after;
        float zetaAfter;
    };
    const float fromKvs = static_cast<float>(std::pow(100.0 * 100.0 / 50.0, 2) / 626.3);
    for (const Case& c : {Case{50.0f, 0.0f, kAuf, fromKvs}, Case{0.0f, 0.0f, kNormal, 0.0f},
                          Case{50.0f, 1.0f, kNormal, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "kvs " << c.kvs << " zeta " << c.zeta);
        Reg r(1, 2);
        CCalcData cd;
        std::vector<float> kvs{c.kvs}, kg{0.0f};
        cd.kvs = kvs.data();
        cd.kg = kg.data();
        r.net.sni[1] = kNormal;
        r.net.kni[2] = 0x3;
        r.net.ze[1] = c.zeta;
        r.net.press = {0, 5.0, 4.5};
        r.net.regPs[1] = 4.5f;
        r.net.flow[1] = 50.0;
        r.net.Args().cd = &cd;
        r.run = std::make_unique<KernelRun>(r.net.a);
        r.run->subnet = 1;
        ASSERT_EQ(r.run->CheckRegulators(), Next::Go);
        EXPECT_EQ(r.net.sni[1], c.after);
        EXPECT_FLOAT_EQ(r.net.ze[1], c.zetaAfter);
        EXPECT_FLOAT_EQ(kvs[0], c.kvs);
    }
    // The logged PV of the switch is 5 bar less (50/50)^2 = 1 bar, within
    // the rounding of the constants.
    bool found = false;
    for (const std::string& e : LogCapture::Entries()) {
        const auto at = e.find("4/7/1 ");
        if (at == std::string::npos)
            continue;
        double pv = 0.0;
        const std::string values = e.substr(e.find_last_of(':') + 1);
        ASSERT_EQ(std::sscanf(values.c_str(), "%lf", &pv), 1) << e;
        EXPECT_NEAR(pv, 4.0, 0.003) << e;
        found = true;
    }
    EXPECT_TRUE(found);
}

// Gas takes the valve's gas coefficient KG as its opening: the loss
// coefficient d^4 x 1.2535471 / KG^2, and the valve size KVS kept as
// KG / sqrt(1000 / rho_n). A KG of 0 gives no valve loss.
TEST_F(BerkerSwitch, GasValveCoefficientGivesTheLossAndTheValveSize)
{
    for (const float kgValue : {400.0f, 0.0f}) {
        SCOPED_TRACE(kgValue);
        Reg r(1, 2);
        gBerCom.medium = 'G';
        gBerCom.rhon[0] = 0.8;
        CCalcData cd;
        std::vector<float> kvs{7.0f}, kg{kgValue};
        cd.kvs = kvs.data();
        cd.kg = kg.data();
        r.net.sni[1] = kNormal;
        r.net.kni[2] = 0x3;
        r.net.press = {0, 5.0, 3.0};
        r.net.ext[2] = 100.0;
        r.net.Args().cd = &cd;
        r.run = std::make_unique<KernelRun>(r.net.a);
        r.run->subnet = 1;
        ASSERT_EQ(r.run->CheckRegulators(), Next::Go);
        EXPECT_NEAR(kvs[0], kgValue / std::sqrt(1000.0 / 0.8), 1e-4);
        const double zeta = kgValue != 0.0f ? std::pow(100.0, 4) * 1.2535471 / (kgValue * kgValue) : 0.0;
        EXPECT_NEAR(r.net.ze[1], zeta, 1e-4 * zeta);
        EXPECT_EQ(r.net.sni[1], kNormal);
    }
}

// The closing check after the last sub-network closes a regulator fed from
// an isolated node, a node without pressure or one below 0.1 bar (strict),
// unless its inlet is excluded from the checks; a closed regulator carries
// the closed-by-kernel mark in the second link flag word.
TEST_F(BerkerSwitch, ClosingCheckClosesAndMarksTheRegulator)
{
    struct Case {
        int16_t inletFlags;
        double pa;
        int16_t kind;
        bool closes;
    };
    for (const Case& c : {Case{0x8, 5.0, 0, true}, Case{0x4000, 5.0, 0, true}, Case{0, 0.09, 0, true},
                          Case{0, 0.1, 0, false}, Case{0x2008, 5.0, 0, false}, Case{0x8, 5.0, kFlowReg | kQstat, true}}) {
        SCOPED_TRACE(testing::Message() << "flags " << c.inletFlags << " pa " << c.pa << " kind " << c.kind);
        Reg r(1, 2);
        std::vector<int16_t> sni2(2, 0);
        r.net.sni[1] = static_cast<int16_t>(kNormal | c.kind);
        r.net.kni[1] = c.inletFlags;
        r.net.kni[2] = c.kind ? 0 : 0x3;
        r.net.press = {0, c.pa, 3.0};
        r.net.ext[2] = 12.0;
        r.net.flow[1] = 12.0;
        r.net.Args().sni2 = sni2.data();
        r.run = std::make_unique<KernelRun>(r.net.a);
        r.run->sa.sni2 = sni2.data();
        EXPECT_EQ(r.run->ClosingCheck(), c.closes);
        EXPECT_EQ(r.net.sni[1], c.closes ? (kZu | c.kind) : (kNormal | c.kind));
        EXPECT_EQ(sni2[1], c.closes ? 0x4 : 0);
        EXPECT_DOUBLE_EQ(r.net.flow[1], c.closes ? 0.0 : 12.0);
        EXPECT_DOUBLE_EQ(r.net.ext[2], c.closes ? 0.0 : 12.0);
        if (!c.kind) {
            EXPECT_EQ(r.net.kni[2] & 0x3, c.closes ? 0 : 0x3);
        }
    }
    EXPECT_TRUE(LogCapture::Has("4/7/1 P-Regler PV <= 0,  Normal -> Zu,  PV,PS,Q: 0.09 3 12"));
    EXPECT_TRUE(LogCapture::Has("4/7/1 Q-Regler PV <= 0,  Normal -> Zu,  PV,PN,Q: 5 3 12"));
}

// Two regulators whose sub-networks feed each other: A (supply node 1,
// consumer 2, the outlet 5 of flow regulator 2) and B (outlet 3 of
// pressure regulator 1, consumer 4, the inlet of flow regulator 2). A is
// solved first with the pressure regulator's old flow; the inflow check
// finds the difference at its inlet, the sub-networks are formed anew and
// the second pass agrees. With a switching limit of 1 the same run ends
// with code 22.
struct CycleNet {
    CycleNet()
        : net({0, 0, 0, 0, 0}, {{1, 2, 500, 60, 0.05f}, {5, 2, 50, 60, 0.05f}, {3, 4, 200, 100, 0.05f},
                                {1, 3, 0, 100, 0}, {4, 5, 0, 100, 0}})
    {
        net.SetRegulators(2, 0);
        net.Fix(1, 6.0);
        net.press = {0, 6.0, 6.0, 5.0, 5.0, 5.0};
        net.ext = {0, 0, -20.0, 0, -10.0, 5.0};
        net.sni[4] = kNormal;
        net.sni[5] = kNormal | kFlowReg | kQstat;
        net.kni[3] = 0x3;
        net.press[3] = 5.0;
        net.regPs[1] = 5.0f;
        net.regQs[2] = 5.0f;
        net.flow[4] = 1.0;
        net.flow[5] = 5.0;
        net.Args();
        net.a.sni2 = sni2.data();
        net.a.linkCount = linkCount.data();
    }
    KernelNet net;
    std::vector<int16_t> sni2 = std::vector<int16_t>(6, 0);
    std::vector<int32_t> linkCount = std::vector<int32_t>(6, -1);
};

TEST_F(BerkerSwitch, InflowCheckFormsTheSubnetsAnewUntilTheRegulatorFlowsAgree)
{
    CycleNet cy;
    KernelNet& net = cy.net;
    berker(net.a);
    ASSERT_EQ(net.a.code, 0);
    EXPECT_EQ(cy.sni2[4] & 0x20, 0x20);
    EXPECT_EQ(cy.sni2[5] & 0x20, 0x20);
    EXPECT_TRUE(LogCapture::Has("4/7/1 Regler Differenzzufluss Ql, SQ: 14 15 1"));
    EXPECT_TRUE(LogCapture::Has("Neue Teilnetzbildung Nr. 1"));
    EXPECT_FALSE(LogCapture::Has("Neue Teilnetzbildung Nr. 2"));
    EXPECT_EQ(net.sni[4], kNormal);
    EXPECT_EQ(net.sni[5], kNormal | kFlowReg | kQstat);
    EXPECT_NEAR(net.flow[4], 15.0, 1e-3);
    EXPECT_NEAR(net.flow[1], 15.0, 1e-3);
    // The supply delivers the consumer's share in A and the regulator's.
    EXPECT_NEAR(net.ext[1], 30.0, 1e-3);
    EXPECT_LT(net.press[5], net.press[4]);
    // Links counted at each node after the last sub-network: regulators
    // in Normal separate and are not counted.
    EXPECT_EQ(cy.linkCount, (std::vector<int32_t>{-1, 1, 2, 1, 1, 1}));
    std::string log, txt;
    CloseUnits(log, txt);
    // The pass's heading on the log unit at each check, the difference on
    // both units once.
    EXPECT_EQ(Occurrences(log, GetStr1(15426)), 2u);
    EXPECT_EQ(Occurrences(log, " Differenzzufluss"), 1u);
    EXPECT_EQ(Occurrences(txt, " Differenzzufluss"), 1u);
}

TEST_F(BerkerSwitch, InflowDifferenceBeyondTheLimitEndsWithCode22)
{
    CycleNet cy;
    gBerCom.switchLimit = 1;
    berker(cy.net.a);
    EXPECT_EQ(cy.net.a.code, 22);
    EXPECT_EQ(gBerCom.warnFlag, 1);
    EXPECT_EQ(gBerCom.troubleFlag, 1);
    EXPECT_TRUE(LogCapture::Has(" ***** Zu viel Umschaltungen n1 = 1 Abbruch !"));
}

} // namespace

namespace {

// A whole run with a pressure regulator fed from a node that no link
// reaches: the closing check closes it and marks it, the sub-networks are
// formed anew, and its outlet side is left without a boundary condition
// (code 4 with the supply warning, as it draws).
TEST_F(BerkerSwitch, RegulatorFedFromAnIsolatedNodeIsClosedByTheKernel)
{
    KernelNet net({0, 0, 0, 0, 0}, {{1, 2, 200, 100, 0.05f}, {4, 5, 200, 100, 0.05f}, {3, 4, 0, 100, 0}});
    net.SetRegulators(1, 0);
    net.Fix(1, 6.0);
    net.Fix(4, 3.0);
    net.sni[3] = kNormal;
    net.regPs[1] = 3.0f;
    net.ext = {0, 0, -10.0, 0, 0, -5.0};
    std::vector<int16_t> sni2(4, 0);
    net.Args().sni2 = sni2.data();
    berker(net.a);
    EXPECT_EQ(net.a.code, 4);
    EXPECT_EQ(net.sni[3], kZu);
    EXPECT_EQ(sni2[3], 0x4);
    EXPECT_EQ(net.kni[4] & 0x3, 0);
    EXPECT_DOUBLE_EQ(net.flow[3], 0.0);
    EXPECT_EQ(gBerCom.supplyWarnFlag, 1);
    EXPECT_TRUE(LogCapture::Has("4/7/1 P-Regler PV <= 0,  Normal -> Zu"));
    EXPECT_TRUE(LogCapture::Has("Neue Teilnetzbildung Nr. 1"));
    // The supplied side is solved as before.
    EXPECT_NEAR(net.flow[1], 10.0, 1e-3);
}

} // namespace
