// Quality fronts through the hydraulic kernel and the calculation manager:
// a time-dependent run of one pipe at constant velocity, checked against
// plug flow by hand (a front needs L / v to cross the pipe, and the water
// at the outlet is L / v old) and against EPANET's water quality
// (epanet-js, tests/data/epanet/quality.mjs).
#include "calc/CCALC/BerDyQua.h"
#include "calc/CCALC/Bercom.h"
#include "calc/CCALC/CalcData.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "tests/ccalc/KernelFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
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
    float arrivalShare = 0.0f;
    for (int32_t step = 1; step <= 45; ++step) {
        ASSERT_EQ(run.Step(step), 0) << "step " << step;
        ASSERT_EQ(gBerCom.errorFlag, 0) << "step " << step;
        ASSERT_FLOAT_EQ(run.net.b[1], 1.0f);
        if (arrival == 0 && run.net.b[2] > 0.0f) {
            arrival = step;
            arrivalShare = run.net.b[2];
        }
        if (arrival == 0) {
            EXPECT_FLOAT_EQ(run.net.b[2], 0.0f) << "step " << step;
            // Before the front the outlet sees the water that filled the
            // pipe at the start, as old as the run.
            EXPECT_NEAR(run.age[2], step * PlugFlowRun::kStep / 3600.0, 1e-9) << "step " << step;
        }
    }
    // The front reaches the outlet in the sub-step that holds L / v, with
    // the share of that sub-step after its arrival.
    ASSERT_GT(arrival, 0);
    const double dt = PlugFlowRun::kStep;
    EXPECT_LT((arrival - 1) * dt, crossing);
    EXPECT_GE(arrival * dt, crossing);
    EXPECT_NEAR(arrivalShare, (arrival * dt - crossing) / dt, 2e-3);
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

// The node values of node N2 at every reporting time (seconds) from
// epanet-js for the plug-flow pipe with the given quality kind, or false.
bool EpanetOutlet(const std::string& file, const char* kind, std::map<int, double>& values)
{
    const std::string dir = ZLX_EPANET_DIR;
    if (!std::filesystem::exists(dir + "/node_modules/epanet-js"))
        return false;
    const double demand = PlugFlowRun::kVelocity * M_PI / 4.0 * 0.1 * 0.1 * 3600.0;
    std::ofstream inp(file);
    inp.precision(12);
    inp << "[JUNCTIONS]\nN2 0 " << demand << "\n[RESERVOIRS]\nN1 30\n[PIPES]\nL1 N1 N2 " << PlugFlowRun::kLength
        << " 100 0.1 0 Open\n";
    // The feed carries quality 1 from the start into a pipe of quality 0.
    if (std::string(kind) == "Chemical mg/L")
        inp << "[QUALITY]\nN1 1\n";
    inp << "[OPTIONS]\nUnits CMH\nHeadloss D-W\nQuality " << kind
        << "\n[TIMES]\nDuration 0:45\nHydraulic Timestep 0:01\nQuality Timestep 0:01\nReport Timestep 0:01\n[END]\n";
    inp.close();
    std::string out;
    if (zlxtest::RunCapture({"node", dir + "/quality.mjs", file}, out) != 0)
        return false;
    std::istringstream in(out);
    std::string tag, id;
    int t = 0;
    double value = 0.0;
    while (in >> tag >> t >> id >> value)
        if (id == "N2")
            values[t] = value;
    return !values.empty();
}

// The same pipe in EPANET (epanet-js): its Lagrangian transport gives the
// outlet's concentration and water age minute by minute.
TEST_F(BerDyQuaRun, OutletFollowsEpanetsConcentrationAndWaterAge)
{
    std::map<int, double> chem, age;
    if (!EpanetOutlet(File("chem.inp"), "Chemical mg/L", chem) || !EpanetOutlet(File("age.inp"), "Age", age)) {
        if (zlxtest::InCI())
            FAIL() << "epanet-js did not run; run scripts/setup";
        GTEST_SKIP() << "node or epanet-js (tests/data/epanet) is not installed";
    }
    PlugFlowRun run;
    ASSERT_EQ(run.Step(0), 0);
    run.net.b[1] = 1.0f;
    for (int32_t step = 1; step <= 45; ++step) {
        ASSERT_EQ(run.Step(step), 0);
        const int t = step * PlugFlowRun::kStep;
        ASSERT_EQ(chem.count(t), 1u) << t;
        EXPECT_NEAR(run.net.b[2], chem[t], 2e-3) << "t = " << t;
        // Our age is that of the most downstream batch leaving, EPANET's
        // the mean of all that arrives: ours is never younger and at most
        // one sub-step older.
        EXPECT_GE(run.age[2], age[t] - 1e-6) << "t = " << t;
        EXPECT_LE(run.age[2], age[t] + PlugFlowRun::kStep / 3600.0 + 1e-6) << "t = " << t;
    }
}

// A quality sub-step of 1 s on 6000 links asks for a batch pool beyond 32
// bits: the kernel ends the run with its failure flag at the allocation,
// keeps no part of the pool and never starts iterating.
TEST_F(BerDyQuaRun, PoolThatCannotBeAllocatedEndsTheRunCleanly)
{
    const int32_t links = 6000;
    std::vector<float> heights(links + 1, 0.0f);
    std::vector<KernelNet::Pipe> pipes;
    for (int32_t j = 1; j <= links; ++j)
        pipes.push_back({j, j + 1, 10.0f, 100.0f, 0.1f});
    KernelNet net(heights, pipes);
    net.Fix(1, 3.0);
    SolverCommon& c = gBerCom;
    c.timeStepRun = 1;
    c.qualTracking = 1;
    c.substanceTracking = 1;
    c.tempTracking[0] = 1;
    c.qualTimeStep = 1;
    c.timeStep = 60;
    GenFileParams prefs;
    BerkerArgs& a = net.Args();
    a.prefs = &prefs;
    berker(a);
    EXPECT_EQ(a.code, 1);
    EXPECT_EQ(c.errorFlag, 1);
    EXPECT_EQ(c.iterations, 0);
    gCalcArrTable.ForEach([](auto& entry) {
        EXPECT_EQ(entry.mData, nullptr) << entry.mName;
        EXPECT_EQ(entry.mCount, 0) << entry.mName;
    });
    EXPECT_NE(Shown().find("Zu wenig Speicherplatz Zeile 450"), std::string::npos);
    EXPECT_TRUE(LogCapture::Has("zu wenig Speicher fuer die hydraulische Berechnung"));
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

// The same through the calculation manager: the network's parameters
// switch the quality fronts on for a time-dependent series, the node
// qualities go back into the work record after every step and the free
// share of the batch pool into the parameters.
TEST_F(BerDyQuaRun, ManagerSeriesCarriesTheFrontToTheDraw)
{
    std::vector<float> q{0}, rol{100}, dr{100}, rh{0.1f}, ze{0}, fl{0.00785398f}, wdz{0}, qw{0}, lkond{0}, ploss{0};
    std::vector<int16_t> sni{0}, sni2{0}, isnum{0};
    std::vector<int32_t> knoa{1}, knob{2};
    std::vector<float> p{4, 0}, qe{0, -10}, t{0, 0}, gh{0, 0}, b{0, 0}, feuchte{0, 0};
    std::vector<float> tmin{0, 0}, tmax{0, 0}, tmed{0, 0}, tmess{0, 0};
    std::vector<int16_t> kni{3, 0}, iknum{0, 0}, abgaenge{0, 0};
    auto cd = std::make_unique<CCalcData>();
    cd->structsize = kCalcDataStructSize;
    cd->nkmax = 2;
    cd->lmax = 1;
    cd->llei = 1;
    cd->q = q.data();
    cd->rol = rol.data();
    cd->dr = dr.data();
    cd->rh = rh.data();
    cd->ze = ze.data();
    cd->fl = fl.data();
    cd->sni = sni.data();
    cd->sni2 = sni2.data();
    cd->knoa = knoa.data();
    cd->knob = knob.data();
    cd->wdz = wdz.data();
    cd->qw = qw.data();
    cd->lkond = lkond.data();
    cd->isnum = isnum.data();
    cd->p = p.data();
    cd->qe = qe.data();
    cd->t = t.data();
    cd->gh = gh.data();
    cd->b = b.data();
    cd->kni = kni.data();
    cd->iknum = iknum.data();
    cd->feuchte = feuchte.data();
    cd->tmin = tmin.data();
    cd->tmax = tmax.data();
    cd->tmed = tmed.data();
    cd->tmess = tmess.data();
    cd->abgaenge = abgaenge.data();
    cd->ploss = ploss.data();
    GenFileParams gen;
    gen.Medi = 'W';
    gen.RHON = 1000;
    gen.ETA = 1000;
    gen.PATM = 1.01325f;
    gen.TEMP = 10;
    gen.NEUSTART = 'J';
    gen.NLEI = 3;
    gen.LAM = 1;
    gen.IMAX = 50;
    gen.TOLP = 1e-6f;
    gen.TOLQ = 1e-4f;
    gen.QFAK = 1;
    std::strcpy(gen.NetName, "TESTNETZ");
    static const float limits[16][2] = {};
    gen.MinMax = limits;
    gen.MinMaxCount = 16;
    gen.QelaRunning = 1;
    gen.qelaDeltaSecs = 60;
    gen.DQTIMSTEP = 60;
    gen.QUABER = 1;
    gen.TOLQ1 = 0.01;

    // 10 m3/h through 100 mm: v = 0.354 m/s, L / v = 283 s.
    const double crossing = 100.0 / (10.0 / 3600.0 / (M_PI / 4.0 * 0.01));
    gen.QelaStepNo = 0;
    ASSERT_EQ(bermanc(cd.get(), &gen, 0), 0);
    ASSERT_FALSE(BerLastRunFailed());
    b[0] = 1.0f;
    int32_t arrival = 0;
    float arrivalShare = 0.0f;
    for (int32_t step = 1; step <= 8; ++step) {
        // The draw of each step (the results leave the node flows).
        qe = {0, -10};
        gen.QelaStepNo = step;
        ASSERT_EQ(bermanc(cd.get(), &gen, 0), 0);
        ASSERT_FALSE(BerLastRunFailed()) << "step " << step;
        if (arrival == 0 && b[1] > 0.0f) {
            arrival = step;
            arrivalShare = b[1];
        }
    }
    // The front reaches the draw in the sub-step that holds L / v; the
    // draw's quality in that sub-step is the share of it after the front.
    ASSERT_GT(arrival, 0);
    EXPECT_LT((arrival - 1) * 60.0, crossing);
    EXPECT_GE(arrival * 60.0, crossing);
    EXPECT_NEAR(arrivalShare, (arrival * 60.0 - crossing) / 60.0, 2e-3);
    EXPECT_FLOAT_EQ(b[1], 1.0f);
    EXPECT_GT(gen.DQRESVQUAL, 90.0);
    EXPECT_LT(gen.DQRESVQUAL, 100.0);
}

} // namespace
} // namespace zlxtest
