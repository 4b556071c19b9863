// The hydraulic kernel against outside numbers: water networks (with a
// throttle valve, a pressure regulator and a pump) against EPANET
// (epanet-js, Darcy-Weisbach) and one gas pipe against the
// isothermal gas-flow equation with the Colebrook friction factor of
// python3-fluids.
#include "calc/CCALC/Berker.h"
#include "tests/ccalc/KernelFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using zlxtest::KernelNet;

constexpr double kG = 9.80665;

class BerkerOracle : public zlxtest::KernelFixture {};

// The network as an EPANET input file: the fixed-pressure node is a
// reservoir at its head, the others junctions drawing their external flow.
std::string EpanetInput(const KernelNet& net, int fixedNode)
{
    const double rho = gBerCom.rhon[0];
    std::ostringstream inp;
    inp.precision(12);
    inp << "[JUNCTIONS]\n";
    for (int v = 1; v <= net.n; ++v)
        if (v != fixedNode)
            inp << "N" << v << " " << net.gh[v] << " " << -net.ext[v] << "\n";
    inp << "[RESERVOIRS]\nN" << fixedNode << " " << net.gh[fixedNode] + net.press[fixedNode] * 1e5 / (rho * kG) << "\n";
    // Pipes, then valves as throttle valves with their loss coefficient,
    // then pressure regulators as pressure-reducing valves set to their
    // outlet pressure.
    const SolverCommon& c = gBerCom;
    inp << "[PIPES]\n";
    for (int j = 1; j <= c.llei; ++j)
        inp << "L" << j << " N" << net.knoa[j] << " N" << net.knob[j] << " " << net.rol[j] << " " << net.dr[j] << " "
            << net.rh[j] << " 0 " << ((net.sni[j] & 0x1) ? "Closed" : "Open") << "\n";
    inp << "[VALVES]\n";
    for (int j = c.llei + 1; j <= c.lvenEnd; ++j)
        inp << "L" << j << " N" << net.knoa[j] << " N" << net.knob[j] << " " << net.dr[j] << " TCV " << net.ze[j]
            << " 0\n";
    for (int j = c.lpumEnd + 1; j <= net.l; ++j)
        inp << "L" << j << " N" << net.knoa[j] << " N" << net.knob[j] << " " << net.dr[j] << " PRV "
            << net.regPs[j - c.lpumEnd] * 1e5 / (rho * kG) << " 0\n";
    // Pumps with the three points of their characteristic (head in m over
    // m3/h) and their speed relative to the nominal one.
    const double toHead = 1e5 / (rho * kG);
    inp << "[PUMPS]\n";
    for (int j = c.lvenEnd + 1; j <= c.lpumEnd; ++j) {
        const int p = j - c.lvenEnd;
        const double speed = net.speedNominal[p] ? double(net.speedSet[p]) / net.speedNominal[p] : 1.0;
        inp << "L" << j << " N" << net.knoa[j] << " N" << net.knob[j] << " HEAD C" << p << " SPEED " << speed << "\n";
    }
    inp << "[CURVES]\n";
    for (int j = c.lvenEnd + 1; j <= c.lpumEnd; ++j) {
        const int p = j - c.lvenEnd;
        for (const double q : {0.0, 50.0, 100.0})
            inp << "C" << p << " " << q << " "
                << (net.pumpHead[p] - net.pumpLin[p] * q - net.pumpQuad[p] * q * q) * toHead << "\n";
    }
    inp << "[OPTIONS]\nUnits CMH\nHeadloss D-W\nViscosity " << (gBerCom.eta0 / rho) / 1.0219e-6
        << "\nAccuracy 0.000001\nTrials 200\n[END]\n";
    return inp.str();
}

// Heads ("N<node>") and flows ("L<link>") from epanet-js, or false.
bool RunEpanet(const std::string& inp, const std::string& file, std::map<std::string, double>& values)
{
    const std::string dir = ZLX_EPANET_DIR;
    if (!std::filesystem::exists(dir + "/node_modules/epanet-js"))
        return false;
    std::ofstream(file) << inp;
    std::string out;
    if (zlxtest::RunCapture({"node", dir + "/solve.mjs", file}, out) != 0)
        return false;
    std::istringstream in(out);
    std::string kind, id;
    double value = 0.0;
    while (in >> kind >> id >> value)
        values[id] = value;
    return !values.empty();
}

// Solves the network with the kernel and with EPANET and compares heads
// (0.01 m + 1 % of the largest head loss) and flows (1 % of the largest).
void CompareWithEpanet(KernelNet& net, const std::string& file, double& worstHead, double& worstFlow)
{
    const double rho = gBerCom.rhon[0];
    const double nu = gBerCom.eta0 / rho;
    // The demands as given: the run leaves the flow a regulator delivers at
    // its outlet node.
    const std::string inp = EpanetInput(net, 1);
    ASSERT_EQ(net.Run(), 0);
    std::map<std::string, double> epa;
    if (!RunEpanet(inp, file, epa)) {
        if (zlxtest::InCI())
            FAIL() << "epanet-js did not run; run scripts/setup";
        GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
    }
    // The comparison holds only where EPANET's Swamee-Jain friction factor
    // stays close to Colebrook: turbulent flow and smooth enough walls.
    double maxFlow = 0.0;
    for (int j = 1; j <= net.l; ++j) {
        if (net.sni[j] & 0x1)
            continue; // closed: no flow on either side
        const double d = net.dr[j] / 1000.0;
        const double re = 4.0 * std::fabs(net.flow[j]) / 3600.0 / (M_PI * d * nu);
        EXPECT_GE(re, 1e4) << "link " << j;
        EXPECT_LE(re, 1e6) << "link " << j;
        EXPECT_LE(net.rh[j] / net.dr[j], 1e-3) << "link " << j;
        maxFlow = std::max(maxFlow, std::fabs(net.flow[j]));
    }
    double hMin = 1e30, hMax = -1e30;
    for (int v = 1; v <= net.n; ++v) {
        const double h = net.gh[v] + net.press[v] * 1e5 / (rho * kG);
        hMin = std::min(hMin, h);
        hMax = std::max(hMax, h);
    }
    const double headTol = 0.01 + 0.01 * (hMax - hMin);
    for (int v = 1; v <= net.n; ++v) {
        const double h = net.gh[v] + net.press[v] * 1e5 / (rho * kG);
        const double dev = std::fabs(h - epa["N" + std::to_string(v)]);
        EXPECT_LE(dev, headTol) << "node " << v;
        worstHead = std::max(worstHead, dev);
    }
    for (int j = 1; j <= net.l; ++j) {
        const double dev = std::fabs(net.flow[j] - epa["L" + std::to_string(j)]);
        EXPECT_LE(dev, 0.01 * maxFlow) << "link " << j;
        worstFlow = std::max(worstFlow, dev / maxFlow);
    }
}

TEST_F(BerkerOracle, WaterNetworksAgreeWithEpanet)
{
    double worstHead = 0.0, worstFlow = 0.0;
    {
        SCOPED_TRACE("looped network of five nodes");
        KernelNet net({0, 2, 1, 3, 4},
                      {{1, 2, 300, 200, 0.05f}, {2, 3, 250, 100, 0.05f}, {3, 4, 400, 100, 0.05f},
                       {4, 1, 350, 100, 0.05f}, {2, 4, 200, 100, 0.05f}, {4, 5, 150, 80, 0.05f}});
        net.Fix(1, 5.0);
        net.ext = {0, 0, -10, -25, -15, -12};
        CompareWithEpanet(net, File("loop.inp"), worstHead, worstFlow);
    }
    {
        SCOPED_TRACE("ring of six nodes with a branch");
        KernelNet net({10, 12, 15, 11, 9, 14, 8},
                      {{1, 2, 500, 200, 0.1f}, {2, 3, 400, 150, 0.1f}, {3, 4, 450, 150, 0.1f}, {4, 5, 300, 150, 0.1f},
                       {5, 6, 350, 150, 0.1f}, {6, 1, 600, 200, 0.1f}, {4, 7, 250, 100, 0.05f}});
        net.Fix(1, 4.5);
        net.ext = {0, 0, -30, -25, -20, -35, -15, -22};
        CompareWithEpanet(net, File("ring.inp"), worstHead, worstFlow);
    }
    {
        SCOPED_TRACE("ring with a throttle valve and a pressure regulator");
        KernelNet net({10, 12, 15, 11, 9, 14, 8, 14, 13, 9},
                      {{1, 2, 500, 200, 0.1f}, {2, 3, 400, 150, 0.1f}, {3, 4, 450, 150, 0.1f}, {4, 5, 300, 150, 0.1f},
                       {5, 6, 350, 150, 0.1f}, {6, 1, 600, 200, 0.1f}, {4, 7, 250, 100, 0.05f},
                       {8, 9, 200, 100, 0.05f}, {5, 10, 0, 50, 0, 20.0f}, {6, 8, 0, 100, 0}});
        net.SetRegulators(1, 0);
        gBerCom.llei = 8; // link 9 is a valve
        net.Fix(1, 4.5);
        net.ext = {0, 0, -30, -25, -20, -35, -15, -22, 0, -20, -15};
        net.sni[10] = 0x8; // regulating
        net.regPs[1] = 2.5f;
        net.Fix(8, 2.5);
        CompareWithEpanet(net, File("valves.inp"), worstHead, worstFlow);
        EXPECT_DOUBLE_EQ(net.press[8], 2.5);
        EXPECT_NEAR(net.flow[10], 20.0, 1e-3);
        // The valve's loss is zeta v^2 / 2g (4.6 m), not lost in the
        // tolerance of the heads.
        const double v = 15.0 / 3600.0 / (M_PI * 0.025 * 0.025);
        const double dh = (net.press[5] - net.press[10]) * 1e5 / (1000.0 * kG) + net.gh[5] - net.gh[10];
        EXPECT_NEAR(dh, 20.0 * v * v / (2.0 * kG), 0.01);
    }
    for (const int32_t speed : {1450, 725}) {
        SCOPED_TRACE(testing::Message() << "pumped ring at " << speed << " of 1450 rpm");
        KernelNet net({5, 6, 8, 7, 9}, {{2, 3, 400, 150, 0.05f}, {3, 4, 300, 80, 0.05f}, {4, 5, 350, 100, 0.05f},
                                        {5, 2, 250, 150, 0.05f}, {1, 2, 0, 150, 0}});
        net.SetPumps(1);
        net.pumpHead[1] = 3.0f;
        net.pumpQuad[1] = 4e-4f;
        net.speedNominal[1] = 1450;
        net.speedSet[1] = speed;
        net.Fix(1, 1.0);
        net.ext = {0, 0, 0, -6, -16, -8};
        CompareWithEpanet(net, File("pump.inp"), worstHead, worstFlow);
        // The pump lifts r^2 x 3 bar less the quadratic term at its flow.
        const double r = speed / 1450.0;
        const double lift = net.press[2] - net.press[1] + (net.gh[2] - net.gh[1]) * 1000.0 * kG * 1e-5;
        EXPECT_NEAR(net.flow[5], 30.0, 1e-3);
        EXPECT_NEAR(lift, r * r * 3.0 - 4e-4 * 30.0 * 30.0, 1e-3);
    }
    RecordProperty("worst_head_deviation_m", std::to_string(worstHead));
    RecordProperty("worst_flow_deviation_share", std::to_string(worstFlow));
    std::printf("worst head deviation %.5f m, worst flow deviation %.5f %% of the largest flow\n", worstHead,
                100.0 * worstFlow);
}

struct ParallelCase {
    const char* name;
    std::vector<KernelNet::Pipe> links; // from node 1, the feed
    int32_t closed = 0;                 // a closed link, or 0
    int32_t valves = 0;                 // the last links are throttle valves
};

// Two or more links between one pair of nodes, in either direction, one of
// them closed or a valve: the network calculates and every flow is
// EPANET's. Two equal pipes in parallel carry half the flow each.
TEST_F(BerkerOracle, ParallelLinksAgreeWithEpanet)
{
    const std::vector<ParallelCase> cases{
        {"feed, a pipe and two parallel pipes", {{1, 2, 300, 200, 0.05f}, {2, 3, 200, 100, 0.05f}, {2, 3, 200, 100, 0.05f}}},
        {"two parallel pipes of different sizes, one reversed",
         {{1, 2, 300, 200, 0.05f}, {2, 3, 200, 100, 0.05f}, {3, 2, 250, 150, 0.05f}}},
        {"three parallel pipes in a loop",
         {{1, 2, 300, 200, 0.05f}, {2, 3, 200, 100, 0.05f}, {3, 2, 250, 150, 0.05f}, {2, 3, 180, 80, 0.05f},
          {1, 3, 500, 100, 0.05f}}},
        {"a parallel pair with one pipe closed",
         {{1, 2, 300, 200, 0.05f}, {2, 3, 200, 100, 0.05f}, {2, 3, 250, 150, 0.05f}},
         3},
        {"a pipe and a throttle valve in parallel",
         {{1, 2, 300, 200, 0.05f}, {2, 3, 200, 100, 0.05f}, {3, 2, 0, 100, 0, 8.0f}},
         0,
         1},
    };
    double worstHead = 0.0, worstFlow = 0.0;
    for (const ParallelCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        KernelNet net({10, 8, 9}, pc.links);
        if (pc.valves > 0)
            gBerCom.llei -= pc.valves;
        if (pc.closed > 0) {
            // The kernel leaves a closed link's flow alone; the results
            // report it as 0.
            net.sni[pc.closed] = 0x1;
            net.flow[pc.closed] = 0.0;
        }
        net.Fix(1, 4.0);
        net.ext = {0, 0, -15, -35};
        CompareWithEpanet(net, File("parallel.inp"), worstHead, worstFlow);
    }
    {
        SCOPED_TRACE("analytic split of two equal pipes");
        KernelNet net({10, 8, 9}, cases[0].links);
        net.Fix(1, 4.0);
        net.ext = {0, 0, -15, -35};
        ASSERT_EQ(net.Run(), 0);
        EXPECT_NEAR(net.flow[2], 17.5, 1e-6);
        EXPECT_NEAR(net.flow[3], 17.5, 1e-6);
    }
    std::printf("parallel links: worst head deviation %.5f m, worst flow deviation %.5f %% of the largest flow\n",
                worstHead, 100.0 * worstFlow);
}

} // namespace

namespace {

// One gas pipe with a linear real-gas factor: the pressure drop of the
// kernel agrees with the isothermal gas-flow equation
// p1^2 - p2^2 = 16 lambda L rho_n p_n T K Qn^2 / (pi^2 d^5 T_n), lambda
// from the exact Colebrook equation of python3-fluids, K at the mean
// pressure.
TEST_F(BerkerOracle, GasPipeAgreesWithTheIsothermalFlowEquation)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    KernelNet net({0, 0}, {{1, 2, 2000, 150, 0.05f}});
    SolverCommon& c = gBerCom;
    c.medium = 'G';
    c.rhon[0] = 0.8;
    c.eta0 = 1.1e-5;
    c.kconst = 1.0;
    c.kpress = -0.0025;
    c.tolp = 1e-8;
    c.qbaltol = 1e-6;
    net.Fix(1, 5.0);
    net.ext = {0, 0, -3000.0};
    ASSERT_EQ(net.Run(), 0);
    const double p2 = net.press[2];
    EXPECT_NEAR(net.flow[1], 3000.0, 1e-3);

    const char* script = R"(
import math, sys
from fluids.friction import Colebrook
p1, qn, L, d, k, rhon, eta, T, kc, kp = map(float, sys.argv[1:])
pn, Tn = 1.01325e5, 273.15
m = rhon * qn / 3600.0
lam = Colebrook(4.0 * m / (math.pi * d * eta), k / d)
p2 = p1
for _ in range(50):
    K = kc + kp * (p1 + p2) / 2.0
    p2 = math.sqrt((p1 * 1e5) ** 2 - 16.0 * lam * L * rhon * pn * T * K * (qn / 3600.0) ** 2 / (math.pi ** 2 * d ** 5 * Tn)) / 1e5
print(repr(p2))
)";
    std::string out;
    const int rc = zlxtest::RunCapture({zlxtest::kPython, "-c", script, "5.0", "3000", "2000", "0.15", "0.00005", "0.8",
                                        "1.1e-5", "283.15", "1.0", "-0.0025"},
                                       out);
    if (rc != 0) {
        if (zlxtest::InCI())
            FAIL() << "python3-fluids did not run; run scripts/setup";
        GTEST_SKIP() << "python3-fluids is not installed";
    }
    const double expected = std::stod(out);
    std::printf("gas pipe: p2 %.6f bar, isothermal equation %.6f bar\n", p2, expected);
    EXPECT_NEAR(5.0 - p2, 5.0 - expected, 0.005 * (5.0 - expected));
}

} // namespace
