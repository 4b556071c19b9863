// The hydraulic kernel's medium passes: the storage sums of time-dependent
// gas, pressure holding of heat networks, the steam bounds and saturation
// checks, and the carbon-dioxide phase messages of a water network.
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/BerkerRun.h"
#include "calc/CCALC/CalcData.h"
#include "tests/ccalc/KernelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using berker_detail::KernelRun;
using berker_detail::Next;
using zlxtest::KernelNet;

class BerkerPasses : public zlxtest::KernelFixture {
protected:
    // A run over the net with its sub-networks formed, at sub-network 1.
    std::unique_ptr<KernelRun> Formed(KernelNet& net)
    {
        auto run = std::make_unique<KernelRun>(net.Args());
        EXPECT_TRUE(run->Allocate());
        EXPECT_EQ(run->FormSubnets(), Next::Go);
        run->subnet = 1;
        return run;
    }
};

// Time-dependent gas at step 0: the free nodes start from the previous
// pressures, the storage sums are formed (a link shorter than Lmin counts
// with Lmin) and nothing is iterated.
TEST_F(BerkerPasses, TimeDependentGasAtStepZeroFormsStorageSumsOnly)
{
    KernelNet net({0, 0, 0}, {{1, 2, 50, 100, 0.05f}, {2, 3, 400, 100, 0.05f}});
    SolverCommon& c = gBerCom;
    c.medium = 'G';
    c.rhon[0] = 0.8;
    c.eta0 = 1.1e-5;
    c.kconst = 1.0;
    c.timeDepGas = 1;
    c.timeStep = 3600;
    c.lmin = 100.0;
    net.Fix(1, 5.0);
    net.press = {0, 5.0, 1.0, 1.0};
    net.prev = {0, 5.0, 4.9, 4.8};
    std::vector<double> rho{0, 0.7, 0.6, 0.5};
    net.Args();
    net.a.densityTerm = rho.data();
    KernelRun run(net.a);
    ASSERT_TRUE(run.Allocate());
    ASSERT_EQ(run.FormSubnets(), Next::Go);
    EXPECT_EQ(run.OneSubnet(1), Next::NextSubnet);
    EXPECT_EQ(c.iterations, 0);
    EXPECT_DOUBLE_EQ(net.press[2], 4.9);
    EXPECT_DOUBLE_EQ(net.press[3], 4.8);
    const double f = static_cast<double>(273.15f * 1800.0f / 1.01325f);
    const auto coef = [&](int v, double len, int j) { return len * f * net.fl[j] / (rho[v] * net.t[v] * 3600.0); };
    EXPECT_NEAR(run.storage0[1], coef(1, 100.0, 1) * 5.0, 1e-9);
    EXPECT_NEAR(run.storage0[2], (coef(2, 100.0, 1) + coef(2, 400.0, 2)) * 4.9, 1e-9);
    EXPECT_NEAR(run.storage0[3], coef(3, 400.0, 2) * 4.8, 1e-9);
    run.Release();
}

// Pressure holding shifts the nodes only when an active holding link
// exists; the marked (supply) side and the other side by their own shifts.
TEST_F(BerkerPasses, PressureHoldingNeedsAnActiveHoldingLink)
{
    KernelNet net({0, 0, 0}, {{1, 2, 100, 100, 0.05f}, {2, 3, 100, 100, 0.05f}, {3, 1, 100, 100, 0.05f}});
    gBerCom.medium = 'F';
    net.press = {0, 6.0, 5.0, 4.0};
    net.kni[1] = 0x80;
    auto cd = std::make_unique<CCalcData>();
    std::vector<float> ret{2.0f}, sup{1.5f}, mid{40.0f};
    cd->psetreturn = ret.data();
    cd->psetsupply = sup.data();
    cd->psetmiddle = mid.data();
    cd->sourceCount = 1;
    cd->sourceOffset = 2; // link 3 is heat generator 1
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active);
        net.press = {0, 6.0, 5.0, 4.0};
        net.sni[3] = static_cast<int16_t>(active ? 0x9800 : 0x1800);
        net.sni[1] = 0x4; // a closing element: 1 -> 2 with 1 bar
        auto run = Formed(net);
        net.a.cd = cd.get();
        run->PressureHolding();
        if (!active) {
            EXPECT_EQ(net.press, (std::vector<double>{0, 6.0, 5.0, 4.0}));
            continue;
        }
        const double f = 0.4, pa = 4.0, pb = 6.0, h = AtmPressAtHeight(0.0f);
        const double d = 1.5 - 1.0;
        const double pm = pb - (pb - pa) * (1.0 - f);
        const double base = 2.0 + h - pm;
        EXPECT_NEAR(net.press[1], 6.0 + (1.0 - f) * d + base, 1e-6);
        EXPECT_NEAR(net.press[2], 5.0 + base - f * d, 1e-6);
        EXPECT_NEAR(net.press[3], 4.0 + base - f * d, 1e-6);
        run->Release();
    }
}

// Steam bounds: in iteration 1 a gauge pressure above pmax is reset to
// pa + pmin (kept so, for unchanged results); later it is reported.
TEST_F(BerkerPasses, SteamPressureAboveTheBound)
{
    KernelNet net({0, 0}, {{1, 2, 100, 100, 0.05f}});
    SolverCommon& c = gBerCom;
    c.medium = 'D';
    c.steamPMin = 1.0;
    c.steamPMax = 10.0;
    net.kni = {0, 0x80, 0x80};
    const double pa = AtmPressAtHeight(0.0f);
    for (const int iter : {1, 2}) {
        SCOPED_TRACE(iter);
        net.press = {0, pa + 12.0, pa + 5.0};
        auto run = Formed(net);
        run->iter = iter;
        run->SteamPressureBounds();
        EXPECT_DOUBLE_EQ(net.press[1], iter == 1 ? pa + 1.0 : pa + 12.0);
        EXPECT_DOUBLE_EQ(net.press[2], pa + 5.0);
        EXPECT_EQ(c.warnFlag, iter == 1 ? 0 : 1);
        run->Release();
    }
}

// Saturation checks of steam: condensing is strict (ps < p), evaporating
// is not (ps >= p).
TEST_F(BerkerPasses, SteamSaturationBoundaries)
{
    KernelNet net({0, 0, 0, 0}, {{1, 2, 100, 100, 0.05f}, {3, 4, 100, 100, 0.05f}});
    SolverCommon& c = gBerCom;
    c.medium = 'D';
    c.iprint = 4;
    net.t = {0, 420.0f, 420.0f, 360.0f, 360.0f};
    const double ps1 = bersatp(420.0f), ps2 = bersatp(360.0f);
    net.kni = {0, 0x80, 0x80, 0, 0};
    net.press = {0, ps1, ps1 * 1.01, ps2, ps2 * 1.01};
    auto run = Formed(net);
    run->SteamChecks();
    run->Release();
    std::string log, txt;
    CloseUnits(log, txt);
    const std::string cond = std::string(GetStr1(15196));
    const std::string evap = std::string(GetStr1(15198));
    const auto lit = [](const std::string& f) { return f.substr(2, f.find('\'', 2) - 2); };
    // Node 1 (ps = p) does not condense, node 2 (ps < p) does; node 3
    // (ps = p) evaporates, node 4 (ps < p) does not.
    EXPECT_EQ(Occurrences(log, lit(cond)), 1u) << log;
    EXPECT_NE(log.find(lit(cond) + "        2"), std::string::npos) << log;
    EXPECT_EQ(Occurrences(log, lit(evap)), 1u) << log;
    EXPECT_NE(log.find(lit(evap) + "        3"), std::string::npos) << log;
}

// Water carrying CO2: each node's phase message by its temperature and
// pressure, to the listing and then the log, with the error and trouble
// flags.
TEST_F(BerkerPasses, CarbonDioxidePhaseMessages)
{
    KernelNet net({0, 0, 0, 0}, {{1, 2, 100, 100, 0.05f}, {2, 3, 100, 100, 0.05f}, {3, 4, 100, 100, 0.05f}});
    SolverCommon& c = gBerCom;
    c.contCO2 = 1.0;
    c.temp = 1;
    net.t = {0, 310.0f, 210.0f, 273.15f, 273.15f};
    net.press = {0, 80.0, 80.0, 30.0, 40.0};
    KernelRun run(net.Args());
    run.CarbonDioxideChecks();
    EXPECT_EQ(c.errorFlag, 1);
    EXPECT_EQ(c.troubleFlag, 1);
    std::string log, txt;
    CloseUnits(log, txt);
    const std::string expected = " Only CO2 in the gaseous or supercitical state; in node no 1 \n"
                                 " Only CO2 in the gaseous or solid state; in node no 2 \n"
                                 " Only CO2 in the gaseous state; in node no 3 \n";
    EXPECT_EQ(txt, expected);
    EXPECT_EQ(log, expected);
}

} // namespace

namespace {

// Heat networks start from their feed temperatures and the highest fixed
// pressure; a network without nodes of the marked circuit (or with only
// such nodes) ends with code 10 after the start values.
TEST_F(BerkerPasses, HeatStartValuesNeedBothSidesOfTheCircuit)
{
    struct Case {
        int16_t marks;
        int32_t code;
    };
    for (const Case& c : {Case{0x0, 10}, Case{0x80, 10}, Case{0x40, 0}}) {
        SCOPED_TRACE(c.marks);
        KernelNet net({0, 0, 0, 0}, {{1, 2, 300, 150, 0.05f}, {2, 3, 300, 150, 0.05f}, {3, 4, 300, 150, 0.05f}});
        SolverCommon& s = gBerCom;
        s.medium = 'F';
        s.neus = 'J';
        s.tempr = 60.0;
        net.Fix(1, 6.0);
        net.press = {0, 6.0, 1.0, 1.0, 1.0};
        net.ext = {0, 0, -10, -10, -10};
        // 0x40 here: nodes 1 and 2 marked, 3 and 4 not.
        for (int v = 1; v <= 4; ++v)
            net.kni[v] |= c.marks == 0x40 ? (v <= 2 ? 0x80 : 0) : c.marks;
        EXPECT_EQ(net.Run(), c.code);
        if (c.code == 0) {
            EXPECT_FLOAT_EQ(net.t[1], 333.15f); // the feed takes the return temperature
            for (int v = 2; v <= 4; ++v)
                EXPECT_LT(net.press[v], 6.0);
            EXPECT_NEAR(net.ext[1], 30.0, 1e-3);
            // A circuit with marked nodes marks all its nodes.
            EXPECT_TRUE(net.kni[4] & 0x80);
        } else {
            EXPECT_EQ(s.errorFlag, 1);
            EXPECT_EQ(s.iterations, 0);
        }
    }
}

} // namespace

namespace {

// Heat media leave closing elements, condensate links and heat generators
// out of their adjacency and the sub-network's link count; other media
// keep every open link.
TEST_F(BerkerPasses, HeatMediaAdjacencyLeavesOutClosingElementsAndGenerators)
{
    for (const char medium : {'W', 'F'}) {
        SCOPED_TRACE(medium);
        KernelNet net({0, 0, 0, 0},
                      {{1, 2, 100, 100, 0.05f}, {2, 3, 100, 100, 0.05f}, {3, 4, 100, 100, 0.05f}, {4, 1, 100, 100, 0.05f}});
        gBerCom.medium = medium;
        net.sni[2] = 0x4;   // closing element
        net.sni[3] = 0x200; // condensate link
        net.sni[4] = 0x800; // heat generator
        auto run = Formed(net);
        const bool heat = medium == 'F';
        EXPECT_EQ(run->sa.netLinks[1], heat ? 1 : 4);
        EXPECT_EQ(run->sa.inc.degree[1], heat ? 1 : 2);
        EXPECT_EQ(run->sa.inc.degree[3], heat ? 0 : 2);
        run->Release();
    }
}

} // namespace
