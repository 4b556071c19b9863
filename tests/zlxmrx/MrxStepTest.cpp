// The network solution step: the discretisation and its start values, the
// coefficients under a changed time step, the steady flow through one pipe
// against the isothermal gas-pipe equation solved by Python, the settling
// of a transient, a meshed network against scipy's fsolve with its mass
// and line-pack balance, and the gas content at uniform pressure.
#include "MrxFixture.h"
#include "MrxStepDriver.h"

#include "zlxmrx/MrxCompress.h"
#include "zlxmrx/MrxFriction.h"

#include "tests/support/Oracle.h"

#include <cmath>
#include <sstream>

namespace {

using zlxtest::BuildNetwork;
using zlxtest::Contains;
using zlxtest::StepNet;
using zlxtest::TestPipe;

class MrxStepTest : public zlxtest::MrxRunFixture {
protected:
    void SetUp() override
    {
        MrxRunFixture::SetUp();
        d = Started();
        SetDefaults(*d);
        d->KLAM = 2;
        s.capacity = 20000;
    }
    std::string End()
    {
        std::fflush(stdout);
        (void)CommonEnd(*d);
        return Read("MEROXA.LOG");
    }
    // The pressure at the end of the 10 km pipe of 0.3 m fed at 40 bar,
    // for an off-take (kg/s) and a rise (m), from the isothermal gas-pipe
    // equation solved by scipy's brentq.
    double Analytic(float flow, float rise)
    {
        const float lambda = ALAM(*d, flow, 0.3f, 1e-4f);
        std::ostringstream args;
        args.precision(17);
        args << lambda << ' ' << d->RTGAS << ' ' << double(d->AKOM) << ' ' << double(d->BKOM)
             << ' ' << rise << ' ' << flow;
        const std::string script =
            "import sys, math\n"
            "from scipy.optimize import brentq\n"
            "lam, rt, a, b, h, m = map(float, sys.argv[1].split())\n"
            "p1, L, D, g = 40e5, 10000.0, 0.3, 9.80665\n"
            "def f(p2):\n"
            "    z = a + b * (p1 + p2)\n"
            "    pm = (p1 + p2) / 2\n"
            "    return p1**2 - p2**2 - 16 * lam * L * z * rt * m**2 / (math.pi**2 * D**5) "
            "- 2 * g * h * pm**2 / (z * rt)\n"
            "print(repr(brentq(f, 1e5, p1)))\n";
        std::string out;
        EXPECT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script, args.str()}, out), 0)
            << out;
        return std::stod(out);
    }
    // The same end pressure of the ideal gas from python3-fluids'
    // isothermal_gas, which takes the density at the inlet pressure.
    double Fluids(float flow)
    {
        std::ostringstream args;
        args.precision(17);
        args << ALAM(*d, flow, 0.3f, 1e-4f) << ' ' << d->RTGAS << ' ' << flow;
        const std::string script =
            "import sys\n"
            "import fluids\n"
            "lam, rt, m = map(float, sys.argv[1].split())\n"
            "rho = 40e5 / rt\n"
            "print(repr(fluids.isothermal_gas(rho, lam, P1=40e5, L=10000.0, D=0.3, m=m)))\n";
        std::string out;
        EXPECT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script, args.str()}, out), 0)
            << out;
        return std::stod(out);
    }
    std::unique_ptr<MrxData> d;
    MrxStep s;
};

TEST_F(MrxStepTest, SegmentsAndUnknowns)
{
    BuildNetwork(*d, 4, {{1, 2, 0.3f, 2000, 1e-4f}, {2, 3, 0.3f, 4000, 1e-4f},
                         {3, 4, 0.3f, 2500, 1e-4f}});
    d->DELX = 1000.0f;
    StepNet net(*d);
    for (int32_t k = 1; k <= 4; ++k)
        net.PKN[k] = 30.0e5f;
    net.QRO1 = {0, 5, 6, 7, 0};
    s.DT = s.DTALT = 60.0f;
    ASSERT_EQ(zlxtest::StartTimeLoop(*d, s, net), 0);
    const std::vector<int32_t> nxr(s.NXR.begin() + 1, s.NXR.begin() + 7);
    EXPECT_EQ(nxr, (std::vector<int32_t>{1, 2, 2, 4, 5, 2}));
    EXPECT_EQ(s.NPRO, 5);
    EXPECT_EQ(s.NMAT, 9);
    // Unknown 1 is pipe 1's flow, 2-4 flow, pressure, flow of pipe 2.
    EXPECT_EQ(s.X[1], 5.0);
    EXPECT_EQ(s.X[2], 6.0);
    EXPECT_FLOAT_EQ(static_cast<float>(s.X[3]), 30.0e5f);
    EXPECT_EQ(s.X[4], 6.0);
    EXPECT_EQ(s.X[5], 7.0);
    for (int32_t k = 6; k <= 9; ++k)
        EXPECT_EQ(s.X[k], 30.0e5);
    EXPECT_EQ(net.QRO2, net.QRO1);
    // The steady segmentation: two segments and one unknown per pipe.
    MrxStep steady;
    s = steady;
    s.capacity = 20000;
    d->DELX = 1.0e10f;
    ASSERT_EQ(zlxtest::StartTimeLoop(*d, s, net), 0);
    EXPECT_EQ(s.NPRO, d->NROHR);
    End();
}

TEST_F(MrxStepTest, StartProfileAndNodeStorage)
{
    BuildNetwork(*d, 3, {{1, 2, 0.3f, 8000, 1e-4f}, {2, 3, 0.2f, 6000, 1e-4f}});
    d->DELX = 1000.0f;
    StepNet net(*d);
    net.PKN = {0, 40e5f, 40e5f, 50e5f, 0};
    s.DT = s.DTALT = 60.0f;
    ASSERT_EQ(zlxtest::StartTimeLoop(*d, s, net), 0);
    // Equal end pressures: every interior pressure is the first node's.
    for (int32_t j = 2; j <= 6; j += 2)
        EXPECT_EQ(s.X[j], 40e5) << j;
    // Rising from 40 to 50 bar along pipe 2 (unknowns 8..12).
    for (int32_t j = 9; j <= 11; j += 2)
        EXPECT_GT(s.X[j + 2 > 12 ? j : j + 2], s.X[j] - 1.0) << j;
    EXPECT_GT(s.X[9], 40e5);
    EXPECT_LT(s.X[11], 50e5);
    EXPECT_GT(s.X[11], s.X[9]);
    // Node 2 joins both pipes: V = A1 dx1 + A2 dx2.
    const double V = d->ROHDAT[4] * 1000.0 + d->ROHDAT[9] * 1000.0;
    EXPECT_NEAR(s.KNKOEF[2], 60.0 * d->RTGAS / V, 1e-6 * s.KNKOEF[2]);
    const int32_t stride = NZMAX1 + 1;
    EXPECT_EQ(s.KNRVZ[stride * 1 + 1], 1.0f);    // pipe 1 ends at node 2
    EXPECT_EQ(s.KNRVZ[stride * 1 + 2], -1.0f);   // pipe 2 starts there
    // A doubled time step doubles the coefficients; the slopes only with
    // heights on.
    d->RSTEIG[1] = 0.01f;
    const auto before = s.ROKOEF;
    const auto knkoef = s.KNKOEF;
    const auto grav = s.ROGRAV;
    d->IREFH = 0;
    net.KNKODE = {0, 10, 1, 1, 0};
    net.KNSOLL = {0, 40e5f, 0, 0, 0};
    d->ITER = 1;
    (void)zlxtest::TimeStep(*d, s, net, 120.0f);
    for (size_t j = 1; j < before.size() - 1; ++j)
        EXPECT_FLOAT_EQ(s.ROKOEF[j], 2.0f * before[j]) << j;
    for (int32_t k = 1; k <= 3; ++k)
        EXPECT_FLOAT_EQ(s.KNKOEF[k], 2.0f * knkoef[k]) << k;
    EXPECT_EQ(s.ROGRAV, grav);
    d->IREFH = 1;
    (void)zlxtest::TimeStep(*d, s, net, 240.0f);
    for (int32_t L = 1; L <= 2; ++L)
        EXPECT_FLOAT_EQ(s.ROGRAV[L], 2.0f * grav[L]) << L;
    End();
}

struct SteadyCase {
    const char* name;
    float akom, bkom, rise;
    int32_t heights;
};

// One pipe fed at 40 bar with an off-take of 10 kg/s: the steady pressure
// at the off-take solves p1^2 - p2^2 = 16 lambda L Z R T m^2 / (pi^2 D^5)
// (plus 2 g h pm^2 / (Z R T) with a rise) for Z = AKOMP(p1 + p2); for the
// ideal gas python3-fluids' isothermal_gas agrees.
TEST_F(MrxStepTest, SteadyFlowMatchesTheIsothermalPipeEquation)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<SteadyCase> cases = {
        {"ideal gas", 1.0f, 0.0f, 0.0f, 0},
        {"default linear law", d->AKOM, d->BKOM, 0.0f, 0},
        {"50 m rise", d->AKOM, d->BKOM, 50.0f, 1},
    };
    for (const SteadyCase& c : cases) {
        SCOPED_TRACE(c.name);
        BuildNetwork(*d, 2, {{1, 2, 0.3f, 10000, 1e-4f, c.rise}});
        d->AKOM = c.akom;
        d->BKOM = c.bkom;
        d->IREFH = c.heights;
        StepNet net(*d);
        net.KNKODE = {0, 10, 1, 0};
        net.KNSOLL = {0, 40e5f, -10.0f, 0};
        net.PKN = {0, 40e5f, 40e5f, 0};
        s = MrxStep{};
        s.capacity = 20000;
        int calls = 0;
        ASSERT_EQ(zlxtest::Steady(*d, s, net, &calls), 0);
        EXPECT_LT(calls, 25);
        EXPECT_NEAR(net.QRO1[1], 10.0f, 1e-3f);
        EXPECT_NEAR(net.QKN[1], 10.0f, 1e-3f);
        EXPECT_NEAR(net.PKN[2], Analytic(10.0f, c.rise), d->ZEPS);
        if (c.bkom == 0.0f && c.rise == 0.0f) {
            EXPECT_NEAR(net.PKN[2], Fluids(10.0f), d->ZEPS);
        }
        EXPECT_LT(net.PKN[2], 40e5f);
        SetDefaults(*d);
        d->KLAM = 2;
    }
    End();
}

// After the off-take steps from 10 to 12 kg/s, steps of DELT settle to the
// steady solution at 12 kg/s.
TEST_F(MrxStepTest, TransientSettlesToTheNewSteadyState)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    BuildNetwork(*d, 2, {{1, 2, 0.3f, 10000, 1e-4f}});
    d->DELX = 2500.0f;
    StepNet net(*d);
    net.KNKODE = {0, 10, 1, 0};
    net.KNSOLL = {0, 40e5f, -10.0f, 0};
    net.PKN = {0, 40e5f, 40e5f, 0};
    ASSERT_EQ(zlxtest::Steady(*d, s, net), 0);
    ASSERT_EQ(zlxtest::StartTimeLoop(*d, s, net), 0);
    EXPECT_EQ(s.NPRO, 3);
    net.KNSOLL[2] = -12.0f;
    int32_t mode = -2;
    for (int step = 0; step < 40; ++step) {
        ASSERT_EQ(zlxtest::TimeStep(*d, s, net, d->DELT, mode), 0) << step;
        mode = -1;
    }
    EXPECT_NEAR(net.QKN[1], 12.0f, 1e-3f);
    EXPECT_NEAR(net.QRO2[1], 12.0f, 1e-3f);
    EXPECT_NEAR(net.PKN[2], Analytic(12.0f, 0.0f), d->ZEPS);
    End();
}

// A meshed network of five pipes and two off-takes: the steady node flows
// balance the feed, the pressures and flows solve the same nodal equations
// as scipy's fsolve does, and one time step with a larger off-take changes
// the gas content by what flowed in less what flowed out (a node's own
// flow weighted with the storage coefficient of the step's start instead
// of the current one misses this by a quarter).
TEST_F(MrxStepTest, MeshedNetworkBalancesMassAndLinePack)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    d->KLAM = 0;
    BuildNetwork(*d, 5, {{1, 2, 0.4f, 8000, 1e-4f}, {2, 3, 0.3f, 6000, 1e-4f},
                         {2, 4, 0.25f, 5000, 1e-4f}, {3, 5, 0.2f, 4000, 1e-4f},
                         {4, 5, 0.2f, 7000, 1e-4f}});
    StepNet net(*d);
    net.KNKODE = {0, 10, 1, 1, 1, 1, 0};
    net.KNSOLL = {0, 50e5f, 0.0f, -4.0f, 0.0f, -6.0f, 0};
    net.PKN = {0, 50e5f, 50e5f, 50e5f, 50e5f, 50e5f, 0};
    ASSERT_EQ(zlxtest::Steady(*d, s, net), 0);
    double sum = 0.0;
    for (int32_t k = 1; k <= 5; ++k)
        sum += net.QKN[k];
    EXPECT_NEAR(sum, 0.0, 1e-6 * net.QKN[1]);
    std::ostringstream args;
    args.precision(17);
    args << d->RTGAS << ' ' << double(d->AKOM) << ' ' << double(d->BKOM);
    for (int32_t L = 1; L <= 5; ++L)
        args << ' ' << d->ROHDAT[5 * L];
    const std::string script =
        "import sys, math\n"
        "from scipy.optimize import fsolve\n"
        "v = [float(x) for x in sys.argv[1].split()]\n"
        "rt, a, b, lam = v[0], v[1], v[2], v[3:]\n"
        "pipes = [(1, 2, 0.4, 8000.0), (2, 3, 0.3, 6000.0), (2, 4, 0.25, 5000.0),\n"
        "         (3, 5, 0.2, 4000.0), (4, 5, 0.2, 7000.0)]\n"
        "load = {2: 0.0, 3: 4.0, 4: 0.0, 5: 6.0}\n"
        "def f(u):\n"
        "    p = [0, 50.0] + list(u[:4])\n"
        "    q = u[4:]\n"
        "    out = []\n"
        "    for (i, j, D, L), l, m in zip(pipes, lam, q):\n"
        "        A = D * D * math.pi / 4\n"
        "        z = a + b * (p[i] + p[j]) * 1e5\n"
        "        out.append((p[i]**2 - p[j]**2) * 1e10 / (L * rt * l * z / (A * A * D)) - m * abs(m))\n"
        "    for k in (2, 3, 4, 5):\n"
        "        inflow = sum(m for (i, j, D, L), m in zip(pipes, q) if j == k)\n"
        "        outflow = sum(m for (i, j, D, L), m in zip(pipes, q) if i == k)\n"
        "        out.append(inflow - outflow - load[k])\n"
        "    return out\n"
        "u = fsolve(f, [49, 48, 48, 47, 10, 5, 5, 1, 5], xtol=1e-13)\n"
        "for x in u[:4]: print(repr(x * 1e5))\n"
        "for x in u[4:]: print(repr(x))\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script, args.str()}, out), 0) << out;
    std::istringstream in(out);
    for (int32_t k = 2; k <= 5; ++k) {
        double p = 0;
        in >> p;
        EXPECT_NEAR(net.PKN[k], p, d->ZEPS) << k;
    }
    for (int32_t L = 1; L <= 5; ++L) {
        double q = 0;
        in >> q;
        EXPECT_NEAR(net.QRO1[L], q, 0.01) << L;
    }
    // One step of DELT with the off-take at node 5 raised to 8 kg/s.
    ASSERT_EQ(zlxtest::StartTimeLoop(*d, s, net), 0);
    const double before = s.VOLNET;
    net.KNSOLL[5] = -8.0f;
    ASSERT_EQ(zlxtest::TimeStep(*d, s, net, d->DELT, -2), 0);
    const double inflow = net.QKN[1], outflow = 4.0 + 8.0;
    const double expected = (inflow - outflow) * d->DELT / d->RHON;
    EXPECT_NEAR(s.VOLNET - before, expected, 1e-3 * std::fabs(expected));
    End();
}

// The gas content of a pipe at uniform pressure p is
// p 273.15 A l / (Z(2p) 1.01325 T 10^5).
TEST_F(MrxStepTest, GasContentAtUniformPressure)
{
    BuildNetwork(*d, 2, {{1, 2, 0.5f, 12000, 1e-4f}});
    StepNet net(*d);
    net.PKN = {0, 30e5f, 30e5f, 0};
    s.DT = s.DTALT = 60.0f;
    ASSERT_EQ(zlxtest::StartTimeLoop(*d, s, net), 0);
    const double p = 30e5, area = d->ROHDAT[4];
    const double expected = p * 273.15 * area * 12000.0 /
                            (AKOMP(*d, 2 * p * double(4.0f / 3.0f) * 0.75) * 1.01325 * d->TEMP * 1e5);
    EXPECT_NEAR(s.VOLNET, expected, 1e-5 * expected);
    EXPECT_EQ(s.VANF, s.VOLNET);
    End();
}

} // namespace
