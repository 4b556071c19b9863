// The passes of the state estimation: acceptance, the consumption bounds,
// the pass limit, residual alarms, the naming of a failed factorisation
// and the listing and cancel of the scatter; the accepted bounded estimate
// checked against scipy's box-constrained least squares.
#include "calc/CCALC/BerSE.h"
#include "calc/CCALC/BerSEDetail.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/Berker.h"
#include "tests/ccalc/SEFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <memory>
#include <sstream>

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

// The accepted pass of a bounded estimation as a box-constrained least
// squares for scipy: pressures, flows and the inflows of the bound nodes
// are the unknowns, each bound node's inflow kept on the side of its bound
// (<= 0 for -1, >= 0 for +1); the pressure references and the balances of
// the estimated nodes left free are the weighted rows, the link equations
// and the other balances rows of a large weight.
constexpr const char* kBoundedOracle = R"(
import json, sys
import numpy as np
from scipy.optimize import lsq_linear
d = json.loads(sys.argv[1])
n, links, W = d['n'], d['links'], 1e6
L, bound = len(links), d['bound']
nx = n + L + len(bound)
rows, rhs = [], []
def add(r, v, w):
    rows.append(w * r); rhs.append(w * v)
for j, w, u in d['refs']:
    r = np.zeros(nx); r[j - 1] = w; add(r, w * u, 1.0)
inflow = {j: n + L + i for i, (j, s) in enumerate(bound)}
for j in range(1, n + 1):
    r = np.zeros(nx)
    for l, (a, b) in enumerate(links):
        if a == j: r[n + l] -= 1
        if b == j: r[n + l] += 1
    if j in inflow:
        r[inflow[j]] = 1; add(r, 0.0, W)
    elif j in d['est']:
        add(r, 0.0, 1.0)
    else:
        add(r, -d['qe'][j - 1], W)
for l, (a, b) in enumerate(links):
    r = np.zeros(nx); r[n + l] = d['S'][l]; r[a - 1] -= 1; r[b - 1] += 1; add(r, -d['cap'][l], W)
lb, ub = np.full(nx, -np.inf), np.full(nx, np.inf)
for i, (j, s) in enumerate(bound):
    if s > 0: lb[n + L + i] = 0.0
    else: ub[n + L + i] = 0.0
res = lsq_linear(np.array(rows), np.array(rhs), bounds=(lb, ub), method='bvls', tol=1e-15)
print(res.status, *["%.17g" % v for v in res.x])
)";

TEST_F(BerSEPass, BoundedEstimateMatchesScipyBoxConstrainedLeastSquares)
{
    ZLX_REQUIRE_ORACLE(kPython);
    // Three references and three nodes with estimated consumption: two
    // passes bind nodes 2 (at -1) and 4 (at +1), after which node 5's
    // balance is within the flow tolerance. Fewer bounds than references
    // leave a true least-squares fit (SP > 0).
    ASSERT_NO_FATAL_FAILURE(Chain(6, {1, 3, 6}));
    for (const int32_t v : {2, 4, 5})
        net->kni[v] = 0x2;
    gBerCom.qbaltol = 1.0;
    gBerCom.iprint = 6;
    const int32_t code = Estimate();
    const std::string log = Log();
    ASSERT_EQ(code, 0) << log;
    ASSERT_EQ(CountIn(log, "PROJECTION NO."), 3u) << log;
    ASSERT_NE(log.find(" ADDING; JMAX,A1,A2,RMAX:     5  -0.1000E+01"), std::string::npos) << log;
    ASSERT_NE(log.find(" ADDING; JMAX,A1,A2,RMAX:     7   0.1000E+01"), std::string::npos) << log;
    EXPECT_EQ(gSECells.boundRows, 2);
    EXPECT_GT(g.SP, 0.01);
    EXPECT_DOUBLE_EQ(qe[5], 0.0) << "a free estimated node gets no inflow";

    const double h = AtmPressAtHeight(0.0f);
    std::ostringstream d;
    d << std::setprecision(17) << "{\"n\":6,\"refs\":[";
    for (int32_t i = 1; i <= 3; ++i) {
        const int32_t v = st->L("CLIENTNO", i);
        d << (i > 1 ? "," : "") << "[" << v << "," << 1.0 / double(st->F("SIGMAMESS", i)) << ","
          << double(st->F("USEDVALUE", i)) + h << "]";
    }
    d << "],\"est\":[2,4,5],\"bound\":[[2,-1],[4,1]],\"qe\":[5,-1,-1,-1,-1,-1],"
      << "\"links\":[[1,2],[2,3],[3,4],[4,5],[5,6]],\"S\":[0.05,0.05,0.05,0.05,0.05],"
      << "\"cap\":[-0.02,-0.02,-0.02,-0.02,-0.02]}";
    std::string out;
    ASSERT_EQ(RunCapture({kPython, "-c", kBoundedOracle, d.str()}, out), 0)
        << "python3-scipy did not run; run scripts/setup\n" << out;
    std::istringstream in(out);
    int status = -1;
    in >> status;
    std::vector<double> x;
    for (double v; in >> v;)
        x.push_back(v);
    ASSERT_GT(status, 0) << out;
    ASSERT_EQ(x.size(), 13u) << out;
    for (int32_t v = 1; v <= 6; ++v)
        EXPECT_NEAR(press[v], x[v - 1], 1e-8) << "node " << v;
    for (int32_t l = 1; l <= 5; ++l)
        EXPECT_NEAR(flow[l], x[6 + l - 1], 1e-8) << "link " << l;
    EXPECT_NEAR(qe[2], x[11], 1e-8);
    EXPECT_NEAR(qe[4], x[12], 1e-8);
    EXPECT_LT(qe[2], 0.0);
    EXPECT_GT(qe[4], 0.0);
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
        p.Cancel = calls >= 2 ? 1 : 0;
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
