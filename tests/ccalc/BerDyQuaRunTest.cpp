// Quality fronts through the hydraulic kernel: a time-dependent run of one
// pipe at constant velocity, checked against plug flow by hand (a front
// needs L / v to cross the pipe, and the water at the outlet is L / v old).
#include "calc/CCALC/BerDyQua.h"
#include "calc/CCALC/Bercom.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "tests/ccalc/KernelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zlxtest {
namespace {

class BerDyQuaRun : public KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        ResetDyQuaState();
    }
};

// One pipe of 1000 m and 100 mm from a fixed-pressure feed to a draw at
// 0.5 m/s; steps and quality sub-steps of 60 s.
struct PlugFlowRun {
    static constexpr double kLength = 1000.0;
    static constexpr double kVelocity = 0.5;
    static constexpr int32_t kStep = 60;

    PlugFlowRun() : net({0.0f, 0.0f}, {{1, 2, static_cast<float>(kLength), 100.0f, 0.1f}})
    {
        net.Fix(1, 3.0);
        const double area = M_PI / 4.0 * 0.1 * 0.1;
        net.ext[2] = -kVelocity * area * 3600.0;
        SolverCommon& c = gBerCom;
        c.timeStepRun = 1;
        c.qualTracking = 1;
        c.substanceTracking = 1;
        c.timeField1 = 1;
        c.qualTimeStep = kStep;
        c.timeStep = kStep;
        prefs.TOLQ1 = 0.01;
        age.assign(3, 0.0);
        batches.assign(2, 0);
    }

    int32_t Step(int32_t index)
    {
        gBerCom.stepIndex = index;
        BerkerArgs& a = net.Args();
        a.prefs = &prefs;
        a.nodeAge = age.data();
        a.linkBatches = batches.data();
        berker(a);
        return a.code;
    }

    KernelNet net;
    GenFileParams prefs;
    std::vector<double> age;
    std::vector<int32_t> batches;
};

TEST_F(BerDyQuaRun, StepChangeCrossesThePipeInLengthOverVelocity)
{
    PlugFlowRun run;
    ASSERT_EQ(run.Step(0), 0);
    EXPECT_EQ(gBerCom.errorFlag, 0);
    ASSERT_EQ(run.batches[1], 1);
    const double crossing = PlugFlowRun::kLength / PlugFlowRun::kVelocity; // 2000 s

    // The feed's quality steps from 0 to 1 at the start of step 1.
    run.net.b[1] = 1.0f;
    int32_t arrival = 0;
    for (int32_t step = 1; step <= 45; ++step) {
        ASSERT_EQ(run.Step(step), 0) << "step " << step;
        ASSERT_EQ(gBerCom.errorFlag, 0) << "step " << step;
        ASSERT_FLOAT_EQ(run.net.b[1], 1.0f);
        if (arrival == 0 && run.net.b[2] > 0.5f)
            arrival = step;
        if (arrival == 0) {
            EXPECT_FLOAT_EQ(run.net.b[2], 0.0f) << "step " << step;
            // Before the front the outlet sees the water that filled the
            // pipe at the start, as old as the run.
            EXPECT_NEAR(run.age[2], step * PlugFlowRun::kStep / 3600.0, 1e-9) << "step " << step;
        }
    }
    ASSERT_GT(arrival, 0);
    EXPECT_NEAR(arrival * PlugFlowRun::kStep, crossing, PlugFlowRun::kStep);
    // Behind the front: the feed's quality, L / v old.
    EXPECT_FLOAT_EQ(run.net.b[2], 1.0f);
    EXPECT_NEAR(run.age[2], crossing / 3600.0, PlugFlowRun::kStep / 3600.0);
    EXPECT_DOUBLE_EQ(run.age[1], 0.0);
    EXPECT_DOUBLE_EQ(DyQuaProcessedSeconds(), 45.0 * PlugFlowRun::kStep);
    // Each sub-step leaves one batch of v * dt = 30 m in the pipe.
    EXPECT_EQ(run.batches[1], 34);
    EXPECT_GT(run.prefs.DQRESVQUAL, 0.0);
    int32_t code = 0;
    berdyqua_check(1, code);
    EXPECT_EQ(code, 0);
}

// A quality step that fails (the pool is used up) ends the kernel's run
// with its failure flags and the whole-network failure text.
TEST_F(BerDyQuaRun, FailedQualityStepFailsTheRun)
{
    PlugFlowRun run;
    ASSERT_EQ(run.Step(0), 0);
    gCalcArrTable.iuf.mData[1] = 0;
    run.Step(1);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_EQ(gBerCom.troubleFlag, 1);
    EXPECT_TRUE(LogCapture::Has("Quality Queue leer"));
    std::string log, txt;
    CloseUnits(log, txt);
    EXPECT_NE(log.find("Temperaturberechnung des ganzen Netzes fehlgeschlagen"), std::string::npos);
}

} // namespace
} // namespace zlxtest
