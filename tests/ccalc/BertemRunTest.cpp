// The temperature calculation inside a whole run: the calculation manager
// prepares a small heated water network, the hydraulic kernel solves its
// flows and couples the flow order and the temperature kernel; every node
// temperature is checked against the closed cooling law applied pipe by
// pipe and the adiabatic mixing balance of the textbook.
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "tests/ccalc/KernelFixture.h"
#include "tests/ccalc/SolverFixture.h"
#include "tests/ccalc/WorkArraysBind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Node 1 holds the pressure and feeds at 90 degC; pipes 1 -> 2 -> 3 form
// the chain, 1 -> 4 -> 3 a second way to node 3, which joins both.
struct HeatedNet {
    HeatedNet()
    {
        cd = std::make_unique<CCalcData>();
        cd->structsize = kCalcDataStructSize;
        cd->nkmax = 4;
        cd->lmax = 4;
        cd->llei = 4;
        zlxtest::BindWorkArrays(*cd, *this);
        cd->tu = tu.data();
        gen.Medi = 'W';
        gen.RHON = 1000;
        gen.ETA = 1000;
        gen.PATM = 1.01325f;
        gen.TEMP = 10;
        gen.TEMPCALC = 1;
        gen.TU = 5;
        gen.CG = 4.1868f;
        gen.NEUSTART = 'J';
        gen.NLEI = 3;
        gen.LAM = 1;
        gen.IPR = 1;
        gen.IMAX = 50;
        gen.TOLP = 1e-6f;
        gen.TOLQ = 1e-5f;
        gen.QFAK = 1.0f;
        std::strcpy(gen.NetName, "WAERMENETZ");
        static const float limits[16][2] = {};
        gen.MinMax = limits;
        gen.MinMaxCount = 16;
    }

    std::vector<float> q{0, 0, 0, 0}, rol{600, 900, 400, 1500}, dr{150, 100, 100, 80}, rh{0.1f, 0.1f, 0.1f, 0.1f};
    std::vector<float> ze{0, 0, 0, 0}, fl{0.0176715f, 0.00785398f, 0.00785398f, 0.00502655f};
    std::vector<float> wdz{1.2f, 0.8f, 1.5f, 2.0f}, tu{0, 0, 0, 0}, qw{0, 0, 0, 0}, lkond{0, 0, 0, 0};
    std::vector<float> ploss{0, 0, 0, 0};
    std::vector<int16_t> sni{0, 0, 0, 0}, sni2{0, 0, 0, 0}, isnum{0, 0, 0, 0};
    std::vector<int32_t> knoa{1, 2, 1, 4}, knob{2, 3, 4, 3};
    std::vector<float> p{4, 0, 0, 0}, qe{0, -3, -20, -2}, t{90, 0, 0, 0}, gh{0, 0, 0, 0}, b{0, 0, 0, 0};
    std::vector<float> feuchte{0, 0, 0, 0}, tmin{0, 0, 0, 0}, tmax{0, 0, 0, 0}, tmed{0, 0, 0, 0};
    std::vector<float> tmess{90, 0, 0, 0};
    std::vector<int16_t> kni{3, 0, 0, 0}, iknum{0, 0, 0, 0}, abgaenge{0, 0, 0, 0};
    std::unique_ptr<CCalcData> cd;
    GenFileParams gen;
};

class TemperatureRun : public zlxtest::SolverFixture {
protected:
    std::string Log() const
    {
        std::ifstream in((gApplSetup.TEMPDir / "BER.LOG").string(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// Outlet temperature (degC) of a water pipe by the closed law.
double Cooled(double tIn, double ambient, double flow, double len, double d, double wdz)
{
    const double C = 4.1868 * std::fabs(flow) * 1000.0 / 3600.0;
    const double k = wdz * std::numbers::pi * d * 1e-6;
    return (tIn - ambient) * std::exp(-len * k / C) + ambient;
}

TEST_F(TemperatureRun, NodeTemperaturesFollowCoolingAndMixing)
{
    HeatedNet net;
    ASSERT_EQ(bermanc(net.cd.get(), &net.gen, 0), 0);
    ASSERT_EQ(net.cd->status, 0) << Log();
    EXPECT_EQ(gBerCom.tempFailFlags[0], 0);
    // The flows the kernel found: 25 in all, split between the two ways.
    EXPECT_NEAR(net.q[0] + net.q[2], 25.0f, 1e-3f);
    EXPECT_NEAR(net.q[1] + net.q[3], 20.0f, 1e-3f);
    ASSERT_GT(net.q[1], 0.0f);
    ASSERT_GT(net.q[3], 0.0f);
    const double ambient = 5.0;
    const double t2 = Cooled(90.0, ambient, net.q[0], 600, 150, 1.2);
    const double t4 = Cooled(90.0, ambient, net.q[2], 400, 100, 1.5);
    const double via2 = Cooled(t2, ambient, net.q[1], 900, 100, 0.8);
    const double via4 = Cooled(t4, ambient, net.q[3], 1500, 80, 2.0);
    const double t3 = (net.q[1] * via2 + net.q[3] * via4) / (net.q[1] + net.q[3]);
    EXPECT_NEAR(net.t[0], 90.0, 0.01);
    EXPECT_NEAR(net.t[1], t2, 0.01);
    EXPECT_NEAR(net.t[3], t4, 0.01);
    EXPECT_NEAR(net.t[2], t3, 0.01);
    EXPECT_LT(net.t[2], net.t[1]);
}

// A district-heating chain 1 -> 2 -> 3 -> 4 with a second way 2 -> 4, fed
// at node 1 at 90 degC, through the hydraulic kernel: node temperatures by
// the cooling law pipe by pipe, node 4 by the mixing balance.
TEST_F(TemperatureRun, DistrictHeatingChainThroughTheKernel)
{
    zlxtest::KernelNet net({0, 0, 0, 0}, {{1, 2, 600, 150, 0.05f},
                                          {2, 3, 900, 100, 0.05f},
                                          {3, 4, 400, 100, 0.05f},
                                          {2, 4, 1500, 80, 0.05f}});
    ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
    SolverCommon& s = gBerCom;
    s.medium = 'F';
    s.neus = 'J';
    s.tempr = 333.15;
    s.temp = 1;
    s.cg = s.cw;
    s.tu = 278.15;
    net.Fix(1, 6.0);
    net.press = {0, 6.0, 1.0, 1.0, 1.0};
    net.ext = {0, 0, -3, -5, -20};
    net.kni[1] |= 0x80;
    net.kni[2] |= 0x80;
    std::vector<float> wdz{0, 1.2f, 0.8f, 1.5f, 2.0f}, tmess{90, 0, 0, 0};
    CCalcData cd;
    cd.tmess = tmess.data();
    BerkerArgs& a = net.Args();
    a.wdz = wdz.data();
    a.cd = &cd;
    berker(a);
    ASSERT_EQ(a.code, 0);
    EXPECT_EQ(s.tempFailFlags[0], 0);
    const std::vector<double>& q = net.flow;
    ASSERT_GT(q[3], 0.0);
    ASSERT_GT(q[4], 0.0);
    const double ta = 5.0;
    const double t1 = net.t[1] - 273.15;
    EXPECT_NEAR(t1, 90.0, 0.01);
    const double t2 = Cooled(t1, ta, q[1], 600, 150, 1.2);
    const double t3 = Cooled(t2, ta, q[2], 900, 100, 0.8);
    const double t4 = (q[3] * Cooled(t3, ta, q[3], 400, 100, 1.5) + q[4] * Cooled(t2, ta, q[4], 1500, 80, 2.0))
                      / (q[3] + q[4]);
    EXPECT_NEAR(net.t[2] - 273.15, t2, 0.01);
    EXPECT_NEAR(net.t[3] - 273.15, t3, 0.01);
    EXPECT_NEAR(net.t[4] - 273.15, t4, 0.01);
}

} // namespace
