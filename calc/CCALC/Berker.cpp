// The hydraulic kernel's main loop: set-up, formation of the sub-networks,
// the pressure iteration of each sub-network, the final passes and the
// release of the work arrays.
#include "calc/CCALC/Berker.h"

#include "calc/CCALC/BerDyQua.h"
#include "calc/CCALC/BerKnot.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/BerkerSE.h"
#include "calc/CCALC/BerStr.h"
#include "calc/CCALC/BerkerRun.h"
#include "calc/CCALC/BerkerSetup.h"
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/F77Units.h"
#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

using namespace berker_detail;

namespace {

KernelStatusFn gStatusHook = nullptr;
KernelStatusLogFn gStatusLogHook = nullptr;
bool gFirstCall = true;

constexpr int16_t kMaskOther = 9;
// Bits 0, 2, 3, 9 and 11: links not counted at their nodes, and left out
// of the adjacency of heat media.
constexpr int16_t kMaskCounted = 0xa0d;
// Bits 0, 5 and 10: the adjacency of heat media with the estimation.
constexpr int16_t kMaskHeatMain = 1057;
constexpr double kNegativePressure = 0.1;

} // namespace

void SetKernelStatusHook(KernelStatusFn fn)
{
    gStatusHook = fn;
}

void SetKernelStatusLogHook(KernelStatusLogFn fn)
{
    gStatusLogHook = fn;
}

void KernelShowStatus(CalcStatusParams& params)
{
    if (gStatusHook)
        gStatusHook(params);
}

void ResetBerkerState()
{
    gFirstCall = true;
}

namespace berker_detail {

void TextLine(int unit, const char* text)
{
    if (std::FILE* f = f_unitfile(unit))
        std::fputs(text, f);
}

void StatusLine(int32_t kind, int level, const char* text)
{
    if (gStatusLogHook)
        gStatusLogHook(kind, level, text);
    else
        TraceMsg(0, "status %#x/%d: %s\n", static_cast<unsigned>(kind), level, text);
}

bool KernelRun::Thermal() const
{
    const char md = gBerCom.medium;
    return md == 'F' || md == 'D' || md == 'C';
}

int32_t KernelRun::Limit() const
{
    return gBerCom.switchLimit < 1 ? 50 : gBerCom.switchLimit;
}

void KernelRun::Fail(int32_t code)
{
    a.code = code;
    gBerCom.errorFlag = 1;
    gBerCom.troubleFlag = 1;
}

// An element count of the work arrays, or -1 (refused by the allocator)
// when it passes what one block can hold.
static int32_t BlockCount(int64_t n)
{
    return n >= 0 && n <= (int64_t{1} << 28) ? static_cast<int32_t>(n) : -1;
}

// The caller's result array of n elements, cleared, or a block of the
// kernel's own when the caller hands none.
float* KernelRun::Result(float* handed, int32_t n, int32_t site)
{
    if (!handed)
        return work.Alloc<float>(n, site);
    std::fill(handed + 1, handed + 1 + n, 0.0f);
    return handed;
}

bool KernelRun::Allocate()
{
    const SolverCommon& c = gBerCom;
    // The slot store starts with the links alone: the factorisation needs
    // no free slots; WidenForElimination adds them for the list elimination.
    const int32_t nn = a.nodes, l = a.links, s = l;
    const int32_t netCount = BlockCount(int64_t{std::max(c.netm, 1)} + 1);
    const int32_t r = std::max(c.regCount, 0);
    bool ok = (sa.inc.head = work.Alloc<int32_t>(nn, 3001)) && (sa.inc.degree = work.Alloc<int32_t>(nn, 3002))
              && (sa.inc.next = work.Alloc<int32_t>(2 * s, 3003)) && (sa.nodeNext = work.Alloc<int32_t>(nn, 3004))
              && (sa.nodePrev = work.Alloc<int32_t>(nn, 3005)) && (sa.netNodes = work.Alloc<int32_t>(netCount, 3006))
              && (sa.netLinks = work.Alloc<int32_t>(netCount, 3007)) && (sa.netHead = work.Alloc<int32_t>(netCount, 3008))
              && (sa.netTail = work.Alloc<int32_t>(netCount, 3009)) && (sa.netOrder = work.Alloc<int32_t>(netCount, 3010))
              && (sa.regIn = work.Alloc<int16_t>(r, 3011)) && (sa.regOut = work.Alloc<int16_t>(r, 3012))
              && (linkValue = work.Alloc<double>(l, 3013)) && (m.g = work.Alloc<double>(s, 3014))
              && (m.knoa = work.Alloc<int32_t>(s, 3015)) && (m.knob = work.Alloc<int32_t>(s, 3016))
              && (m.next = work.Alloc<int32_t>(2 * s, 3017)) && (m.head = work.Alloc<int32_t>(nn, 3018))
              && (m.degree = work.Alloc<int32_t>(nn, 3019)) && (m.pos = work.Alloc<int32_t>(nn, 3020))
              && (m.atPos = work.Alloc<int32_t>(nn, 3021)) && (m.pivot = work.Alloc<double>(nn, 3022))
              && (x = work.Alloc<double>(nn, 3023)) && (deriv = work.Alloc<double>(l, 3024))
              && (cond = work.Alloc<double>(l, 3025)) && (cap = work.Alloc<double>(l, 3026))
              && (res = work.Alloc<double>(l, 3027)) && (ploss = Result(a.ploss, l, 3028))
              && (re = Result(a.re, l, 3029)) && (lambda = Result(a.lambda, l, 3030))
              && (vel = Result(a.vel, l, 3031)) && (rho = Result(a.rho, nn, 3032))
              && (kfak = work.Alloc<double>(nn, 3033)) && (storage0 = work.Alloc<double>(nn, 3034))
              && (a.sni2 || (ownSni2 = work.Alloc<int16_t>(l, 3035)))
              && (pumpSpeedZero = work.Alloc<int32_t>(std::max(c.lpumEnd - c.lvenEnd, 0), 3036));
    if (!ok)
        return false;
    sa.nodes = nn;
    sa.links = l;
    sa.inc = IncidenceArrays{s, a.sni, nullptr, m.knoa, m.knob, sa.inc.head, sa.inc.degree, sa.inc.next};
    sa.kni = a.kni;
    sa.sni = a.sni;
    sa.sni2 = a.sni2 ? a.sni2 : ownSni2;
    sa.nodeNet = a.iknum;
    sa.linkNet = a.isnum;
    sa.linkValue = linkValue;
    for (int32_t j = 1; j <= l; ++j) {
        m.knoa[j] = a.knoa[j];
        m.knob[j] = a.knob[j];
    }
    m.nodes = nn;
    m.links = l;
    m.slots = s;
    m.kni = a.kni;
    m.sni = a.sni;
    m.first = sa.netHead;
    m.nodeNext = sa.nodeNext;
    m.factor = &factor;
    return true;
}

// The free slots of the list elimination's fill-in (links x slots per
// link, as set for the run), added once, when the first sub-network takes
// the list elimination; false (text 15281) when they do not fit in memory.
bool KernelRun::WidenForElimination()
{
    const int32_t slots = std::max(gBerCom.slots, a.links);
    if (m.slots >= slots)
        return true;
    double* g = work.Alloc<double>(slots, 3014);
    int32_t* knoa = g ? work.Alloc<int32_t>(slots, 3015) : nullptr;
    int32_t* knob = knoa ? work.Alloc<int32_t>(slots, 3016) : nullptr;
    int32_t* next = knob ? work.Alloc<int32_t>(2 * slots, 3017) : nullptr;
    if (!next) {
        BerBoth(15281, "%ld %ld %ld \n", 0, 0, m.slots);
        return false;
    }
    WidenSlotStore(m, slots, g, knoa, knob, next);
    sa.inc.knoa = m.knoa;
    sa.inc.knob = m.knob;
    return true;
}

// D.1 to D.5: the sub-networks and their link counts.
Next KernelRun::FormSubnets()
{
    SolverCommon& c = gBerCom;
    if (Thermal()) {
        TextLine(c.nulog, "\n");
        TextLine(c.nulog, "######################################\n");
        BerBoth(15138, "\n");
        TextLine(c.nulog, "######################################\n");
    }
    int32_t status = 0;
    berteilnetz(status, sa);
    subnets = sa.netCount;
    if (status != 0 || subnets < 1) {
        BerBoth(15139, "\n");
        c.warnFlag = 1;
        Fail(a.code != 0 ? a.code : kBerkerFatal);
        return Next::Final;
    }
    c.steamMode = 0;
    if (c.imax == 0)
        return Next::Release;
    if (Thermal() && c.temp && c.medium == 'D') {
        c.steamMode = 1;
        for (int32_t v = 1; v <= a.nodes; ++v)
            if (a.kni[v] & kNodeMarked)
                a.kni[v] |= kNodeSteamSide;
    }
    // Heat media leave closing elements, condensate links and heat
    // generators out of the adjacency (with the estimation: closed
    // regulators and links at unsupplied nodes).
    int16_t adjacencyMask = kMaskOther;
    if (Thermal()) {
        adjacencyMask = c.stateEstimation ? kMaskHeatMain : kMaskCounted;
        for (int32_t v = 1; v <= a.nodes; ++v)
            sa.inc.head[v] = sa.inc.degree[v] = 0;
        berinzid(1, a.links, sa.inc, adjacencyMask, 0);
        if (c.iprint > 6) {
            berlistlinks(1, a.links, sa.inc);
            berlistnodes(1, a.nodes, sa.inc);
        }
    }
    for (int32_t k = 1; k <= subnets; ++k)
        sa.netLinks[k] = 0;
    for (int32_t j = 1; j <= a.links; ++j)
        if (!(a.sni[j] & adjacencyMask)) {
            const int32_t k = a.iknum[a.knoa[j]];
            if (k >= 1 && k <= subnets)
                ++sa.netLinks[k];
        }
    n2 = 0;
    return Next::Go;
}

// E: one sub-network up to its iteration.
Next KernelRun::OneSubnet(int32_t k)
{
    SolverCommon& c = gBerCom;
    subnet = k;
    const int32_t first = sa.netHead[k];
    const int32_t count = sa.netNodes[k];
    if (c.timeDepGas && c.medium == 'G') {
        bool pressureless = true;
        for (int32_t v = first; v != 0 && pressureless; v = sa.nodeNext[v])
            pressureless = a.nodePress[v] + AtmPressAtHeight(a.gh[v]) <= c.patm;
        if (pressureless) {
            for (int32_t v = first; v != 0; v = sa.nodeNext[v])
                a.kni[v] |= kNodeNoPressure;
            BerLogMsg(4, "Teilnetz Nr. %ld drucklos und nicht simulierbar; %ld Knoten, ab Knoten %ld",
                      static_cast<long>(k), static_cast<long>(count), static_cast<long>(first));
            BerBoth(15147, " %ld %ld %ld \n", k, count, first);
            c.warnFlag = 1;
            c.troubleFlag = 1;
            return Next::NextSubnet;
        }
    }
    SubnetHeader(k);
    if (c.stateEstimation && c.seNodeNumbering)
        NumberEstimationNodes(k);
    int32_t status = 0;
    c.kernelIter = 0;
    RebuildNetMatrixLists(m);
    OrderNetworkEquations(k, count, order, status, m, a.nodePress, a.linkFlow, a.nodeExtFlow);
    if (status == 0 && !order.factored && !WidenForElimination())
        status = 5;
    if (c.stateEstimation)
        NumberEstimationLinks(k);
    a.code = status;
    bool drawn = false;
    for (int32_t v = first; v != 0; v = sa.nodeNext[v]) {
        if (status == 4) {
            a.nodePress[v] = AtmPressAtHeight(a.gh[v]);
            a.kni[v] |= kNodeNoPressure;
            drawn = drawn || a.nodeExtFlow[v] != 0.0;
        } else {
            a.kni[v] &= static_cast<int16_t>(~kNodeNoPressure);
        }
    }
    if (status == 4) {
        BerLogMsg(1, " Warnung, keine Randbedingung in Teilnetz %ld", static_cast<long>(k));
        BerBoth(15268, "%ld \n", k);
        if (drawn) {
            c.supplyWarnFlag = 1;
            c.warnFlag = 1;
            BerLogMsg(1, " Warnung, keine Versorgung in Teilnetz %ld", static_cast<long>(k));
            for (int unit : {c.nulog, c.nutxt})
                f_wrtseq(unit, "(' WARNING, no service (input pressure) in subnet ',i3)", "%ld \n", k);
        } else {
            a.code = 0;
        }
    }
    if (a.code != 0) {
        if (subnets > 1)
            return Next::NextSubnet;
        c.warnFlag = 1;
        c.troubleFlag = 1;
        return Next::Final;
    }
    if (status == 4)
        return Next::NextSubnet;
    if (c.iprint > 6)
        berlistnodes(1, a.nodes, sa.inc);
    tempIterFlag = Thermal() && !c.steamMode;
    tempIterStart = tempIterFlag ? 4 : 0;
    if (c.rtol == 0.0)
        c.rtol = 1.0;
    if (c.timeDepGas && c.medium == 'G') {
        StorageSums();
        if (a.code != 0)
            return Next::Final;
        if (c.stepIndex == 0)
            return Next::NextSubnet;
    }
    return Iterate();
}

// C: the nodes with a given temperature (degrees Celsius, 0 for none)
// start from it.
void KernelRun::GivenTemperatures()
{
    const float* given = a.cd ? a.cd->tmess : nullptr;
    if (!given)
        return;
    for (int32_t v = 1; v <= a.nodes; ++v)
        if (given[v - 1] != 0.0f)
            a.t[v] = static_cast<float>(given[v - 1] + 273.15);
}

// E.3: the estimation's numbers of the sub-network's supply-side nodes
// (marked circuit), 1, 2, ... in walking order; its other nodes get 0.
void KernelRun::NumberEstimationNodes(int32_t k)
{
    CCalcArr<int32_t>& klink2 = gCalcArrTable.klink2;
    int32_t count = 0;
    for (int32_t v = sa.netHead[k]; v != 0; v = sa.nodeNext[v])
        *klink2.At(v - 1) = (a.kni[v] & kNodeMarked) ? ++count : 0;
    gBerCom.seSupplyNodes = count;
}

// E.4: the estimation's numbers of the sub-network's links, 1, 2, ... in
// the order of the adjacency (each link once, at its start node).
void KernelRun::NumberEstimationLinks(int32_t k)
{
    CCalcArr<int32_t>& linelink = gCalcArrTable.linelink;
    const int32_t slots = sa.inc.slots;
    int32_t count = 0;
    for (int32_t v = sa.netHead[k]; v != 0; v = sa.nodeNext[v])
        for (int32_t e = std::abs(sa.inc.head[v]); e != 0; e = sa.inc.next[e])
            if (e <= slots)
                *linelink.At(e - 1) = ++count;
    gBerCom.seSubnetLinks = count;
}

namespace {

// The node state and the link equations of one iteration; false after a
// failure of either.
bool NodeAndLinkState(KernelRun& r)
{
    const SolverCommon& c = gBerCom;
    BerkerArgs& a = r.a;
    NodeStateArrays ns;
    ns.press = a.nodePress;
    ns.kni = a.kni;
    ns.temp = a.t;
    ns.first = r.sa.netHead;
    ns.next = r.sa.nodeNext;
    ns.kfak = r.kfak;
    ns.rho = r.rho;
    ns.nodeCond = a.nodeCond;
    int32_t err = 0;
    berknot(ns, r.subnet, r.iter - 1, err);
    if (err != 0)
        return false;
    // Pipes and valves have a length and a resistance, pumps a
    // characteristic, regulators and check valves their loss coefficient.
    LinkEqArrays le;
    le.np = c.lvenEnd;
    le.nc = c.lpumEnd;
    le.nf = a.links;
    le.head0 = a.pumpHead;
    le.lin = a.pumpLin;
    le.quad = a.pumpQuad;
    le.nSet = a.pumpSpeedNominal ? a.pumpSpeedNominal : r.pumpSpeedZero;
    le.nAct = a.pumpSpeedSet ? a.pumpSpeedSet : r.pumpSpeedZero;
    le.n = a.links;
    le.knoa = a.knoa;
    le.knob = a.knob;
    le.q = a.linkFlow;
    le.len = a.rol;
    le.d = a.dr;
    le.k = a.rh;
    le.area = a.fl;
    le.zeta = a.ze;
    le.power = a.qw;
    le.subnet = a.isnum;
    le.sni = a.sni;
    le.press = a.nodePress;
    le.temp = a.t;
    le.height = a.gh;
    le.rho = r.rho;
    le.kfak = r.kfak;
    le.kni = a.kni;
    le.balance = a.balance;
    le.nodeCond = a.nodeCond;
    le.deriv = r.deriv;
    le.cond = r.cond;
    le.cap = r.cap;
    le.ploss = r.ploss;
    le.re = r.re;
    le.lambda = r.lambda;
    le.vel = r.vel;
    LinkEqMode mode;
    mode.subnet = r.subnet;
    mode.iteration = r.iter - 1;
    mode.roughness = gBerCom.calibration && gBerCom.stateEstimation;
    LinkEqStats stats;
    gBerCom.kernelIter = r.iter - 1;
    return berstr(le, mode, stats) == 0;
}

} // namespace

// The residual of each link of the sub-network: its loss and height terms
// less the pressure difference of its ends; the pressure step corrects the
// flows by it and the largest one decides the convergence. The link
// routine gives a pump's term with the pressure difference and its lift
// already in it.
static void LinkResiduals(KernelRun& r)
{
    const SolverCommon& c = gBerCom;
    BerkerArgs& a = r.a;
    r.maxRes = 0.0;
    r.resSum = 0.0;
    r.maxResLink = 0;
    for (int32_t j = 1; j <= a.links; ++j) {
        r.res[j] = 0.0;
        if (a.isnum[j] != r.subnet || (a.sni[j] & (kLinkOff | kLinkStateA)) || r.deriv[j] == 0.0)
            continue;
        const bool pump = j > c.lvenEnd && j <= c.lpumEnd;
        const double dp = a.nodePress[a.knoa[j]] - a.nodePress[a.knob[j]];
        // With the estimation the link term is the linearised equation the
        // estimation solves (S Q - dp + Cap), which vanishes once its state
        // no longer moves.
        if (c.stateEstimation)
            r.res[j] = r.deriv[j] * a.linkFlow[j] - dp + r.cap[j];
        else
            r.res[j] = pump ? r.cap[j] : r.cap[j] - dp;
        const double v = std::fabs(r.res[j]);
        r.resSum += v;
        if (v > r.maxRes) {
            r.maxRes = v;
            r.maxResLink = j;
        }
    }
}

// F: the pressure iteration of the current sub-network.
Next KernelRun::Iterate()
{
    SolverCommon& c = gBerCom;
    const int32_t first = sa.netHead[subnet];
    for (iter = 1;; ++iter) {
        if (iter > c.imax) {
            iter = c.imax;
            Fail(kBerkerIterLimit);
            BerBoth(15163, "%ld \n", iter);
            int32_t lo = 0, hi = 0;
            double pl = 1e30, ph = -1e30;
            for (int32_t v = first; v != 0; v = sa.nodeNext[v]) {
                if (a.kni[v] & kNodeOff)
                    continue;
                if (a.nodePress[v] < pl)
                    pl = a.nodePress[v], lo = v;
                if (a.nodePress[v] > ph)
                    ph = a.nodePress[v], hi = v;
            }
            BerLog(15164, "%ld %g %ld %g \n", lo, pl, hi, ph);
            char text[256];
            std::snprintf(text, sizeof text, GetStr1(3814), static_cast<long>(iter));
            StatusLine(0x80000, 4, text);
            return Next::Go;
        }
        c.iterations = iter;
        if (c.iprint > 2)
            BerLog(15148, "%ld %ld \n", subnet, iter);
        for (int32_t v = first; v != 0; v = sa.nodeNext[v]) {
            if (a.kni[v] & kNodeOff)
                continue;
            a.balance[v] = a.nodeExtFlow[v];
            if (c.medium == 'G' && c.kond && a.nodeCond)
                a.balance[v] -= a.nodeCond[v];
        }
        SubtractRegulatorFlows();
        if (c.timeDepGas && c.medium == 'G')
            AddStorage();
        if (!NodeAndLinkState(*this)) {
            if (subnets > 1)
                return Next::NextSubnet;
            Fail(kBerkerFatal);
            return Next::Final;
        }
        if (c.calibration)
            CalibrationRoughness(*this);
        LinkResiduals(*this);
        maxImb = 0.0;
        imbSum = 0.0;
        maxImbNode = 0;
        for (int32_t v = first; v != 0; v = sa.nodeNext[v]) {
            // With the estimation's node numbering only the supply side
            // counts.
            if ((a.kni[v] & kNodeOff) || (c.seNodeNumbering && !(a.kni[v] & kNodeMarked)))
                continue;
            const double bv = std::fabs(a.balance[v]);
            imbSum += bv;
            if (bv > maxImb)
                maxImb = bv, maxImbNode = v;
            if (c.iprint > 6)
                BerLog(15150, "%ld %g \n", v, a.balance[v]);
        }
        c.maxLinkResidual = maxRes;
        c.maxNodeImbalance = maxImb;
        // The estimation balances the nodes itself unless its mass-balance
        // check is on.
        const double effImb = c.stateEstimation && !c.seMassBalance ? 0.0 : maxImb;
        const bool inside = c.tolp > maxRes && c.qbaltol > effImb;
        if (c.temp || c.qual) {
            if ((inside || iter >= c.imax - 5) && iter > 2 && !tempIterFlag) {
                tempIterFlag = true;
                tempIterStart = iter;
            }
            if (inside && tempIterFlag && iter > tempIterStart + 4)
                return Next::Go;
        } else if (inside && iter > 2) {
            return Next::Go;
        }
        if (maxRes > 1e20 || maxImb > 1e20) {
            Fail(kBerkerOverflow);
            BerLogMsg(1, " ********** Overflow ********* ");
            TextLine(c.nulog, " ********** Overflow ********* \n");
            TextLine(c.nutxt, " ********** Overflow ********* \n");
            return Next::Go;
        }
        // The right side: the balances with the residual terms of the links.
        for (int32_t v = 1; v <= a.nodes; ++v)
            x[v] = 0.0;
        for (int32_t v = first; v != 0; v = sa.nodeNext[v])
            x[v] = (a.kni[v] & kNodeOff) ? 0.0 : a.balance[v];
        for (int32_t j = 1; j <= a.links; ++j) {
            m.g[j] = cond[j];
            if (a.isnum[j] != subnet || cond[j] == 0.0 || (a.sni[j] & (kLinkOff | kLinkStateA)))
                continue;
            x[a.knoa[j]] += cond[j] * res[j];
            x[a.knob[j]] -= cond[j] * res[j];
        }
        c.usedSlots = a.links;
        c.freeHead = a.links + 1;
        c.kernelIter = iter - 1;
        NetSystemValues sv;
        sv.x = x;
        sv.press = a.nodePress;
        sv.nodeFlow = a.nodeExtFlow;
        sv.linkFlow = a.linkFlow;
        sv.res = res;
        sv.deriv = deriv;
        sv.area = a.fl;
        sv.length = a.rol;
        sv.kfak = kfak;
        sv.temp = a.t;
        sv.storage = storage0;
        int32_t status = 0;
        if (c.stateEstimation)
            status = SEPressureStep(*this);
        else
            SolveNetworkSystem(subnet, order, status, m, sv);
        if (status != 0) {
            a.code = status;
            if (status == 1 || subnets == 1) {
                Fail(status);
                return Next::Final;
            }
            return Next::NextSubnet;
        }
        if (c.medium == 'D' && c.temp && c.steamMode)
            SteamPressureBounds();
        if (c.temp && tempIterFlag && !(c.timeStepRun && c.tempTracking[0])) {
            const Next coupled = TemperatureCoupling();
            if (coupled != Next::Go)
                return coupled;
        }
        if (Thermal()) {
            PressureHolding();
            if (c.temp && c.steamMode && SteamTemperatureRange())
                return Next::Final;
        }
        if (c.iprint > 1)
            IterationLines();
        CalcStatusParams sp;
        sp.Iter = iter;
        sp.IterMax = c.imax;
        sp.Teil = subnet;
        sp.TeilCount = subnets;
        sp.Val1 = static_cast<float>(maxRes);
        sp.Val2 = static_cast<float>(maxImb);
        ++statusCalls;
        sp.TeilSize = sa.netNodes;
        if (gStatusHook)
            gStatusHook(sp);
        if (sp.Cancel != 0) {
            a.code = kBerkerFatal;
            return Next::Release;
        }
    }
}

// G: after the iteration of a sub-network.
Next KernelRun::AfterIteration()
{
    SolverCommon& c = gBerCom;
    if ((c.iprint > 0 && !a.warnOption) || c.iprint > 1)
        IterationLines();
    CountNodeLinks();
    if (c.stateEstimation)
        a.code += SEAfterSubnet(*this);
    Next next = CheckRegulators();
    if (next != Next::Go)
        return next;
    if (a.warnOption) {
        for (int32_t v = sa.netHead[subnet]; v != 0; v = sa.nodeNext[v]) {
            if ((a.kni[v] & kNodeOff) || a.nodePress[v] >= kNegativePressure)
                continue;
            BerLogMsg(1, " Warnung, Unterdruck in Teilnetz %ld", static_cast<long>(subnet));
            f_wrtseq(c.nutxt, "(' WARNING, subpressure in subnet ',i3)", "%ld \n", subnet);
            c.troubleFlag = 1;
            a.code = kBerkerSwitching;
            return Next::Final;
        }
    }
    return SwitchConsequences();
}

// G.2: the links at each node that carry flow in the calculation (not
// out of it, no closing element, no regulator that separates, no
// condensate link, no heat generator).
void KernelRun::CountNodeLinks()
{
    if (!a.linkCount)
        return;
    for (int32_t v = 1; v <= a.nodes; ++v)
        a.linkCount[v] = 0;
    for (int32_t j = 1; j <= a.links; ++j) {
        if (a.sni[j] & kMaskCounted)
            continue;
        for (const int32_t v : {a.knoa[j], a.knob[j]})
            if (v >= 1 && v <= a.nodes)
                ++a.linkCount[v];
    }
}

void KernelRun::FinalPasses()
{
    const SolverCommon& c = gBerCom;
    if (c.temp)
        CarbonDioxideChecks();
    if (c.medium == 'D')
        SteamChecks();
    if (c.medium == 'F' || c.medium == 'C')
        BoilingCheck();
    FinalListing();
}

// The quality fronts set up their batch pool before the first step.
bool KernelRun::QualitySetUp()
{
    int32_t code = 0;
    berdyqua(code, a, vel, rho);
    if (code == 0)
        return true;
    gBerCom.warnFlag = 1;
    Fail(kBerkerFatal);
    return false;
}

void KernelRun::Release()
{
    FreeKernelArrays();
    if (gBerCom.qualTracking && a.endOfSeries)
        FreeQualityArrays();
}

// The stages the run cannot do: each ends the run with its failure flags
// and a trace line. The roughness calibration is a pass of the state
// estimation and has nothing to calibrate against without it; a caller that
// has pumps but hands no characteristics fails the same way.
static bool UnavailableStage(KernelRun& r)
{
    SolverCommon& c = gBerCom;
    // The stage in the trace and in the calculation log.
    const char* trace = nullptr;
    const char* log = nullptr;
    if (c.calibration && !c.stateEstimation)
        trace = "the roughness calibration without the state estimation is",
        log = "Die Rauhigkeitskalibrierung ohne Zustandsschaetzung ist";
    else if (c.lpumEnd > c.lvenEnd && !(r.a.pumpHead && r.a.pumpLin && r.a.pumpQuad))
        trace = "the pump characteristics are", log = "Die Pumpenkennlinien sind";
    if (!trace)
        return false;
    TraceMsg(0, "berker: %s not available in this build\n", trace);
    BerLogMsg(1, "Fehler: %s nicht verfuegbar", log);
    r.Fail(kBerkerFatal);
    return true;
}

void KernelRun::Run()
{
    SolverCommon& c = gBerCom;
    a.code = 0;
    if (gFirstCall) {
        c.smallFlow = 0.0001;
        gFirstCall = false;
    }
    c.iterations = 0;
    const KernelDims dims{a.nodes, a.links, c.slots};
    const bool qualitySetUp = c.qualTracking && c.stepIndex == 0;
    if (c.calibration && c.stateEstimation)
        c.roughOrderMax = std::max(c.roughOrderMax, RoughnessGroupMax(*this));
    if (KernelSetup(dims, nullptr) != 0 || !Allocate()) {
        TraceMsg(0, "berker: the work arrays could not be allocated\n");
        BerLogMsg(1, "Fehler: zu wenig Speicher fuer die hydraulische Berechnung");
        Fail(kBerkerFatal);
        // A batch pool that did not fit is not kept for the later steps.
        if (qualitySetUp)
            FreeQualityArrays();
        Release();
        return;
    }
    if (UnavailableStage(*this) || (qualitySetUp && !QualitySetUp())
        || (c.stateEstimation && !SEStart(*this))) {
        FinalPasses();
        Release();
        return;
    }
    n1 = 0;
    Next next = Next::Reform;
    if (Thermal() && c.neus == 'J' && !c.tempTracking[0]) {
        next = HeatStartValues();
        if (next == Next::Go)
            next = Next::Reform;
    } else {
        GivenTemperatures();
    }
    while (next == Next::Reform) {
        next = FormSubnets();
        if (next != Next::Go)
            break;
        next = Next::Go;
        for (int32_t pos = 1; pos <= subnets && next != Next::Final && next != Next::Release && next != Next::Reform;
             ++pos) {
            const int32_t k = sa.netOrder[pos];
            for (;;) {
                next = OneSubnet(k);
                if (next == Next::Go)
                    next = AfterIteration();
                if (next != Next::SameSubnet)
                    break;
            }
            if (next == Next::NextSubnet || next == Next::Go) {
                bool trouble = false;
                for (int32_t v = sa.netHead[k]; v != 0; v = sa.nodeNext[v])
                    trouble = trouble || ((a.kni[v] & kNodeNoPressure) && a.nodeExtFlow[v] != 0.0);
                if (trouble)
                    c.troubleFlag = 1;
                next = Next::Go;
            }
        }
        if (next == Next::Go)
            next = AfterAllSubnets();
    }
    if (next == Next::Go && (c.qual || c.qualTracking))
        WholeNetworkPass();
    if (next != Next::Release)
        FinalPasses();
    // The node pressures go back absolute; the result transfer takes the
    // ambient pressure off.
    c.absPressure = 1;
    Release();
}

// I: the closing check and the inflow check after the last sub-network.
Next KernelRun::AfterAllSubnets()
{
    if (ClosingCheck())
        return NewFormation(1);
    if (gBerCom.timeDepGas && gBerCom.medium == 'G')
        return Next::Go;
    if (InflowCheck())
        return NewFormation(2);
    return Next::Go;
}

} // namespace berker_detail

void berker(BerkerArgs& a)
{
    KernelRun run(a);
    run.Run();
}
