// The weighted system of the state estimation, its bounded passes, the
// written-back state and the scatter; the unbounded estimate and its
// scatter checked against numpy on the same network.
#include "calc/CCALC/BerSE.h"
#include "calc/CCALC/BerSEDetail.h"
#include "calc/CCALC/BerSteam.h"
#include "tests/ccalc/SEFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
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

// Five nodes; pipes 1 (1-2), 2 (2-3), 3 (3-4), 4 (4-5) and 5 (2-4).
class BerSECoreTest : public SEFixture {
protected:
    void SetUp() override
    {
        SEFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Arrays(net.N, net.L));
        for (int32_t l = 1; l <= net.L; ++l)
            *gCalcArrTable.linelink.At(l - 1) = l;
        state.estNode = net.estNode.data();
        state.n = net.N;
        state.L = net.L;
        state.qe = qe.data();
        state.press = press.data();
        state.flow = flow.data();
        state.balance = balance.data();
        state.deriv = deriv.data();
        state.cap = cap.data();
        state.gh = gh.data();
        bindings = st.Bind(cd);
        cd.acfld[bindings].mName = "SIGMAP";
        cd.acfld[bindings].mArr = sigmaP.data();
        cd.acfld[bindings + 1].mName = "SIGMAFLOW";
        cd.acfld[bindings + 1].mArr = nodeSigmaFlow.data();
        cd.acfld[bindings + 2].mName = "SIGMAFLOW";
        cd.acfld[bindings + 2].mArr = sigmaFlow.data();
        cd.objcnt[2] = net.L;
        gSECells.nmess = st.count;
        gSECells.seiter = 1;
    }

    // A pressure station on node v.
    void Pressure(int32_t i, int32_t v, float u, float sigma)
    {
        st.Station(i, 'P', 1, v, u);
        st.F("USEDVALUE", i) = u;
        st.F("SIGMAMESS", i) = sigma;
        *gCalcArrTable.ktomes.At(v - 1) = i;
    }
    void Flow(int32_t i, int32_t link, float u, float sigma)
    {
        st.Station(i, 'F', 2, link, u);
        st.F("USEDVALUE", i) = u;
        st.F("SIGMAMESS", i) = sigma;
        *gCalcArrTable.ltomes.At(link - 1) = i;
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

    SENet net{5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {2, 4}}};
    SESubnet s = net.Subnet(5);
    StationTable st{4};
    int bindings = 0;
    std::vector<double> qe{0, 10, 0, -3, -5, -2};
    std::vector<double> press{0, 4, 4, 4, 4, 4};
    std::vector<double> flow{0, 1, 1, 1, 1, 1};
    std::vector<double> balance = std::vector<double>(6, 0.0);
    std::vector<double> deriv{0, 0.02, 0.03, 0.025, 0.04, 0.05};
    std::vector<double> cap{0, -0.1, -0.05, -0.08, -0.02, -0.12};
    std::vector<float> gh = std::vector<float>(6, 0.0f);
    std::vector<double> sigmaP = std::vector<double>(5, -7.0);
    std::vector<double> nodeSigmaFlow = std::vector<double>(5, -7.0);
    std::vector<double> sigmaFlow = std::vector<double>(5, -7.0);
    SEState state;
};

bool HasTriplet(const System& sys, int32_t r, int32_t c, double v, double tol = 1e-12)
{
    for (size_t e = 0; e < sys.val.size(); ++e)
        if (sys.row[e] == r && sys.col[e] == c && std::fabs(sys.val[e] - v) <= tol)
            return true;
    return false;
}

TEST_F(BerSECoreTest, FiveNodeSystemHoldsTheWeightsOfItsOneReference)
{
    Pressure(1, 3, 3.0f, 0.05f);
    gSECells.ponline = 1;
    gSECells.npmess = 1;
    System sys;
    sys.lay = CurrentLayout(state);
    sys.w = MakeWeights(g, state.n);
    EXPECT_DOUBLE_EQ(sys.w.fq, 5.0);
    EXPECT_NEAR(sys.w.phi, 0.5235, 1e-4);
    EXPECT_NEAR(sys.w.seregul, 0.6696, 1e-4);
    ASSERT_EQ(Assemble(sys, s, state, gCalcArrTable, cd, SEStations::Bind(cd)), 0);
    const Layout& L = sys.lay;
    EXPECT_EQ(L.d0, 1 + 5 + 5 + 5 + 5);
    EXPECT_TRUE(HasTriplet(sys, 1, 1, sys.w.seregul));
    EXPECT_TRUE(HasTriplet(sys, 1, L.xP + 3, 20.0, 1e-5));
    EXPECT_TRUE(HasTriplet(sys, L.xP + 3, 1, 20.0, 1e-5));
    // Pipe 5 (2 -> 4): its derivative and the two pressures; node 2 sees it
    // leave, node 4 arrive.
    EXPECT_TRUE(HasTriplet(sys, L.rL + 5, L.xQ + 5, 0.05));
    EXPECT_TRUE(HasTriplet(sys, L.rL + 5, L.xP + 2, -1.0));
    EXPECT_TRUE(HasTriplet(sys, L.rL + 5, L.xP + 4, 1.0));
    EXPECT_TRUE(HasTriplet(sys, L.rN + 2, L.xQ + 5, -1.0));
    EXPECT_TRUE(HasTriplet(sys, L.rN + 4, L.xQ + 5, 1.0));
    // No node with estimated consumption: no free diagonal on balance rows.
    for (int32_t j = 1; j <= 5; ++j)
        EXPECT_FALSE(HasTriplet(sys, L.rN + j, L.rN + j, sys.w.seregul));
    EXPECT_DOUBLE_EQ(balance[1], 10.0);
}

TEST_F(BerSECoreTest, EstimatedConsumptionGetsRegularisationOrInflowUnknown)
{
    Pressure(1, 3, 3.0f, 0.05f);
    gSECells.ponline = 1;
    gSECells.npmess = 1;
    net.kni[4] = 0x2;
    for (const int32_t calcFlow : {0, 1}) {
        gSECells.seCalcFlow = calcFlow;
        gSECells.nqest = 1;
        System sys;
        sys.lay = CurrentLayout(state);
        sys.w = MakeWeights(g, state.n);
        ASSERT_EQ(Assemble(sys, s, state, gCalcArrTable, cd, SEStations::Bind(cd)), 0);
        const Layout& L = sys.lay;
        EXPECT_EQ(HasTriplet(sys, L.rN + 4, L.rN + 4, sys.w.seregul), calcFlow == 0);
        EXPECT_EQ(HasTriplet(sys, L.rN + 4, L.xC + 1, 1.0), calcFlow == 1);
        EXPECT_DOUBLE_EQ(balance[4], 0.0) << "an estimated consumption starts from nothing";
    }
}

TEST_F(BerSECoreTest, DensityFactorAboveTwoIsLoggedAndCapped)
{
    // A consumer link with a flow meter of the kind 'W'.
    net.sni[3] = 0x4;
    Flow(1, 3, 10.0f, 0.5f);
    st.C("METERTYP", 1) = 'W';
    st.F("RHOREF", 1) = 1.0f;
    *gCalcArrTable.rhok.At(2) = 3.4; // node 3, where the link is visited
    g.DENSCORR = 1;
    gSECells.seiter = 3;
    gSECells.ponline = 0;
    System sys;
    sys.lay = CurrentLayout(state);
    sys.w = MakeWeights(g, state.n);
    const SEStations stations = SEStations::Bind(cd);
    ASSERT_EQ(Assemble(sys, s, state, gCalcArrTable, cd, stations), 0);
    RightHandSide(sys, s, state, gCalcArrTable, cd, stations, g);
    EXPECT_EQ(LogCount("2/69/1 Dichtekorrekturfaktor = 3"), 1u);
    EXPECT_NEAR(*gCalcArrTable.b.At(sys.lay.rL + 3 - 1), 20.0 * 2.0, 1e-9);
    EXPECT_DOUBLE_EQ(flow[3], 20.0);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 1), 10.0f) << "the meter value is not corrected twice";
}

// The network description for the numpy check: the same estimation as a
// constrained weighted least-squares problem, solved through its own KKT
// system; the scatter from the diagonal of that system's inverse.
constexpr const char* kOracle = R"(
import json, sys
import numpy as np
d = json.loads(sys.argv[1])
n, L, reg = d['n'], d['L'], d['seregul']
nx = n + L
soft, hard = [], []
def row():
    return np.zeros(nx)
for j, w, u in d['refs']:
    r = row(); r[j - 1] = w; soft.append((r, w * u))
for j in range(1, n + 1):
    r = row()
    for l, a, b in d['links']:
        if a == j: r[n + l - 1] -= 1
        if b == j: r[n + l - 1] += 1
    inflow = 0.0 if j in d['est'] else d['qe'][j - 1]
    # Estimated consumptions, and with measured flows every fed or drawn
    # node, balance softly.
    if j in d['est'] or (d['pq'] and inflow != 0):
        soft.append((r, -inflow))
    else:
        hard.append((r, -inflow))
for l, w, v in d['fmeas']:
    r = row(); r[n + l - 1] = w; soft.append((r, w * v))
for l, a, b in d['links']:
    r = row(); r[n + l - 1] = d['S'][l - 1]; r[a - 1] -= 1; r[b - 1] += 1; hard.append((r, -d['cap'][l - 1]))
A = np.array([s[0] for s in soft]); c = np.array([s[1] for s in soft])
E = np.array([h[0] for h in hard]); f = np.array([h[1] for h in hard])
K = np.block([[A.T @ A / reg, E.T], [E, np.zeros((len(E), len(E)))]])
rhs = np.concatenate([A.T @ c / reg, f])
x = np.linalg.solve(K, rhs)
Ki = np.linalg.inv(K)
print(*["%.17g" % v for v in x[:nx]])
print(*["%.17g" % v for v in np.sqrt(np.clip(np.diag(Ki)[:nx] / reg, 0, None))])
)";

TEST_F(BerSECoreTest, UnboundedEstimateAndScatterMatchNumpy)
{
    ZLX_REQUIRE_ORACLE(kPython);
    Pressure(1, 1, 3.0f, 0.05f);
    Pressure(2, 5, 2.6f, 0.1f);
    Flow(3, 2, 6.0f, 0.2f);
    net.kni[4] = 0x2;
    gSECells.pqEstimate = 1;
    g.PQESTIMATE = 1;
    gBerCom.qbaltol = 1e6; // the first pass is accepted: no bound
    const double h = AtmPressAtHeight(0.0f);
    ASSERT_EQ(Estimate(), 0);
    EXPECT_EQ(gSECells.nqmess, 1);
    const double reg = gSECells.seregul;
    int32_t code = -1;
    EstimateResultScatter(code, s, state, gCalcArrTable, cd, g);
    ASSERT_EQ(code, 0);

    std::ostringstream d;
    d << std::setprecision(17) << "{\"n\":5,\"L\":5,\"seregul\":" << reg << ",\"refs\":[[1," << 1.0 / double(0.05f)
      << "," << double(3.0f) + h << "],[5," << 1.0 / double(0.1f) << "," << double(2.6f) + h
      << "]],\"est\":[4],\"pq\":1,\"qe\":[10,0,-3,-5,-2],\"fmeas\":[[2," << 1.0 / double(0.2f)
      << ",6.0]],\"links\":[[1,1,2],[2,2,3],[3,3,4],[4,4,5],[5,2,4]],\"S\":[0.02,0.03,0.025,0.04,0.05],"
      << "\"cap\":[-0.1,-0.05,-0.08,-0.02,-0.12]}";
    std::string out;
    ASSERT_EQ(RunCapture({kPython, "-c", kOracle, d.str()}, out), 0) << "python3-numpy did not run; run scripts/setup";
    std::istringstream in(out);
    std::vector<double> v;
    for (double x; in >> x;)
        v.push_back(x);
    ASSERT_EQ(v.size(), 20u) << out;
    for (int32_t j = 1; j <= 5; ++j) {
        EXPECT_NEAR(press[j], v[j - 1], 1e-8 * std::fabs(v[j - 1])) << "node " << j;
        EXPECT_NEAR(sigmaP[j - 1], v[10 + j - 1], 1e-8 * v[10 + j - 1]) << "node " << j;
    }
    for (int32_t l = 1; l <= 5; ++l) {
        EXPECT_NEAR(flow[l], v[5 + l - 1], 1e-8 * std::max(1.0, std::fabs(v[5 + l - 1]))) << "link " << l;
        // Flows that the hard balances fix have no scatter; rounding leaves
        // a few 1e-9 on either side.
        EXPECT_NEAR(sigmaFlow[l - 1], v[15 + l - 1], std::max(1e-8 * v[15 + l - 1], 1e-7)) << "link " << l;
    }
    EXPECT_DOUBLE_EQ(nodeSigmaFlow[0], -7.0) << "the node column of the same name is not the pipes'";
    // The stations carry estimate and residual.
    EXPECT_NEAR(st.F("ESTIMATE", 1), press[1] - h, 1e-5);
    EXPECT_NEAR(st.F("RESIDUAL", 1), st.F("ESTIMATE", 1) - 3.0f, 1e-5);
    EXPECT_NEAR(st.F("ESTIMATE", 3), flow[2], 1e-5);
    EXPECT_DOUBLE_EQ(qe[4], 0.0);
    EXPECT_GT(g.SP, 0.0);
}

TEST_F(BerSECoreTest, NegativeVarianceGivesZeroScatterWithALogLine)
{
    EXPECT_DOUBLE_EQ(ScatterDeviation(4.0, "Knoten", 3), 2.0);
    EXPECT_EQ(LogCount("negative Varianz"), 0u);
    EXPECT_DOUBLE_EQ(ScatterDeviation(-1e-12, "Knoten", 3), 0.0);
    EXPECT_EQ(LogCount("2/0/0 Streuung Knoten 3: negative Varianz -1e-12, 0 gesetzt"), 1u);
}

} // namespace
} // namespace zlxtest
