// Link and regulator input preparation of the solver.
#include "calc/CCALC/BerLog.h"
#include "calc/CCALC/BerInput.h"

#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/CalcData.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"

#include <algorithm>
#include <cstdio>

namespace {

// Link state bits.
constexpr int16_t kLinkOff = 0x1;
constexpr int16_t kLinkClosing = 0x4;
constexpr int16_t kRegActive = 0x8;
constexpr int16_t kRegShut = 0x20;
constexpr int16_t kRegConfFlow = 0x40;
constexpr int16_t kRegCurFlow = 0x80;
constexpr int16_t kLinkOptimise = 0x100;
constexpr int16_t kLinkMarkStart = 0x200;
constexpr int16_t kLinkSource = 0x800;
constexpr int16_t kSourceReturnPress = 0x1000;
constexpr int16_t kSourceNoFlow = 0x2000;
constexpr int16_t kLinkKeepFlow = 0x4000;
constexpr uint16_t kSourceMiddlePress = 0x8000;
// Node state bits.
constexpr int16_t kNodeOff = 0x4;
constexpr int16_t kNodePressFeed = 0x3;
constexpr int16_t kNodeRegOutlet = 0x40;
constexpr int16_t kNodeHoldsPress = 0x2000;
constexpr int16_t kNodeBySource = 0x800;
// Bits of the second link flag word.
constexpr int16_t kRegOutOfControl = 0x1;
constexpr int16_t kRegStartHolds = 0x40;

SolverKindNameFn gKindName = nullptr;

// The index ranges of the link kinds: plain pipes up to pe, heat generators
// up to pe + sources, heat exchangers up to llei, valves up to ve, pumps up
// to pu, regulators up to regEnd, check valves up to total.
struct LinkRanges {
    int32_t pe, sources, llei, ve, pu, regEnd, total, nodes;

    LinkRanges(const CCalcData& cd, int32_t nodeCount)
        : pe(cd.llei - cd.objcnt[WAEMNGR] - cd.sourceCount), sources(cd.sourceCount), llei(cd.llei),
          ve(cd.llei + cd.lven), pu(cd.llei + cd.lven + cd.lpum), regEnd(pu + cd.lreg - cd.lruck),
          total(pu + cd.lreg), nodes(nodeCount)
    {
    }
    bool PlainPipe(int32_t j) const { return j <= pe; }
    bool Valve(int32_t j) const { return j > llei && j <= ve; }
    bool Pump(int32_t j) const { return j > ve && j <= pu; }
    bool Regulator(int32_t j) const { return j > pu; }
    bool NodeInRange(int32_t k) const { return k >= 1 && k <= nodes; }

    // Element kind and number within the kind, for the messages.
    int Kind(int32_t j) const
    {
        if (j <= pe)
            return LEIMNGR;
        if (j <= pe + sources)
            return HEATGENERATORMNGR;
        if (j <= llei)
            return WAEMNGR;
        if (j <= ve)
            return VENMNGR;
        if (j <= pu)
            return PUMMNGR;
        return j <= regEnd ? REGMNGR : RUCKMNGR;
    }
    int32_t Number(int32_t j) const
    {
        if (j <= pe)
            return j;
        if (j <= pe + sources)
            return j - pe;
        if (j <= llei)
            return j - pe - sources;
        if (j <= ve)
            return j - llei;
        if (j <= pu)
            return j - ve;
        return j - pu;
    }
};

bool ThermalGroup(char medium)
{
    return medium == 'F' || medium == 'D' || medium == 'C';
}

// A heat generator's column, checked against the number of generators.
CArrAcc<float> SourceColumn(const char* name, float* data, const CCalcData& cd)
{
    return CArrAcc<float>{name, data, data ? cd.sourceCount : 0};
}

// Counts of the heat generators prepared in the first pass.
struct SourceCounts {
    int32_t prepared = 0;
    int32_t returnPress = 0;
    int32_t noFlow = 0;
};

void PrepareSource(LinkInputArrays& a, int32_t j, const LinkRanges& r, CCalcData& cd, SourceCounts& n)
{
    const SolverCommon& c = gBerCom;
    const int32_t ka = a.knoa[j];
    const int32_t kb = a.knob[j];
    const int32_t g = j - r.pe;
    ++n.prepared;
    a.kni[kb] |= kNodeBySource;
    CArrAcc<float> tmess{"TMESS", cd.tmess, cd.tmess ? r.nodes : 0};
    *tmess.At(kb - 1) = *SourceColumn("TEMPSUPPLY", cd.tempsupply, cd).At(g - 1);
    if (c.medium == 'D') {
        double h = std::min<double>(*SourceColumn("HUMIDITY", cd.humidity, cd).At(g - 1), 100.0);
        if (h == 0.0)
            h = c.fe;
        if (a.nodeMoist)
            a.nodeMoist[kb] = static_cast<float>(h / 100.0);
        if (a.nodePress[kb] > 0.0 && h > 0.0)
            *tmess.At(kb - 1) = static_cast<float>(bersatt(static_cast<float>(a.nodePress[kb])) - 273.15);
    }
    if (a.sni[j] & kSourceNoFlow) {
        ++n.noFlow;
        a.qw[j] = 0.0f;
        a.linkFlow[j] = 0.0;
    }
    if (a.sni[j] & kSourceReturnPress) {
        ++n.returnPress;
        // The return temperature default is kept in kelvin, the node column
        // in degrees Celsius.
        const float tRet = *SourceColumn("TEMPRETURN", cd.tempreturn, cd).At(g - 1);
        *tmess.At(ka - 1) = tRet != 0.0f ? tRet : static_cast<float>(c.tempr - 273.15);
        double pB = 0.0;
        double pA = 0.0;
        if (static_cast<uint16_t>(a.sni[j]) & kSourceMiddlePress) {
            const float mid = *SourceColumn("PSETMIDDLE", cd.psetmiddle, cd).At(g - 1);
            pB = mid - 1.0;
            pA = mid + 1.0;
        } else {
            pB = *SourceColumn("PSETSUPPLY", cd.psetsupply, cd).At(g - 1);
            pA = *SourceColumn("PSETRETURN", cd.psetreturn, cd).At(g - 1);
        }
        a.nodePress[kb] = pB + AtmPressAtHeight(a.gh[kb]);
        a.nodePress[ka] = pA + AtmPressAtHeight(a.gh[ka]);
        *cd.nodeSetPress.At(kb - 1) = static_cast<float>(pB);
        *cd.nodeSetPress.At(ka - 1) = static_cast<float>(pA);
    }
}

void FillDefaults(LinkInputArrays& a, int32_t j, const LinkRanges& r)
{
    const SolverCommon& c = gBerCom;
    if (r.Regulator(j) && a.rol[j] == 0.0f)
        a.rol[j] = 2.0f;
    if (r.Valve(j) && a.rol[j] == 0.0f)
        a.rol[j] = static_cast<float>(c.vl);
    if (a.rh[j] == 0.0f)
        a.rh[j] = static_cast<float>(c.rau);
    if (a.dr[j] == 0.0f)
        a.dr[j] = static_cast<float>(c.dm);
    if (a.rol[j] == 0.0f)
        a.rol[j] = static_cast<float>(c.rorl);
    if (c.temp && a.wdz[j] == 0.0f)
        a.wdz[j] = static_cast<float>(c.awd);
    if (a.fl[j] == 0.0f)
        a.fl[j] = 0.1f;
    // Circle area in m2 from the diameter in mm.
    if (j <= r.ve)
        a.fl[j] = a.dr[j] * a.dr[j] * 7.853982e-07f;
}

void PrepareRegulator(LinkInputArrays& a, int32_t j, const LinkRanges& ranges, CCalcData& cd)
{
    const int32_t r = j - ranges.pu;
    const SolverCommon& c = gBerCom;
    const int32_t ka = a.knoa[j];
    const int32_t kb = a.knob[j];
    int16_t& s = a.sni[j];
    CArrAcc<int16_t> flags{"sni2", cd.sni2, cd.sni2 ? ranges.total : 0};
    int16_t& w = *flags.At(j - 1);
    const char confMode = (s & kRegConfFlow) ? 'Q' : 'P';
    const char curMode = (s & kRegCurFlow) ? 'Q' : 'P';
    if (!(w & kRegOutOfControl)) {
        const bool startHolds = ka == 0 || (a.kni[ka] & kNodeHoldsPress);
        if (startHolds) {
            w |= kRegStartHolds;
            a.kni[kb] &= ~kNodeRegOutlet;
        } else {
            w &= ~kRegStartHolds;
            a.kni[kb] |= kNodeRegOutlet;
        }
        w &= ~0x4;
        if (c.neus == 'J') {
            s = static_cast<int16_t>((s | kRegActive) & ~kRegShut);
            s = static_cast<int16_t>((s & kRegConfFlow) ? (s | kRegCurFlow) : (s & ~kRegCurFlow));
        }
        if (a.regSetPress[r] != 0.0f)
            a.regSetPress[r] = static_cast<float>(a.regSetPress[r] + AtmPressAtHeight(a.gh[kb]));
        const bool active = s & kRegActive;
        const bool shut = s & kRegShut;
        if (!active && !shut) {
            a.kni[kb] &= ~kNodePressFeed;
        } else if (active && shut) {
            a.kni[kb] &= ~kNodePressFeed;
            a.nodeExtFlow[kb] = 0.0;
            a.linkFlow[j] = 0.0;
        } else {
            s = static_cast<int16_t>((s & ~kRegShut) | kRegActive);
            if (s & kRegCurFlow) {
                a.kni[kb] &= ~kNodePressFeed;
                a.nodeExtFlow[kb] = a.linkFlow[j] = a.regSetFlow[r];
            } else {
                a.kni[kb] |= kNodePressFeed;
                // The outlet becomes a pressure node held at the set
                // pressure. In a steady state its pressure so far is the
                // node's own input, which is the atmosphere when the node
                // carries no given pressure of its own (a fresh network):
                // the set pressure takes its place whenever one is given.
                if (c.stepIndex > 0) {
                    a.nodePress[kb] = a.regSetPress[r];
                    a.nodeExtFlow[kb] = 0.0;
                } else if (a.regSetPress[r] != 0.0f) {
                    a.nodePress[kb] = a.regSetPress[r];
                }
            }
        }
    } else {
        a.regSetPress[r] = a.regSetFlow[r] = 0.0f;
        a.kni[kb] &= ~kNodePressFeed;
        s = static_cast<int16_t>(s & ~(kRegActive | kRegShut | kRegCurFlow));
    }
    if (c.iprint > 3)
        f_wrtseq(c.nulog, GetStr1(15036), "%ld %hd %hd %hd %g %g %c %c \n", j, static_cast<int16_t>(ka),
                 static_cast<int16_t>(kb), s, a.regSetPress[r], a.regSetFlow[r], confMode, curMode);
}

void FirstPass(LinkInputArrays& a, const LinkRanges& r, CCalcData& cd)
{
    const SolverCommon& c = gBerCom;
    SourceCounts sources;
    for (int32_t j = 1; j <= r.total; ++j) {
        if (a.sni[j] & kLinkOff)
            continue;
        if (c.neus == 'J') {
            if (c.kond)
                a.linkCond[j] = 0.0f;
            const bool keepsFlow = (a.sni[j] & (kLinkClosing | kLinkSource)) && (a.sni[j] & kLinkKeepFlow);
            if (!keepsFlow)
                a.linkFlow[j] = 0.0;
            else
                a.qw[j] = 0.0f;
        }
        if (a.knob[j] == 0 || (a.knoa[j] == 0 && !r.Regulator(j)))
            continue;
        // Links with a node outside the network are rejected in the checks
        // below; their nodes are not touched here.
        if (!r.NodeInRange(a.knob[j]) || (a.knoa[j] != 0 && !r.NodeInRange(a.knoa[j])))
            continue;
        if (ThermalGroup(c.medium)) {
            if (r.PlainPipe(j))
                a.qw[j] = 0.0f;
            if (a.sni[j] & kLinkSource)
                PrepareSource(a, j, r, cd, sources);
        }
        FillDefaults(a, j, r);
        if (r.Regulator(j))
            PrepareRegulator(a, j, r, cd);
        else if (c.iprint > 3)
            f_wrtseq(c.nulog, GetStr1(15037), "%ld %hd %hd %hd %g %g %g \n", j,
                     static_cast<int16_t>(a.knoa[j]), static_cast<int16_t>(a.knob[j]), a.sni[j], a.rol[j],
                     a.dr[j], a.rh[j]);
    }
    if (sources.prepared > 0) {
        if (sources.returnPress > 1)
            BerBoth(15047, "\n");
        if (sources.noFlow > 1)
            BerBoth(15048, "\n");
    }
}

// The checks of one link in the second pass; false when the run ends.
bool CheckLink(LinkInputArrays& a, int32_t j, const LinkRanges& r)
{
    const SolverCommon& c = gBerCom;
    const int32_t ka = a.knoa[j];
    const int32_t kb = a.knob[j];
    const char* kind = SolverKindName(r.Kind(j));
    const int32_t no = r.Number(j);
    const auto inRange = [&r](int32_t k) { return r.NodeInRange(k); };
    if ((a.sni[j] & kLinkMarkStart) && inRange(ka))
        a.kni[ka] |= kLinkMarkStart;
    if (ka == kb) {
        BerBoth(15038, "%s %ld %ld %c \n", kind, no, kb, c.bell);
        a.sni[j] |= kLinkOff;
    }
    if (!inRange(kb) || (!inRange(ka) && !(ka == 0 && r.Regulator(j)))) {
        BerBoth(15039, "%ld %ld %s %ld %c \n", ka, kb, kind, no, c.bell);
        return false;
    }
    const bool startOff = ka != 0 && (a.kni[ka] & kNodeOff);
    if (startOff || (a.kni[kb] & kNodeOff)) {
        BerBoth(15044, "%s %ld \n", kind, no);
        const bool excused = r.Regulator(j) && (ka == 0 || (startOff && (a.kni[ka] & kNodeHoldsPress)));
        if (!excused)
            return false;
    }
    if (r.PlainPipe(j) || r.Valve(j)) {
        if (a.rol[j] <= 0.0f) {
            BerBoth(15040, "%s %ld %g \n", kind, no, a.rol[j]);
            return false;
        }
        if (!((a.sni[j] & kLinkOptimise) && c.optimize)) {
            if (a.dr[j] <= 0.0f) {
                BerBoth(15041, "%s %ld %g \n", kind, no, a.dr[j]);
                return false;
            }
            if (a.rh[j] < 0.0f) {
                BerBoth(15042, "%s %ld %g \n", kind, no, a.rh[j]);
                return false;
            }
            if (a.rh[j] <= 0.0f && a.ze[j] == 0.0f) {
                BerBoth(15043, "%s %ld \n", kind, no);
                return false;
            }
        }
    }
    if (r.Pump(j)) {
        const int32_t p = j - r.ve;
        if (a.pstat[p] <= 0.0f || a.pq1[p] < 0.0f || a.pq2[p] < 0.0f)
            BerBoth(15049, "%ld \n", p);
        if (a.pq1[p] == 0.0f && a.pq2[p] == 0.0f)
            BerBoth(15050, "%ld \n", p);
    }
    return true;
}

} // namespace

void SetSolverKindNameHook(SolverKindNameFn fn)
{
    gKindName = fn;
}

const char* SolverKindName(int kind)
{
    if (gKindName)
        if (const char* name = gKindName(kind))
            return name;
    thread_local char buf[16];
    std::snprintf(buf, sizeof buf, "Typ %d", kind);
    return buf;
}

void PrepareLinkInput(int32_t& status, LinkInputArrays& a, int32_t nodeCount, CCalcData& cd)
{
    const LinkRanges r(cd, nodeCount);
    FirstPass(a, r, cd);
    gBerCom.linkInputReady = 1;
    for (int32_t j = 1; j <= r.total; ++j) {
        if (a.sni[j] & kLinkOff)
            continue;
        if (!CheckLink(a, j, r)) {
            status = 3;
            gBerCom.errorFlag = 1;
            return;
        }
    }
    status = 0;
}
