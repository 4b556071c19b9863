// The hydraulic kernel's passes for one medium or one kind of run (the
// storage of time-dependent gas, pressure holding of heat networks, the
// phase checks of carbon dioxide, steam and hot water) and its listing.
#include "calc/CCALC/BerCO2.h"
#include "calc/CCALC/BerKnot.h"
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/BerkerRun.h"
#include "calc/CCALC/CalcData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace berker_detail {
namespace {

// The storage factor: normal temperature x 1800 / normal pressure, in
// single precision as the storage terms use it.
const float kStorageFactor = 273.15f * 1800.0f / 1.01325f;

int32_t LinkOfEntry(int32_t e, int32_t slots)
{
    return e > slots ? e - slots : e;
}

} // namespace

// The storage coefficient of one adjacency entry of node v.
static double StorageCoefficient(const KernelRun& r, int32_t v, int32_t link)
{
    const SolverCommon& c = gBerCom;
    const double rhoTerm = r.a.densityTerm ? r.a.densityTerm[v] : r.kfak[v];
    const double g = rhoTerm * r.a.t[v] * c.timeStep;
    if (g <= 0.0)
        return 0.0;
    const double len = std::max(static_cast<double>(r.a.rol[link]), c.lmin);
    return len * kStorageFactor * r.a.fl[link] / g;
}

// Time-dependent gas before the iteration: the nodes without fixed pressure
// start from the previous step, and each node's storage sum is formed.
void KernelRun::StorageSums()
{
    const int32_t first = sa.netHead[subnet];
    for (int32_t v = first; v != 0; v = sa.nodeNext[v])
        if (!(a.kni[v] & (kNodeFixed | kNodeOff)) && a.prevPress)
            a.nodePress[v] = a.prevPress[v];
    NodeStateArrays ns;
    ns.press = a.nodePress;
    ns.kni = a.kni;
    ns.temp = a.t;
    ns.first = sa.netHead;
    ns.next = sa.nodeNext;
    ns.kfak = kfak;
    ns.rho = rho;
    int32_t err = 0;
    berknot(ns, subnet, 0, err);
    if (err != 0) {
        Fail(kBerkerFatal);
        return;
    }
    for (int32_t v = first; v != 0; v = sa.nodeNext[v]) {
        storage0[v] = 0.0;
        if (a.kni[v] & kNodeOff)
            continue;
        const double prev = a.prevPress ? a.prevPress[v] : a.nodePress[v];
        for (int32_t e = std::abs(sa.inc.head[v]); e != 0; e = sa.inc.next[e])
            storage0[v] += StorageCoefficient(*this, v, LinkOfEntry(e, sa.inc.slots)) * prev;
    }
}

// Each iteration: the storage flow S0 - sum of c x current pressure.
void KernelRun::AddStorage()
{
    for (int32_t v = sa.netHead[subnet]; v != 0; v = sa.nodeNext[v]) {
        if (a.kni[v] & kNodeOff)
            continue;
        double s = storage0[v];
        for (int32_t e = std::abs(sa.inc.head[v]); e != 0; e = sa.inc.next[e])
            s -= StorageCoefficient(*this, v, LinkOfEntry(e, sa.inc.slots)) * a.nodePress[v];
        a.balance[v] += s;
    }
}

// Heat networks: the last active pressure-holding link of the sub-network
// shifts all its nodes so that the holding point keeps its set value.
void KernelRun::PressureHolding()
{
    const CCalcData* cd = a.cd;
    if (!cd || !cd->psetsupply || !cd->psetreturn || !cd->psetmiddle)
        return;
    double dmin = 1e20;
    for (int32_t j = 1; j <= a.links; ++j) {
        const int16_t s = a.sni[j];
        if (a.isnum[j] != subnet || (s & kLinkOff) || !(s & 0x4) || (s & 0x200))
            continue;
        dmin = std::min(dmin, a.nodePress[a.knoa[j]] - a.nodePress[a.knob[j]]);
    }
    bool found = false;
    double shiftMarked = 0.0, shiftOther = 0.0;
    for (int32_t j = 1; j <= a.links; ++j) {
        const int16_t s = a.sni[j];
        if (a.isnum[j] != subnet || (s & kLinkOff) || (s & 0x1800) != 0x1800 || s >= 0)
            continue;
        // The holding values are those of the heat generator of the link:
        // its return set pressure, its supply set pressure (the difference
        // to hold) and the share of the middle point in percent.
        const int32_t g = j - cd->sourceOffset;
        if (g < 1 || g > cd->sourceCount)
            continue;
        const double s1 = cd->psetreturn[g - 1], s2 = cd->psetsupply[g - 1], f = cd->psetmiddle[g - 1] / 100.0;
        const double pa = a.nodePress[a.knoa[j]], pb = a.nodePress[a.knob[j]];
        const double h = AtmPressAtHeight(a.gh[a.knob[j]]);
        // Without a closing element there is no pressure difference to
        // hold: the holding point alone sets the shift.
        const double d = dmin < 1e20 ? s2 - dmin : 0.0;
        const double pm = pb - (pb - pa) * (1.0 - f);
        const double base = s1 + h - pm;
        shiftMarked = (1.0 - f) * d + base;
        shiftOther = base - f * d;
        found = true;
    }
    if (!found)
        return;
    for (int32_t v = sa.netHead[subnet]; v != 0; v = sa.nodeNext[v])
        if (!(a.kni[v] & kNodeOff))
            a.nodePress[v] += (a.kni[v] & kNodeMarked) ? shiftMarked : shiftOther;
}

// Final passes: the carbon-dioxide phase checks of a water network that
// carries CO2, the condensate feed of gas, and the temperature resets.
void KernelRun::CarbonDioxideChecks()
{
    SolverCommon& c = gBerCom;
    for (int32_t v = 1; v <= a.nodes; ++v) {
        if (c.medium == 'W' && c.contCO2 > 0.0) {
            const float s = CO2SatPress(a.t[v]);
            const char* text = nullptr;
            if (s == -1.0f)
                text = " Only CO2 in the gaseous or supercitical state; in node no %ld \n";
            else if (s == 0.0f)
                text = " Only CO2 in the gaseous or solid state; in node no %ld \n";
            else if (s >= a.nodePress[v])
                text = " Only CO2 in the gaseous state; in node no %ld \n";
            if (text) {
                char line[128];
                std::snprintf(line, sizeof line, text, static_cast<long>(v));
                TextLine(c.nutxt, line);
                TextLine(c.nulog, line);
                c.errorFlag = 1;
                c.troubleFlag = 1;
            }
        }
        if (c.medium == 'G' && c.kond && a.nodeGasFeed)
            a.nodeExtFlow[v] = a.nodeGasFeed[v];
        const float tu = static_cast<float>(c.tu > 0.0 ? c.tu : 273.15);
        if (a.kni[v] & kNodeUnsupplied) {
            if (c.medium != 'D')
                a.t[v] = tu;
            if ((a.kni[v] & kNodeMarked) && a.nodeMoist)
                a.nodeMoist[v] = 1.0f;
        }
        if (a.kni[v] & kNodeIsolated)
            a.t[v] = tu;
    }
}

// Steam: condensing nodes of the steam side and evaporating nodes of the
// condensate side.
void KernelRun::SteamChecks()
{
    const SolverCommon& c = gBerCom;
    int32_t c1 = 0, c2 = 0, last1 = 0, last2 = 0;
    for (int32_t v = 1; v <= a.nodes; ++v) {
        if (a.kni[v] & (kNodeOff | kNodeUnsupplied))
            continue;
        const double ps = bersatp(a.t[v]);
        const bool steamSide = a.kni[v] & kNodeMarked;
        int text = 0;
        if (steamSide && (ps < a.nodePress[v] || (a.nodeMoist && a.nodeMoist[v] == 1.0f))) {
            ++c1, last1 = v, text = 15196;
        } else if (!steamSide && ps >= a.nodePress[v]) {
            ++c2, last2 = v, text = 15198;
        }
        if (text && c.iprint >= 4)
            BerLog(text, "%ld \n", v);
        if (text && c.iprint >= 5)
            BerTxt(text, "%ld \n", v);
    }
    if (c1 > 0) {
        BerTxt(15197, "%ld %ld \n", c1, last1);
        BerLog(15197, "%ld %ld \n", c1, last1);
    }
    if (c2 > 0) {
        BerTxt(15199, "%ld %ld \n", c2, last2);
        BerLog(15199, "%ld %ld \n", c2, last2);
    }
}

// District heating and cooling: supply-side nodes at or above boiling.
void KernelRun::BoilingCheck()
{
    const SolverCommon& c = gBerCom;
    int32_t count = 0, last = 0;
    for (int32_t v = 1; v <= a.nodes; ++v) {
        if ((a.kni[v] & (kNodeOff | kNodeUnsupplied)) || !(a.kni[v] & kNodeMarked))
            continue;
        if (bersatp(a.t[v]) >= a.nodePress[v]) {
            ++count, last = v;
            BerLog(15200, "%ld \n", v);
            if (c.iprint >= 3)
                BerTxt(15200, "%ld \n", v);
        }
    }
    if (count > 0) {
        BerTxt(15201, "%ld %ld \n", count, last);
        BerLog(15201, "%ld %ld \n", count, last);
    }
}

void KernelRun::SubnetHeader(int32_t k)
{
    const SolverCommon& c = gBerCom;
    const bool shown = (c.iprint > 0 && !a.warnOption) || c.iprint > 1;
    if (shown && subnets == 1) {
        BerLog(15145, "%ld %ld \n", sa.netNodes[k], sa.netLinks[k]);
        BerTxt(15146, "%ld %ld \n", sa.netNodes[k], sa.netLinks[k]);
    } else if (shown) {
        BerLog(15143, "%ld %ld %ld %ld \n", k, sa.netHead[k], sa.netNodes[k], sa.netLinks[k]);
        if (c.iprint > 0 && !a.warnOption)
            BerTxt(15144, "%ld %ld %ld %ld \n", k, sa.netHead[k], sa.netNodes[k], sa.netLinks[k]);
    }
    if (c.iprint > 2) {
        TextLine(c.nulog, " \n");
        TextLine(c.nulog, GetStr1(15425));
    }
}

void KernelRun::IterationLines()
{
    const SolverCommon& c = gBerCom;
    const int text = tempIterFlag && (c.temp || c.qual) ? 15157 : 15156;
    const char* unit = c.flowUnitText;
    BerBoth(text, "%ld %g %s %g %s %ld \n", iter, imbSum, unit, maxImb, unit, maxImbNode);
    BerBoth(15158, "%g %g %ld \n", resSum, maxRes, maxResLink);
    if (c.iprint > 4) {
        BerLog(15159, "%ld %ld \n", a.nodes, a.links);
        for (int32_t v = 1; v <= a.nodes; ++v)
            if (!(a.kni[v] & kNodeOff))
                BerLog(15160, "%ld %g %g %g \n", v, a.nodePress[v], a.nodeExtFlow[v], c.temp ? a.t[v] - 273.15 : 0.0);
        BerLog(15161, "\n");
        for (int32_t j = 1; j <= a.links; ++j)
            if (!(a.sni[j] & kLinkOff))
                BerLog(15162, "%ld %g %g %g \n", j, a.linkFlow[j], a.dr[j], a.rh[j]);
    }
}

void KernelRun::FinalListing()
{
    const SolverCommon& c = gBerCom;
    if (c.iprint > 1) {
        BerLog(15159, "%ld %ld \n", a.nodes, a.links);
        for (int32_t v = 1; v <= a.nodes; ++v)
            if (!(a.kni[v] & kNodeOff))
                BerLog(15160, "%ld %g %g %g \n", v, a.nodePress[v], a.nodeExtFlow[v], c.temp ? a.t[v] - 273.15 : 0.0);
    }
    if (c.iprint > 4) {
        BerLog(15161, "\n");
        for (int32_t j = 1; j <= a.links; ++j)
            if (!(a.sni[j] & kLinkOff))
                BerLog(15162, "%ld %g %g %g \n", j, a.linkFlow[j], a.dr[j], a.rh[j]);
    }
}

} // namespace berker_detail
