// The start values of heat networks before the hydraulic kernel's main
// loop: feed temperatures, the normal pressure of each sub-network, start
// pressures from its highest fixed pressure, and the check that both sides
// of the circuit exist.
#include "calc/CCALC/BerSeams.h"
#include "calc/CCALC/BerkerRun.h"
#include "calc/CCALC/BerkerSE.h"
#include "calc/CCALC/CalcData.h"

#include <algorithm>
#include <string>

namespace berker_detail {
namespace {

constexpr int16_t kNodeFeedTemp = 0x800;
constexpr int16_t kNodeFollowsFeed = 0x40;
constexpr int16_t kLinkEndsDecide = 0x200;
// The links that bound the sub-networks of the heat start values: closed
// and separating links, closing elements, condensate links and heat
// generators, so that supply and return lie in sub-networks of their own.
constexpr int16_t kHeatSubnetMask = 0xa0d;

void Banner()
{
    TextLine(gBerCom.nulog, "\n");
    TextLine(gBerCom.nulog, (std::string(38, '#') + "\n").c_str());
}

} // namespace

// The sub-network's feed temperatures, normal pressure and start pressures.
void KernelRun::SubnetStartValues(int32_t k, bool& anyMarked)
{
    SolverCommon& c = gBerCom;
    const int32_t first = sa.netHead[k];
    double tMax = 0.0;
    bool marked = false;
    for (int32_t v = first; v != 0; v = sa.nodeNext[v]) {
        if (a.kni[v] & kNodeOff)
            continue;
        marked = marked || (a.kni[v] & kNodeMarked);
        if (!(a.kni[v] & (kNodeFeed | kNodeFeedTemp)))
            continue;
        const double given = a.cd && a.cd->tmess ? a.cd->tmess[v - 1] : 0.0;
        a.t[v] = static_cast<float>((given != 0.0 ? given : c.tempr) + 273.15);
        tMax = std::max(tMax, static_cast<double>(a.t[v]));
    }
    if (tMax == 0.0)
        tMax = 273.15;
    int32_t fixedCount = 0;
    double pMax = 0.0, pSum = 0.0;
    for (int32_t v = first; v != 0; v = sa.nodeNext[v]) {
        if ((a.kni[v] & kNodeOff) || !(a.kni[v] & kNodeFixed))
            continue;
        ++fixedCount;
        pMax = fixedCount == 1 ? a.nodePress[v] : std::max(pMax, a.nodePress[v]);
        pSum += a.nodePress[v];
    }
    c.rhon[1] = fixedCount > 0 ? pSum / fixedCount : c.patm;
    for (int32_t v = first; v != 0; v = sa.nodeNext[v]) {
        if (a.kni[v] & kNodeOff)
            continue;
        if (marked)
            a.kni[v] |= kNodeMarked;
        if (!(a.kni[v] & kNodeFixed))
            a.nodePress[v] = pMax;
        const bool feed = a.kni[v] & (kNodeFeed | kNodeFeedTemp);
        if (c.temp && (!feed || (a.kni[v] & kNodeFollowsFeed))) {
            a.t[v] = static_cast<float>(tMax);
            if (a.nodeMoist)
                a.nodeMoist[v] = 0.0f;
        }
        a.kni[v] &= static_cast<int16_t>(~(kNodeUnsupplied | kNodeNoFixed));
        if (fixedCount == 0)
            a.kni[v] |= kNodeNoFixed;
    }
    anyMarked = anyMarked || marked;
}

// B: the start values of heat media; Next::Go to go on with the main loop.
Next KernelRun::HeatStartValues()
{
    SolverCommon& c = gBerCom;
    bool withMark = false, withoutMark = false;
    for (int32_t v = 1; v <= a.nodes; ++v) {
        if (a.kni[v] & kNodeMarked)
            withMark = true;
        else
            withoutMark = true;
    }
    Banner();
    BerBoth(15137, "\n");
    TextLine(c.nulog, (std::string(38, '#') + "\n").c_str());
    int32_t status = 0;
    berteilnetz(status, sa, kHeatSubnetMask);
    subnets = sa.netCount;
    if (status != 0 || subnets < 1) {
        BerLogMsg(1, " Fataler Fehler: Keine Teilnetze bestimmbar");
        BerBoth(15139, "\n");
        c.errorFlag = c.warnFlag = c.troubleFlag = 1;
        if (a.code == 0)
            a.code = kBerkerFatal;
        return Next::Final;
    }
    bool anyMarked = false;
    if (c.stateEstimation)
        SEAdjacency(*this);
    double balanceSum = 0.0;
    for (int32_t pos = 1; pos <= subnets; ++pos) {
        SubnetStartValues(sa.netOrder[pos], anyMarked);
        if (c.stateEstimation && SESubnetBalance(*this, sa.netOrder[pos], balanceSum) != 0) {
            c.errorFlag = c.warnFlag = c.troubleFlag = 1;
            break;
        }
    }
    if (c.stateEstimation)
        SEMeanBalance(*this, balanceSum, subnets);
    if (!(withMark && withoutMark)) {
        BerBoth(withMark ? 15142 : 15141, "\n");
        a.code = kBerkerCircuit;
        c.errorFlag = c.warnFlag = c.troubleFlag = 1;
        return Next::Final;
    }
    for (int32_t j = 1; j <= a.links; ++j) {
        if (!(a.sni[j] & kLinkEndsDecide))
            continue;
        const int16_t ends = static_cast<int16_t>(a.kni[a.knoa[j]] | a.kni[a.knob[j]]);
        if (ends & (kNodeUnsupplied | kNodeIsolated | kNodeNoFixed))
            a.sni[j] |= 0x400;
        else
            a.sni[j] &= static_cast<int16_t>(~0x400);
    }
    if (c.imax == 0)
        return Next::Release;
    return Next::Go;
}

} // namespace berker_detail
