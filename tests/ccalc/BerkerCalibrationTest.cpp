// The hydraulic kernel's roughness calibration: the state estimation
// carries one roughness unknown per group of measured pipes and moves the
// roughness of the group's pipes towards the value that meets the measured
// pressures; pipes outside any group keep their roughness.
#include "calc/CCALC/BerSE.h"
#include "calc/CCALC/BerSteam.h"
#include "tests/ccalc/SEFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace zlxtest {
namespace {

// A feed node 1 and two pipes in a row; the far pipe has roughness k2 (mm).
KernelNet Line(float k2)
{
    KernelNet net({0, 0, 0}, {{1, 2, 300, 150, 0.1f}, {2, 3, 400, 80, k2}});
    net.Fix(1, 5.0);
    net.ext = {0, 30, -10, -20};
    return net;
}

// The gauge pressure (bar) of node 3 by the plain kernel with node 1 held at
// 4 bar gauge and the far pipe at roughness k2.
double FarPressure(float k2)
{
    const double h = AtmPressAtHeight(0.0f);
    KernelNet net = Line(k2);
    net.press[1] = 4.0 + h;
    EXPECT_EQ(net.Run(), 0);
    gCalcArrTable.ForEach([](auto& e) { FreeCalcArr(e); });
    return net.press[3] - h;
}

class BerkerCalibration : public SEFixture {
protected:
    // Runs the estimation with calibration on a line whose pipes both start
    // at 0.1 mm, with measured pressures of 4 bar at node 1 and p3 at node
    // 3, and the roughness groups `zone` per link.
    KernelNet Calibrate(double p3, std::vector<double> zone)
    {
        KernelNet net = Line(0.1f);
        gBerCom.stateEstimation = 1;
        gBerCom.calibration = 1;
        StationTable st(2);
        st.Station(1, 'P', 1, 1, 4.0f);
        st.Station(2, 'P', 1, 3, static_cast<float>(p3));
        for (int32_t i = 1; i <= 2; ++i) {
            st.F("ERRCONSTA", i) = 0.0f;
            st.F("UNCERTAIN", i) = 0.02f;
        }
        zones = std::move(zone);
        const int slot = st.Bind(cd);
        cd.acfld[slot].mName = "RAUZONE";
        cd.acfld[slot].mArr = zones.data();
        cd.acfld[slot].mCount = static_cast<int32_t>(zones.size());
        cd.objcnt[2] = net.l;
        std::strcpy(g.CalcTimeStamp, "20240301120000");
        BerkerArgs& a = net.Args();
        a.cd = &cd;
        a.prefs = &g;
        berker(a);
        code = a.code;
        return net;
    }

    std::vector<double> zones;
    int32_t code = -1;
};

TEST_F(BerkerCalibration, GroupRoughnessMovesToTheValueThatMeetsTheMeasurement)
{
    // The measurement comes from the far pipe at 1 mm; the value that
    // reproduces it is found again by bisection on the plain kernel, so the
    // check does not rest on the estimation's own algebra.
    const double p3 = FarPressure(1.0f);
    double lo = 0.01, hi = 5.0;
    for (int i = 0; i < 40; ++i) {
        const double mid = 0.5 * (lo + hi);
        (FarPressure(static_cast<float>(mid)) > p3 ? lo : hi) = mid;
    }
    const double target = 0.5 * (lo + hi);
    ASSERT_NEAR(target, 1.0, 1e-3);
    const double p0 = FarPressure(0.1f);
    ASSERT_LT(p3, p0 - 0.01) << "the measurement is not met at the starting roughness";

    KernelNet net = Calibrate(p3, {0.0, 1.0});
    ASSERT_EQ(code, 0);
    EXPECT_EQ(gBerCom.errorFlag, 0);
    EXPECT_EQ(gBerCom.nrgroup, 1);
    EXPECT_FLOAT_EQ(net.rh[1], 0.1f) << "a pipe outside every group keeps its roughness";
    EXPECT_GT(net.rh[2], 0.1f);
    EXPECT_LT(std::fabs(net.rh[2] - target), 0.01 * std::fabs(0.1 - target))
        << "the group's roughness " << net.rh[2] << " did not move close to " << target;
    const double h = AtmPressAtHeight(0.0f);
    EXPECT_NEAR(net.press[3] - h, p3, 0.05 * (p0 - p3));
    EXPECT_NEAR(net.flow[2], 20.0, 1e-6);
}

TEST_F(BerkerCalibration, WithoutAGroupTheRoughnessIsKept)
{
    const double p3 = FarPressure(1.0f);
    KernelNet net = Calibrate(p3, {0.0, 0.0});
    ASSERT_EQ(code, 0);
    EXPECT_EQ(gBerCom.nrgroup, 0);
    EXPECT_FLOAT_EQ(net.rh[1], 0.1f);
    EXPECT_FLOAT_EQ(net.rh[2], 0.1f);
}

TEST_F(BerkerCalibration, WithoutTheEstimationTheRunFails)
{
    KernelNet net = Line(0.1f);
    gBerCom.calibration = 1;
    EXPECT_EQ(net.Run(), 1);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_EQ(gBerCom.iterations, 0);
    EXPECT_NE(TraceText().find("berker: the roughness calibration without the state estimation is not available"),
              std::string::npos);
    EXPECT_TRUE(LogCapture::Has("Rauhigkeitskalibrierung ohne Zustandsschaetzung"));
}

} // namespace
} // namespace zlxtest
