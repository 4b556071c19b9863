// Regulator and check-valve switching of the hydraulic kernel: the rows of
// the inlet-side and outlet-side checks at their strict boundaries, the
// invalid state, the limit of new formations, and a pressure regulator that
// goes from open to regulating in a whole run.
#include "calc/CCALC/BerkerRun.h"
#include "tests/ccalc/KernelFixture.h"

#include <gtest/gtest.h>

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
