// Transient gas simulation: the switching check SAENZU of the time loop,
// its frame and the feed nodes. The feed nodes are examined first, in
// ascending order, then the elements (MrxSwitchingElements.cpp). Each may
// change its state once per call; in detect-only mode the first change
// found ends the call without being stored.
#include "zlxmrx/MrxSwitchingImpl.h"

namespace {

constexpr int32_t kFlowFeed = 1;       // a set flow within pressure limits
constexpr int32_t kPressureFeed = 3;   // a set pressure within flow limits

// A flow feed: leaves its set flow when the pressure crosses a limit, and
// returns to it when the set flow no longer exceeds what the node takes:
// from the upper limit against the mean flow of the step, from the lower
// limit against the flow now.
int32_t FlowFeedSwitch(const SaenzuArgs& a, int32_t i, float p, float q, float qm)
{
    const bool timeDependent = a.KNPROF[i] != 0 || a.KNZFN[i] < 0;
    const float qs = timeDependent ? a.QKNZF[i] : a.SPQN[i];
    switch (a.SZUA[i]) {
    case 2:
        return kSaenzuKeep;
    case 3:
        return qs < qm ? 1 : kSaenzuKeep;
    case 4:
        return qs > q ? 1 : kSaenzuKeep;
    default:
        return SaenzuFirst({{p > a.SPP[i], 3}, {p < a.SPPMIN[i], 4}});
    }
}

// A pressure feed: leaves its set pressure when the flow crosses a limit
// and returns to it when the node pressure passes the set pressure. The
// sign of the upper flow limit gives the direction; for a feed that takes
// gas out every comparison is mirrored.
int32_t PressureFeedSwitch(const SaenzuArgs& a, int32_t i, float p, float q, float qm)
{
    const float ps = a.KNZFN[i] > 0 ? a.PKNZF[i] : a.SPP[i];
    const float upper = a.SPQN[i], lower = a.SPQGR[i];
    const bool supply = upper >= 0;
    switch (a.SZUA[i]) {
    case 2:
        return (supply ? p < ps : p > ps) ? 3 : kSaenzuKeep;
    case 3:
        if (supply)
            return SaenzuFirst({{upper < qm, 1}, {lower > q, 2}});
        return SaenzuFirst({{upper > qm, 1}, {lower < q, 2}});
    case 4:
        return kSaenzuKeep;
    default:
        return (supply ? p > ps : p < ps) ? 3 : kSaenzuKeep;
    }
}

// The next state of feed node I. A feed already changed in this time step
// is looked at again only as a supply pressure feed whose flow fell below
// its lower limit.
int32_t FeedSwitch(const SaenzuArgs& a, int32_t i)
{
    const float q = a.QKN[i];
    const int32_t mode = a.SZU[i];
    if (a.SPAEND[i] != 0) {
        const bool fellBelow = mode == kPressureFeed && a.SPQN[i] >= 0 && a.SPQGR[i] > q;
        if (!fellBelow)
            return kSaenzuKeep;
    }
    const float p = a.PKN[i];
    const float qm = SaenzuMeanFlow(a.QKNALT[i], q);
    if (mode == kFlowFeed)
        return FlowFeedSwitch(a, i, p, q, qm);
    if (mode == kPressureFeed)
        return PressureFeedSwitch(a, i, p, q, qm);
    return kSaenzuKeep;
}

} // namespace

void SAENZU(const MrxData& d, int32_t& IAEND, const SaenzuArgs& a)
{
    const bool detectOnly = IAEND < 0;
    IAEND = 0;
    const int32_t feeds = d.NKGRP[1];
    for (int32_t i = 1; i <= feeds; ++i) {
        const int32_t next = FeedSwitch(a, i);
        if (next == kSaenzuKeep)
            continue;
        IAEND = 1;
        if (detectOnly)
            return;
        a.SZUA[i] = next;
        a.SPAEND[i] = 1;
    }
    for (int32_t k = 1; k <= d.NELEM; ++k) {
        const MrxElementSwitch s = SaenzuElement(d, a, k);
        if (s.state != kSaenzuKeep) {
            IAEND = 1;
            if (detectOnly)
                return;
            a.EZUA[k] = s.state;
            a.ELAEND[k] = 1;
        }
        if (s.direction != 0)
            a.ELRICH[k] = s.direction;
    }
}
