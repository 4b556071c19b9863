// The hydraulic kernel's calls of the state estimation.
#include "calc/CCALC/BerkerSE.h"

#include "calc/CCALC/BerSE.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/BerTopo.h"
#include "calc/CCALC/CalcData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <algorithm>
#include <vector>

namespace berker_detail {

namespace {

SESubnet Subnet(KernelRun& r, int32_t k)
{
    SESubnet s;
    s.subnet = k;
    s.nodeCount = r.sa.netNodes[k];
    s.nodes = r.a.nodes;
    s.links = r.a.links;
    s.lmax = r.sa.inc.slots;
    s.pipes = gBerCom.llei;
    s.first = r.sa.netHead[k];
    s.nodeNext = r.sa.nodeNext;
    s.firstEnd = r.sa.inc.head;
    s.nextEnd = r.sa.inc.next;
    s.kni = r.a.kni;
    s.sni = r.a.sni;
    s.knoa = r.a.knoa;
    s.knob = r.a.knob;
    return s;
}

// The estimation numbers of the sub-network's nodes: the supply-side
// numbering when the kernel keeps one, else the walking order.
int32_t NumberNodes(KernelRun& r, int32_t k, std::vector<int32_t>& est)
{
    est.assign(static_cast<size_t>(r.a.nodes) + 1, 0);
    int32_t n = 0;
    for (int32_t v = r.sa.netHead[k]; v != 0; v = r.sa.nodeNext[v])
        est[v] = gBerCom.seNodeNumbering ? *gCalcArrTable.klink2.At(v - 1) : ++n;
    return gBerCom.seNodeNumbering ? gBerCom.seSupplyNodes : n;
}

// What the estimation of a sub-network needs of each regulator (the lreg
// links behind the pumps): its indicator is 1 when the regulator regulates
// (open, state Normal) and its outlet lies in another sub-network than its
// inlet, so that the flow it delivers there is drawn from the inlet node;
// its sub-network is that of its inlet. Check valves behind the regulators
// deliver nothing of their own and keep 0.
struct SERegulators {
    std::vector<int16_t> indicator, subnet;
};

void RegulatorStates(KernelRun& r, SERegulators& regs)
{
    const SolverCommon& c = gBerCom;
    const int32_t count = c.regCount;
    regs.indicator.assign(static_cast<size_t>(std::max(count, 0)) + 1, 0);
    regs.subnet.assign(regs.indicator.size(), 0);
    for (int32_t k = 1; k <= count; ++k) {
        const int32_t j = c.lpumEnd + k;
        if (j > r.a.links)
            break;
        const int32_t na = r.a.knoa[j], nb = r.a.knob[j];
        const int16_t netA = r.a.iknum && na >= 1 ? r.a.iknum[na] : 0;
        const int16_t netB = r.a.iknum && nb >= 1 ? r.a.iknum[nb] : 0;
        regs.subnet[k] = netA;
        const int16_t f = r.a.sni[j];
        const bool regulating = !(f & kLinkOff) && (f & (kLinkStateA | kLinkStateB)) == kLinkStateA;
        regs.indicator[k] = j <= c.regEnd && regulating && netA != netB ? 1 : 0;
    }
}

SEState State(KernelRun& r, const std::vector<int32_t>& est, int32_t n, const SERegulators& regs)
{
    const SolverCommon& c = gBerCom;
    SEState st;
    st.estNode = est.data();
    st.n = n;
    st.L = c.seSubnetLinks;
    st.qe = r.a.nodeExtFlow;
    st.press = r.a.nodePress;
    st.flow = r.a.linkFlow;
    st.balance = r.a.balance;
    st.deriv = r.deriv;
    st.cap = r.cap;
    st.rh = r.a.rh;
    st.rol = r.a.rol;
    st.dr = r.a.dr;
    st.gh = r.a.gh;
    st.storage = r.storage0;
    st.realGas = r.kfak;
    st.temp = r.a.t;
    st.nrgroup = c.nrgroup;
    st.timeStep = c.timeStepRun != 0;
    st.gasLine = c.timeDepGas && c.medium == 'G';
    st.stepSecs = r.a.prefs ? r.a.prefs->qelaDeltaSecs : 0;
    st.regIndicator = regs.indicator.data();
    st.regSubnet = regs.subnet.data();
    st.regFirst = c.lpumEnd + 1;
    st.regCount = static_cast<int32_t>(regs.indicator.size()) - 1;
    return st;
}

// The first links of the heat generators (type 50) and heat exchangers
// (type 31) in the solver's link numbering, from the manager's cells: the
// first link with the feed flag, and that link plus the number of heat
// generators. Without heat generators the heat exchangers (with the
// condensate removers behind them) fill the end of the pipe group.
void LinkRanges(SECells& e, const CCalcData& cd)
{
    const SolverCommon& c = gBerCom;
    if (c.heatGenFirst > 0) {
        e.firstHeatGenLink = c.heatGenFirst;
        e.firstHeatExLink = c.heatGenEnd;
    } else {
        e.firstHeatGenLink = cd.sourceOffset + 1;
        e.firstHeatExLink = c.llei - cd.objcnt[kSEClientHeatEx] + 1;
    }
}

void Abort()
{
    for (int unit : {gBerCom.nutxt, gBerCom.nulog})
        TextLine(unit, " Abbruch Hydraulische Zustandsschaetzung \n");
    BerLogMsg(1, "Abbruch Hydraulische Zustandsschaetzung");
}

} // namespace

bool SEStart(KernelRun& r)
{
    const SolverCommon& c = gBerCom;
    if (!r.a.prefs || !r.a.cd) {
        TraceMsg(0, "berker: the state estimation needs the network parameters and the work record\n");
        BerLogMsg(1, "Fehler: Zustandsschaetzung ohne Netzparameter");
        r.Fail(kBerkerFatal);
        return false;
    }
    GenFileParams& g = *r.a.prefs;
    SECells cells;
    cells.supplyOnly = c.supplyOnly;
    cells.pqEstimate = g.PQESTIMATE;
    cells.seCalcFlow = c.seCalcFlow;
    cells.serough = c.calibration != 0;
    LinkRanges(cells, *r.a.cd);
    gSECells = cells;
    int32_t code = 0;
    PrepareMeasurements(code, r.a.kni, r.a.links, r.a.nodes, gCalcArrTable, *r.a.cd, g, c.onlineData != 0);
    return true;
}

void SEAdjacency(KernelRun& r)
{
    for (int32_t v = 1; v <= r.a.nodes; ++v)
        r.sa.inc.head[v] = r.sa.inc.degree[v] = 0;
    berinzid(1, r.a.links, r.sa.inc, 9, 0);
}

int32_t SESubnetBalance(KernelRun& r, int32_t k, double& balanceSum)
{
    const SolverCommon& c = gBerCom;
    const SESubnet s = Subnet(r, k);
    CountMeasuredNodes(s, *r.a.cd, gCalcArrTable);
    if (!c.seOfflinePress && gSECells.npmess == 0) {
        int32_t last = 0;
        for (int32_t v = s.first; v != 0; v = s.nodeNext[v])
            if ((r.a.kni[v] & kNodeFixed) && !(r.a.kni[v] & kNodeOff))
                last = v;
        if (last != 0) {
            *gCalcArrTable.ktomes.At(last - 1) = -1;
            BerLogMsg(2, "Teilnetz %d(%ld): Offline-Druckvorgabe an Knoten %ld", int(k), long(s.nodeCount),
                      long(last));
        }
    }
    int32_t code = 0;
    BalanceSubnetFlows(code, s, gCalcArrTable, *r.a.cd, *r.a.prefs);
    balanceSum += gSECells.imbalance;
    return code;
}

void SEMeanBalance(KernelRun& r, double balanceSum, int32_t subnets)
{
    if (r.a.prefs && subnets > 0)
        r.a.prefs->BDFAKTOR = balanceSum / subnets;
}

int32_t RoughnessGroupMax(const KernelRun& r)
{
    const auto* zone = r.a.cd ? static_cast<const double*>(SEAutoColumn(*r.a.cd, "RAUZONE")) : nullptr;
    int32_t most = 0;
    for (int32_t j = 0; zone && j < r.a.links; ++j)
        most = std::max(most, static_cast<int32_t>(zone[j]));
    return most;
}

void CalibrationRoughness(KernelRun& r)
{
    CCalcArrTable& t = gCalcArrTable;
    const auto* zone = r.a.cd ? static_cast<const double*>(SEAutoColumn(*r.a.cd, "RAUZONE")) : nullptr;
    const int32_t groups = t.roughord.mData ? t.roughord.mCount : 0;
    if (!zone || !t.rkoff.mData || groups <= 0) {
        gBerCom.nrgroup = 0;
        return;
    }
    const int32_t l = std::min(r.a.links, t.rkoff.mCount);
    std::vector<float> groupOfLink(static_cast<size_t>(r.a.links) + 1, 0.0f);
    std::vector<double> sensitivity(groupOfLink.size(), 0.0);
    for (int32_t j = 1; j <= l; ++j) {
        groupOfLink[j] = static_cast<float>(zone[j - 1]);
        sensitivity[j] = *t.rkoff.At(j - 1);
    }
    std::vector<int32_t> count(static_cast<size_t>(groups) + 1), number(count.size());
    berrauhgruppen(r.subnet, r.sa, groupOfLink.data(), sensitivity.data(), groups, count.data(), number.data());
    for (int32_t g = 1; g <= groups; ++g)
        *t.roughord.At(g - 1) = number[g];
}

int32_t SEPressureStep(KernelRun& r)
{
    SECells& e = gSECells;
    e.seiter = r.iter;
    e.seitset = r.tempIterFlag ? r.tempIterStart : -1;
    const SESubnet s = Subnet(r, r.subnet);
    int32_t code = 0;
    if (r.iter == 1) {
        e.secfail = 0;
        SelectPressureReferences(code, s, gCalcArrTable, *r.a.cd);
    }
    if (code == 0) {
        std::vector<int32_t> est;
        const int32_t n = NumberNodes(r, r.subnet, est);
        SERegulators regs;
        RegulatorStates(r, regs);
        SEState st = State(r, est, n, regs);
        EstimateSubnetState(code, s, st, gCalcArrTable, *r.a.cd, *r.a.prefs);
    }
    if (code != 0) {
        gBerCom.errorFlag = 1;
        gBerCom.troubleFlag = 1;
        Abort();
    }
    return code;
}

int32_t SEAfterSubnet(KernelRun& r)
{
    const SolverCommon& c = gBerCom;
    GenFileParams& g = *r.a.prefs;
    int32_t code = 0;
    if (c.sigmaBer && gSECells.secfail == 0) {
        const SESubnet s = Subnet(r, r.subnet);
        std::vector<int32_t> est;
        const int32_t n = NumberNodes(r, r.subnet, est);
        SERegulators regs;
        RegulatorStates(r, regs);
        SEState st = State(r, est, n, regs);
        EstimateResultScatter(code, s, st, gCalcArrTable, *r.a.cd, g);
    }
    if (c.tolp < g.MAXRESPFAK)
        BerLogMsg(4, "Teilnetz %d(%ld): Mittl./Max. Druckfehler %.3f/%.3f Bar", int(r.subnet),
                  long(r.sa.netNodes[r.subnet]), gSECells.resmean, gSECells.resmax);
    return code;
}

} // namespace berker_detail
