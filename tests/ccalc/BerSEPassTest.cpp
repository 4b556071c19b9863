// The passes of the state estimation: acceptance, the consumption bounds,
// the pass limit, residual alarms, the naming of a failed factorisation
// and the listing and cancel of the scatter.
#include "calc/CCALC/BerSE.h"
#include "calc/CCALC/BerSEDetail.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/Berker.h"
#include "tests/ccalc/SEFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace zlxtest {
namespace {

using namespace se_detail;

size_t LogCount(const std::string& what)
{
    const auto& e = LogCapture::Entries();
    return static_cast<size_t>(
        std::count_if(e.begin(), e.end(), [&](const std::string& x) { return x.find(what) != std::string::npos; }));
}

size_t CountIn(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A chain of N nodes (pipe j from j to j + 1) with a pressure station on
// every node listed in `measured`, the arrays of the kernel and a work
// record whose node and pipe scatter columns are bound.
class BerSEPass : public SEFixture {
protected:
    void Chain(int32_t n, const std::vector<int32_t>& measured)
    {
        std::vector<std::pair<int32_t, int32_t>> links;
        for (int32_t j = 1; j < n; ++j)
            links.emplace_back(j, j + 1);
        net = std::make_unique<SENet>(n, links);
        s = net->Subnet(n - 1);
        ASSERT_NO_FATAL_FAILURE(Arrays(n, n - 1, 20000));
        for (int32_t l = 1; l < n; ++l)
            *gCalcArrTable.linelink.At(l - 1) = l;
        qe.assign(n + 1, 0.0);
        qe[1] = 1.0 * (n - 1);
        for (int32_t v = 2; v <= n; ++v)
            qe[v] = -1.0;
        press.assign(n + 1, 4.0);
        flow.assign(n, 1.0);
        balance.assign(n + 1, 0.0);
        deriv.assign(n, 0.05);
        cap.assign(n, -0.02);
        sigmaP.assign(n, -7.0);
        sigmaFlow.assign(n, -7.0);
        nodeSigmaFlow.assign(n, -7.0);
        st = std::make_unique<StationTable>(static_cast<int32_t>(measured.size()));
        int32_t i = 0;
        for (const int32_t v : measured) {
            ++i;
            const float u = 3.0f - 0.01f * static_cast<float>(v) + ((v % 2) ? 0.05f : -0.05f);
            st->Station(i, 'P', 1, v, u);
            st->F("USEDVALUE", i) = u;
            st->F("SIGMAMESS", i) = 0.05f;
            *gCalcArrTable.ktomes.At(v - 1) = i;
        }
        const int slot = st->Bind(cd);
        cd.acfld[slot] = {"SIGMAP", sigmaP.data(), n, 0};
        cd.acfld[slot + 1] = {"SIGMAFLOW", nodeSigmaFlow.data(), n, 0};
        cd.acfld[slot + 2] = {"SIGMAFLOW", sigmaFlow.data(), n - 1, 0};
        cd.objcnt[2] = n - 1;
        gSECells.nmess = st->count;
        gSECells.seiter = 1;
        state = SEState{};
        state.estNode = net->estNode.data();
        state.n = n;
        state.L = n - 1;
        state.qe = qe.data();
        state.press = press.data();
        state.flow = flow.data();
        state.balance = balance.data();
        state.deriv = deriv.data();
        state.cap = cap.data();
    }

    int32_t Estimate()
    {
        int32_t code = -1;
        SelectPressureReferences(code, s, gCalcArrTable, cd);
        if (code != 0)
            return code;
        EstimateSubnetState(code, s, state, gCalcArrTable, cd, g);
        return code;
    }

    // Closes the units and gives BER.LOG.
    std::string Log()
    {
        std::string log, txt;
        CloseUnits(log, txt);
        return log;
    }

    std::unique_ptr<SENet> net;
    SESubnet s;
    std::unique_ptr<StationTable> st;
    std::vector<double> qe, press, flow, balance, deriv, cap, sigmaP, sigmaFlow, nodeSigmaFlow;
    SEState state;
};

TEST_F(BerSEPass, InflowUnknownsLeaveNoFlowResidual)
{
    ASSERT_NO_FATAL_FAILURE(Chain(5, {1, 5}));
    net->kni[3] = 0x2;
    gSECells.seCalcFlow = 1;
    gBerCom.qbaltol = 0.0;
    gBerCom.iprint = 5;
    ASSERT_EQ(Estimate(), 0);
    EXPECT_EQ(g.SQ, 0.0);
    const std::string log = Log();
    EXPECT_EQ(CountIn(log, "PROJECTION NO."), 1u) << log;
    // The estimated inflow closes node 3's balance.
    const double in = qe[3] + flow[2] - flow[3];
    EXPECT_NEAR(in, 0.0, 1e-9);
}

TEST_F(BerSEPass, ConsumptionBoundsAreActivatedAtTheSideTheyMeet)
{
    // Three measured pressures, three nodes with estimated consumption:
    // each pass binds one multiplier at the side it reaches first until
    // there are as many bounds as references; the measured pressures are
    // then met and the estimated inflows close every balance.
    ASSERT_NO_FATAL_FAILURE(Chain(6, {1, 3, 6}));
    for (const int32_t v : {2, 4, 5})
        net->kni[v] = 0x2;
    gBerCom.qbaltol = 0.0;
    gBerCom.iprint = 8;
    const int32_t code = Estimate();
    const std::string log = Log();
    ASSERT_EQ(code, 0) << log;
    EXPECT_EQ(CountIn(log, "PROJECTION NO."), 4u) << log;
    EXPECT_NE(log.find(" ADDING; JMAX,A1,A2,RMAX:     5  -0.1000E+01"), std::string::npos) << log;
    EXPECT_NE(log.find(" ADDING; JMAX,A1,A2,RMAX:     7   0.1000E+01"), std::string::npos) << log;
    EXPECT_NE(log.find(" ADDING; JMAX,A1,A2,RMAX:     8  -0.1000E+01"), std::string::npos) << log;
    EXPECT_EQ(CountIn(log, "DROPPING"), 0u) << log;
    EXPECT_EQ(gSECells.boundRows, 3);
    EXPECT_NEAR(g.SP, 0.0, 1e-9);
    const double h = press[1] - 3.04;
    EXPECT_NEAR(press[3], 3.02 + h, 1e-6);
    EXPECT_NEAR(press[6], 2.89 + h, 1e-6);
    for (int32_t v = 1; v <= 6; ++v) {
        double in = qe[v];
        if (v > 1)
            in += flow[v - 1];
        if (v < 6)
            in -= flow[v];
        EXPECT_NEAR(in, 0.0, 1e-9) << "node " << v;
    }
    // The inflow takes the side of its bound.
    EXPECT_LT(qe[2], 0.0);
    EXPECT_GT(qe[4], 0.0);
    EXPECT_LT(qe[5], 0.0);
}

TEST_F(BerSEPass, DenseDumpShowsEveryRowWithItsRightHandSide)
{
    ASSERT_NO_FATAL_FAILURE(Chain(3, {1}));
    net->kni[1] |= 0x2;
    gBerCom.qbaltol = 1e6;
    gBerCom.iprint = 3;
    ASSERT_EQ(Estimate(), 0);
    const std::string log = Log();
    // m 1, n 3, L 2: D0 = 1 + 3 + 2 + 3 + 2 = 11, no bound rows.
    EXPECT_NE(log.find("1 0 0 3 2 11 "), std::string::npos) << log;
    EXPECT_NE(log.find("\n1;2;3;4;5;6;7;8;9;10;11;\n"), std::string::npos) << log;
    // The reference row: regularisation on its diagonal, the weight 20
    // against node 1's pressure (unknown 7), the weighted measured value.
    const double reg = gSECells.seregul;
    const double rhs = (double(st->F("USEDVALUE", 1)) + AtmPressAtHeight(0.0f)) * (1.0 / double(0.05f));
    char row[256];
    std::snprintf(row, sizeof row, "\n1;%g;0;0;0;0;0;%g;0;0;0;0;%g;\n", reg, 1.0 / double(0.05f), rhs);
    EXPECT_NE(log.find(row), std::string::npos) << row << log;
    EXPECT_NE(log.find(" ****** Triangularization: \n"), std::string::npos);
    EXPECT_NE(log.find(" ****** Backward Substitution: \n"), std::string::npos);
}

TEST_F(BerSEPass, TwentyPassesWithoutAcceptanceFail)
{
    std::vector<int32_t> all;
    for (int32_t v = 1; v <= 30; ++v)
        all.push_back(v);
    ASSERT_NO_FATAL_FAILURE(Chain(30, all));
    for (int32_t v = 2; v <= 30; ++v)
        net->kni[v] = 0x2;
    gBerCom.qbaltol = 0.0;
    const int32_t code = Estimate();
    const std::string log = Log();
    EXPECT_EQ(code, 14);
    EXPECT_EQ(gSECells.secfail, 1);
    EXPECT_NE(log.find(" Too many projections NG =    21"), std::string::npos) << log;
}

TEST_F(BerSEPass, ResidualAlarmStopsAndResumesAnchoring)
{
    ASSERT_NO_FATAL_FAILURE(Chain(3, {2}));
    st->F("SIGMAMESS", 1) = 0.1f;
    const SEStations stations = SEStations::Bind(cd);
    struct Step {
        float residual;
        const char* message;
        int32_t anchor;
    };
    const Step steps[] = {{0.3f, nullptr, 1},
                          {0.6f, "3/69/1 Druck-Residuum = 0.60 > 0.50 Bar, kommend", 0},
                          {0.7f, nullptr, 0},
                          {0.4f, "3/69/1 Druck-Residuum = 0.40 < 0.50 Bar, gehend", 1}};
    for (const Step& step : steps) {
        LogCapture::Entries().clear();
        st->F("RESIDUAL", 1) = step.residual;
        ResidualAlarms(s, gCalcArrTable, cd, stations, 0.02);
        if (step.message)
            EXPECT_EQ(LogCount(step.message), 1u) << step.residual;
        else
            EXPECT_EQ(LogCount("Druck-Residuum"), 0u) << step.residual;
        EXPECT_EQ(*gCalcArrTable.ktomes.At(1), step.anchor) << step.residual;
        EXPECT_EQ((st->L("ZLXSTATUS", 1) & kSEResidual) != 0, step.anchor == 0) << step.residual;
    }
}

TEST_F(BerSEPass, FailedFactorisationNamesItsVariableByBlocks)
{
    ASSERT_NO_FATAL_FAILURE(Chain(3, {1}));
    System sys;
    sys.lay.Set(3, 10, 0, 2, 6, 0);
    sys.refNode = {0, 1, 2};
    sys.refStation = {0, 7, 8};
    std::vector<int32_t> est(11);
    for (int32_t v = 0; v <= 10; ++v)
        est[v] = v;
    SEState st2;
    st2.estNode = est.data();
    struct Case {
        int32_t k, code;
        const char* message;
    };
    const Case cases[] = {
        {5, 16, "1/1/2 Fehler bei Knotenpunkt"},          // second node
        {2, 16, "1/1/2 Fehler bei Knotenpunkt"},          // second reference, at node 2
        {3, 19, "1/69/3 Fehler bei Druckmesspunkt"},      // fewer references than rows
        {3 + 10 + 4, 17, "1/0/0 Fehler bei Strecke 4"},   // first link block
        {3 + 10 + 6 + 1, 16, "1/1/1 Fehler bei Knotenpunkt"},
        {3 + 10 + 6 + 10 + 6, 17, "1/0/0 Fehler bei Strecke 6"},
        {3 + 10 + 6 + 10 + 6 + 2, 15, "1/0/0 Fehler in Teilnetz 2"},
        {3 + 10 + 6 + 10 + 6 + 2 + 1, 18, "1/0/0 Betroffene Fehlervariable 1"},
    };
    for (const Case& c : cases) {
        LogCapture::Entries().clear();
        EXPECT_EQ(ClassifyFailure(sys, st2, c.k), c.code) << c.k;
        EXPECT_EQ(LogCount(c.message), 1u) << c.k;
    }
    const std::string log = Log();
    EXPECT_NE(log.find(" ANZAHL DRUCKMESSUNGEN=2  KLEINER ALS ANZAHL MESSGLEICHUNGEN=3 \n"), std::string::npos)
        << log;
}

TEST_F(BerSEPass, ZeroPivotIsNamedByItsRow)
{
    // Node 3 hangs on pipe 2 only, whose equation has no flow term: its
    // pressure and the flow of pipe 2 cannot be told apart from the rest.
    ASSERT_NO_FATAL_FAILURE(Chain(3, {1}));
    deriv[2] = 0.0;
    qe = {0, 0, 0, 0};
    const int32_t code = Estimate();
    const std::string log = Log();
    EXPECT_EQ(gSECells.secfail, 1);
    EXPECT_EQ(LogCount("Teilnetz: 1: Fehler Messwerte/Topologie"), 1u);
    // The pivot of row 4 (node 3's balance) is zero: that row is named,
    // not the last variable of the system (11, read as link 2).
    ASSERT_NE(log.find("Pivot 0 in Zeile        4"), std::string::npos) << log;
    EXPECT_EQ(code, 16);
    EXPECT_EQ(LogCount("1/1/3 Fehler bei Knotenpunkt"), 1u) << log;
    EXPECT_EQ(LogCount("Fehler bei Strecke"), 0u) << log;
    EXPECT_NE(log.find(" Offending node no.:    3"), std::string::npos) << log;
}

TEST_F(BerSEPass, ScatterListsMarksAndLeavesLinksWithoutFlowMeasurements)
{
    ASSERT_NO_FATAL_FAILURE(Chain(4, {1, 4}));
    net->kni[1] |= 0x1;
    net->kni[3] |= 0x2;
    gBerCom.qbaltol = 1e6;
    gBerCom.iprint = 3;
    ASSERT_EQ(Estimate(), 0);
    int32_t code = -1;
    EstimateResultScatter(code, s, state, gCalcArrTable, cd, g);
    EXPECT_EQ(code, 0);
    for (int32_t v = 1; v <= 4; ++v) {
        EXPECT_GT(sigmaP[v - 1], 0.0) << v;
        EXPECT_TRUE(std::isfinite(sigmaP[v - 1])) << v;
    }
    for (int32_t l = 1; l <= 3; ++l)
        EXPECT_DOUBLE_EQ(sigmaFlow[l - 1], -7.0) << "no flow scatter without flow measurements";
    const std::string log = Log();
    EXPECT_NE(log.find("    K        PK            SP           QE"), std::string::npos) << log;
    EXPECT_EQ(log.find("    L         Q          SQ"), std::string::npos) << log;
    // Node 1 is an offline preset, node 3 has an estimated consumption.
    EXPECT_NE(log.find(" !  "), std::string::npos) << log;
    EXPECT_NE(log.find("?\n"), std::string::npos) << log;
    EXPECT_EQ(CountIn(log, "?\n"), 1u) << log;
}

TEST_F(BerSEPass, CancelledScatterKeepsTheColumnsOfNodesNotDone)
{
    ASSERT_NO_FATAL_FAILURE(Chain(4, {1, 4}));
    net->kni[1] |= 0x2; // the feed's inflow is free
    gBerCom.qbaltol = 1e6;
    ASSERT_EQ(Estimate(), 0);
    static int calls = 0;
    calls = 0;
    SetKernelStatusHook([](CalcStatusParams& p) {
        ++calls;
        p.cancel = calls >= 2 ? 1 : 0;
    });
    int32_t code = -1;
    EstimateResultScatter(code, s, state, gCalcArrTable, cd, g);
    SetKernelStatusHook(nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_GT(sigmaP[0], 0.0);
    for (int32_t v = 2; v <= 4; ++v)
        EXPECT_DOUBLE_EQ(sigmaP[v - 1], -7.0) << v;
}

} // namespace
} // namespace zlxtest
