// The hydraulic kernel: sub-networks without a boundary condition, the
// formation-only run, convergence and its limits, the cancel, the exits
// and the release of the work arrays, the listing by print level, and the
// estimation's numbering of a sub-network.
#include "calc/CCALC/Berker.h"
#include "calc/CCALC/Bercom.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/BerkerRun.h"
#include "calc/CCALC/CalcData.h"
#include "SOURCE/base/ResStrings.h"
#include "tests/ccalc/KernelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

namespace {

using zlxtest::KernelNet;
using zlxtest::LogCapture;

class Berker : public zlxtest::KernelFixture {
protected:
    // The literal part of a FORMAT text: what its line shows.
    static std::string TextOf(int text)
    {
        const std::string f = GetStr1(text);
        const size_t a = f.find('\'');
        const size_t b = f.find('\'', a + 1);
        return f.substr(a + 1, b - a - 1);
    }
};

// A loop of four nodes with a branch: node 1 holds 5 bar.
KernelNet Loop()
{
    KernelNet net({0, 2, 1, 3, 4},
                  {{1, 2, 300, 150, 0.1f}, {2, 3, 250, 100, 0.1f}, {3, 4, 400, 100, 0.1f},
                   {4, 1, 350, 150, 0.1f}, {2, 4, 200, 80, 0.1f}, {4, 5, 150, 80, 0.1f}});
    net.Fix(1, 5.0);
    net.ext = {0, 0, -20, -15, -10, -8};
    return net;
}

TEST_F(Berker, LoopConvergesToBalancedFlowsAndConsistentPressures)
{
    KernelNet net = Loop();
    ASSERT_EQ(net.Run(), 0);
    EXPECT_GT(gBerCom.iterations, 2);
    EXPECT_EQ(gBerCom.errorFlag, 0);
    // The supply delivers what the consumers draw; every node balances.
    EXPECT_NEAR(net.ext[1], 53.0, 1e-4);
    for (int v = 2; v <= 5; ++v) {
        double in = net.ext[v];
        for (int j = 1; j <= net.l; ++j)
            in += (net.knob[j] == v ? 1 : net.knoa[j] == v ? -1 : 0) * net.flow[j];
        EXPECT_NEAR(in, 0.0, 1e-4) << "node " << v;
    }
    // Pressure falls along the flow from the supply.
    for (int v = 2; v <= 5; ++v)
        EXPECT_LT(net.press[v], 5.0) << v;
    EXPECT_EQ(gCalcArrTable.rhok.mData, nullptr);
    EXPECT_EQ(gCalcArrTable.rhok.mCount, 0);
}

// A meshed grid of 32 x 32 nodes with three slots a link, whose fill-in
// the slot store never held, and a node of 1,200 pipes: both calculate, the
// supply delivers what the nodes draw and every node balances.
TEST_F(Berker, MeshedGridAndHighDegreeNodeCalculateWithThreeSlotsALink)
{
    constexpr int kSide = 32;
    std::vector<KernelNet::Pipe> grid;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            const int v = r * kSide + c + 1;
            if (c + 1 < kSide)
                grid.push_back({v, v + 1, 100, 200, 0.1f});
            if (r + 1 < kSide)
                grid.push_back({v, v + kSide, 100, 150, 0.1f});
        }
    std::vector<KernelNet::Pipe> star;
    for (int v = 2; v <= 1201; ++v)
        star.push_back({1, v, 50, 100, 0.1f});
    for (const auto& [nodes, pipes] : {std::pair{kSide * kSide, grid}, std::pair{1201, star}}) {
        SCOPED_TRACE(nodes);
        KernelNet net(std::vector<float>(nodes, 10.0f), pipes);
        net.Fix(1, 4.0);
        for (int v = 2; v <= nodes; ++v)
            net.ext[v] = -0.5;
        ASSERT_EQ(net.Run(), 0);
        EXPECT_EQ(gBerCom.errorFlag, 0);
        EXPECT_NEAR(net.ext[1], 0.5 * (nodes - 1), 1e-3);
        std::vector<double> in(net.ext.begin(), net.ext.end());
        for (int j = 1; j <= net.l; ++j) {
            in[net.knob[j]] += net.flow[j];
            in[net.knoa[j]] -= net.flow[j];
        }
        for (int v = 2; v <= nodes; ++v)
            EXPECT_NEAR(in[v], 0.0, 1e-4) << "node " << v;
    }
}

// No fixed-pressure node: with no draw the pressures are the ambient
// pressure at each height and nothing is iterated; with a draw the run
// ends with code 4 and the supply warnings.
TEST_F(Berker, SubnetWithoutBoundaryCondition)
{
    for (const bool draw : {false, true}) {
        SCOPED_TRACE(draw);
        KernelNet net({0, 10, 20}, {{1, 2, 100, 100, 0.1f}, {2, 3, 100, 100, 0.1f}});
        if (draw)
            net.ext[3] = -1.0;
        gBerCom = SolverCommon{};
        net.Cells(2, 0, 0);
        LogCapture::Entries().clear();
        EXPECT_EQ(net.Run(), draw ? 4 : 0);
        EXPECT_EQ(gBerCom.iterations, 0);
        for (int v = 1; v <= 3; ++v) {
            EXPECT_FLOAT_EQ(static_cast<float>(net.press[v]), AtmPressAtHeight(net.gh[v]));
            EXPECT_TRUE(net.kni[v] & 0x4000);
        }
        EXPECT_TRUE(LogCapture::Has("1/0/0  Warnung, keine Randbedingung in Teilnetz 1"));
        EXPECT_EQ(gBerCom.supplyWarnFlag, draw ? 1 : 0);
        EXPECT_EQ(gBerCom.warnFlag, draw ? 1 : 0);
        EXPECT_EQ(LogCapture::Has("keine Versorgung in Teilnetz 1"), draw);
    }
    std::string log, txt;
    CloseUnits(log, txt);
    for (const std::string* s : {&log, &txt}) {
        EXPECT_EQ(Occurrences(*s, " WARNING, no service (input pressure) in subnet   1"), 1u) << *s;
        EXPECT_EQ(Occurrences(*s, TextOf(15268)), 2u) << *s;
    }
}

TEST_F(Berker, ZeroIterationLimitOnlyFormsTheSubnets)
{
    KernelNet net = Loop();
    gBerCom.imax = 0;
    const std::vector<double> before = net.press;
    ASSERT_EQ(net.Run(), 0);
    EXPECT_EQ(gBerCom.iterations, 0);
    EXPECT_EQ(net.press, before);
    for (int v = 1; v <= 5; ++v)
        EXPECT_EQ(net.iknum[v], 1);
    gCalcArrTable.ForEach([](auto& e) {
        EXPECT_EQ(e.mData, nullptr) << e.mName;
        EXPECT_EQ(e.mCount, 0) << e.mName;
    });
}

// The iteration limit: code 20 with the error and trouble flags, its two
// lines, the status line, and the final listing still written.
TEST_F(Berker, IterationLimitEndsWithCode20AndStillLists)
{
    KernelNet net = Loop();
    gBerCom.imax = 4;
    gBerCom.tolp = 0.0; // nothing is ever inside
    gBerCom.iprint = 2;
    EXPECT_EQ(net.Run(), 20);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_EQ(gBerCom.troubleFlag, 1);
    ASSERT_FALSE(LogCapture::Status().empty());
    EXPECT_EQ(LogCapture::Status().back().rfind("524288/4 ", 0), 0u) << LogCapture::Status().back();
    std::string log, txt;
    CloseUnits(log, txt);
    EXPECT_EQ(Occurrences(log, TextOf(15163)), 1u);
    EXPECT_EQ(Occurrences(txt, TextOf(15163)), 1u);
    EXPECT_EQ(Occurrences(log, TextOf(15164)), 1u);
    EXPECT_EQ(Occurrences(txt, TextOf(15164)), 0u);
    EXPECT_NE(log.find(" Knoten        5 Leitungen        6"), std::string::npos) << log; // the final node dump
}

// Convergence is strict and never before iteration 3; with the quality
// flag it waits 4 iterations after the temperature-iteration flag is set.
TEST_F(Berker, ConvergenceNeedsThreeIterationsAndStrictTolerances)
{
    {
        KernelNet net = Loop();
        gBerCom.tolp = 1e30;
        gBerCom.qbaltol = 1e30;
        ASSERT_EQ(net.Run(), 0);
        EXPECT_EQ(gBerCom.iterations, 3);
    }
    {
        KernelNet net = Loop();
        gBerCom.tolp = 1e30;
        gBerCom.qbaltol = 1e30;
        gBerCom.qual = 1;
        ASSERT_EQ(net.Run(), 0);
        EXPECT_EQ(gBerCom.iterations, 8); // flag set at 3, converged above 3 + 4
    }
}

TEST_F(Berker, CancelEndsWithCode1AndReleasesWithoutFinalPasses)
{
    KernelNet net = Loop();
    gBerCom.iprint = 2;
    SetKernelStatusHook([](CalcStatusParams& p) {
        EXPECT_EQ(p.StructSize, static_cast<int16_t>(sizeof(CalcStatusParams)));
        p.Cancel = p.Iter >= 2 ? 1 : 0;
    });
    EXPECT_EQ(net.Run(), 1);
    EXPECT_EQ(gBerCom.iterations, 2);
    EXPECT_EQ(gCalcArrTable.rhok.mData, nullptr);
    std::string log, txt;
    CloseUnits(log, txt);
    EXPECT_EQ(log.find(" Knoten        5 Leitungen        6"), std::string::npos) << log;
}

// Print levels: 0 writes only events, 2 adds the iteration and residual
// lines of every iteration to both units, 1 with the warning option writes
// no header and no final iteration line.
TEST_F(Berker, PrintLevels)
{
    struct Case {
        int ipr;
        bool warn;
        bool header;
        bool everyIteration;
        bool finalLine;
    };
    for (const Case& c : {Case{0, false, false, false, false}, Case{2, false, true, true, true},
                          Case{1, true, false, false, false}, Case{1, false, true, false, true}}) {
        SCOPED_TRACE(c.ipr * 10 + c.warn);
        std::filesystem::remove(File("BER.LOG"));
        std::filesystem::remove(File("BER.TXT"));
        ASSERT_NO_FATAL_FAILURE(OpenLogUnits());
        KernelNet net = Loop();
        gBerCom.iprint = c.ipr;
        net.Args();
        net.a.warnOption = c.warn;
        berker(net.a);
        ASSERT_EQ(net.a.code, 0);
        const int iters = gBerCom.iterations;
        std::string log, txt;
        CloseUnits(log, txt);
        EXPECT_EQ(log.find(TextOf(15145)) != std::string::npos, c.header) << log;
        EXPECT_EQ(txt.find(TextOf(15146)) != std::string::npos, c.header) << txt;
        size_t lines = 0;
        if (c.everyIteration)
            lines = iters - 1 + 1; // the iterations before convergence and the final line
        else if (c.finalLine)
            lines = 1;
        EXPECT_EQ(Occurrences(log, TextOf(15156)), lines) << log;
        EXPECT_EQ(Occurrences(txt, TextOf(15156)), lines) << txt;
        EXPECT_EQ(Occurrences(log, TextOf(15158)), lines);
        EXPECT_EQ(Occurrences(txt, TextOf(15158)), lines);
    }
}

// Every exit releases the per-call arrays: a failed allocation ends the
// run with code 1 and the error flag.
TEST_F(Berker, FailedAllocationIsAFatalCodeWithTheErrorFlag)
{
    KernelNet net = Loop();
    gBerCom.netm = 0x7fffffff; // the per-sub-network lists cannot be had
    EXPECT_EQ(net.Run(), 1);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_EQ(gCalcArrTable.rhok.mData, nullptr);
    EXPECT_EQ(gCalcArrTable.rhok.mCount, 0);
}

} // namespace

namespace {

// The roughness calibration without the state estimation, and pumps
// without their characteristics end the run as failed, never as solved.
TEST_F(Berker, CalibrationAndPumpsWithoutCharacteristicsFailTheRun)
{
    struct Case {
        const char* name;
        void (*set)(SolverCommon&);
    };
    for (const Case& c : {Case{"calibration", [](SolverCommon& s) { s.calibration = 1; }},
                          Case{"pumps", [](SolverCommon& s) { s.lpumEnd = s.lvenEnd + 1; }}}) {
        SCOPED_TRACE(c.name);
        KernelNet net = Loop();
        c.set(gBerCom);
        EXPECT_EQ(net.Run(), 1);
        EXPECT_EQ(gBerCom.errorFlag, 1);
        EXPECT_EQ(gBerCom.iterations, 0);
        EXPECT_EQ(gCalcArrTable.rhok.mData, nullptr);
        gBerCom = SolverCommon{};
    }
    EXPECT_NE(TraceText().find("berker: the pump characteristics are not available"), std::string::npos);
}

// With the temperature flag the sub-network's temperatures go to the flow
// order and the temperature kernel: the run converges without the
// temperature failure flags, and the kernel's temperature arrays are not
// left bound after it.
TEST_F(Berker, TemperatureCouplingRunsTheTemperatureKernel)
{
    KernelNet net = Loop();
    gBerCom.temp = 1;
    EXPECT_EQ(net.Run(), 0);
    EXPECT_EQ(gBerCom.errorFlag, 0);
    EXPECT_EQ(gBerCom.tempFailFlags[0], 0);
    std::string log, txt;
    CloseUnits(log, txt);
    EXPECT_NE(log.find(TextOf(15192)), std::string::npos) << log;
    EXPECT_EQ(log.find(TextOf(15153)), std::string::npos) << log;
    int32_t first = 1, last = 1;
    EXPECT_EQ(OrderNodesByFlow(2, first, last), 2);
}

} // namespace

namespace {

// The estimation's numbering of a sub-network: the supply-side nodes
// (marked circuit) in walking order, the others 0; every link of the
// sub-network once, in adjacency order, 1 .. its link count.
TEST_F(Berker, EstimationNumbersTheSupplyNodesAndTheLinksOfASubnet)
{
    KernelNet net = Loop();
    net.kni[2] |= 0x80;
    net.kni[4] |= 0x80;
    net.kni[5] |= 0x80;
    berker_detail::KernelRun run(net.Args());
    ASSERT_TRUE(run.Allocate());
    ASSERT_EQ(run.FormSubnets(), berker_detail::Next::Go);
    CCalcArrTable& t = gCalcArrTable;
    ASSERT_EQ(AllocCalcArr(t.klink2, net.n, 617), 0);
    ASSERT_EQ(AllocCalcArr(t.linelink, net.l, 593), 0);
    run.NumberEstimationNodes(1);
    run.NumberEstimationLinks(1);
    std::vector<int32_t> order;
    for (int32_t v = run.sa.netHead[1]; v != 0; v = run.sa.nodeNext[v])
        order.push_back(v);
    ASSERT_EQ(order.size(), 5u);
    int32_t expected = 0;
    for (const int32_t v : order)
        EXPECT_EQ(*t.klink2.At(v - 1), (net.kni[v] & 0x80) ? ++expected : 0) << "node " << v;
    EXPECT_EQ(gBerCom.seSupplyNodes, 3);
    std::vector<int32_t> numbers;
    for (int32_t j = 1; j <= net.l; ++j)
        numbers.push_back(*t.linelink.At(j - 1));
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(gBerCom.seSubnetLinks, 6);
    FreeCalcArr(t.klink2);
    FreeCalcArr(t.linelink);
    run.Release();
}

} // namespace

namespace {

// Outside the start values of heat networks, a node with a given
// temperature (degrees Celsius, 0 for none) starts from it; the others keep
// theirs.
TEST_F(Berker, GivenTemperaturesAreTakenInKelvin)
{
    KernelNet net = Loop();
    CCalcData cd;
    std::vector<float> given{0.0f, 20.0f, 0.0f, -5.0f, 0.0f};
    cd.tmess = given.data();
    net.Args().cd = &cd;
    berker(net.a);
    ASSERT_EQ(net.a.code, 0);
    EXPECT_FLOAT_EQ(net.t[2], 293.15f);
    EXPECT_FLOAT_EQ(net.t[4], 268.15f);
    EXPECT_FLOAT_EQ(net.t[1], 283.15f);
    EXPECT_FLOAT_EQ(net.t[3], 283.15f);
}

} // namespace
