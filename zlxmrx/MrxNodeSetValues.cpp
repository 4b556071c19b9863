// Transient gas simulation: node set values from the feed and element
// states. Values are copied unchanged.
#include "zlxmrx/MrxNodeSetValues.h"

#include <optional>

namespace {

constexpr int32_t kSwitchedOff = 2;
constexpr int32_t kClosedMode = 2;
constexpr int32_t kForward = 1;
constexpr int32_t kReverse = 2;

// The set value of a feed node holding its flow (state 1): the profile or
// flow time function of a flow feed takes the place of its set flow.
float FeedFlow(const SkovorArgs& a, int32_t i, bool flowFeed)
{
    if (flowFeed && (a.KNPROF[i] > 0 || a.KNZFN[i] < 0))
        return a.QKNZF[i];
    return a.SPQN[i];
}

std::optional<float> FeedValue(const SkovorArgs& a, int32_t i)
{
    const int32_t mode = a.SZU[i];
    const int32_t state = a.SZUA[i];
    if (mode == 4)
        return std::nullopt;
    if (mode == 2) {
        if (state == 1 || state == 3 || state == 4)
            return std::nullopt;
        return 0.0f;
    }
    const bool pressureFeed = mode == 3;
    switch (state) {
    case 2:
        return a.SPQGR[i];
    case 3:
        return pressureFeed && a.KNZFN[i] > 0 ? a.PKNZF[i] : a.SPP[i];
    case 4:
        return a.SPPMIN[i];
    default:
        return FeedFlow(a, i, !pressureFeed);
    }
}

void Elements(const MrxData& d, const SkovorArgs& a)
{
    for (int32_t k = 1; k <= d.NELEM; ++k) {
        const int32_t state = a.EZUA[k];
        if (state > 10)
            continue;
        const int32_t inlet = a.ELKN[2 * k - 1];
        const int32_t outlet = a.ELKN[2 * k];
        switch (state) {
        case 2: {
            float w = a.ELQGR[k];
            if (a.EZU[k] == kClosedMode || a.ELRICH[k] == kForward)
                w = 0.0f;
            a.KNSOLL[inlet] = a.KNSOLL[outlet] = w;
            break;
        }
        case 3:
            a.KNSOLL[outlet] = a.ELPH[k];
            break;
        case 4:
            a.KNSOLL[inlet] = a.ELPV[k];
            break;
        case 5:
            a.KNSOLL[outlet] = a.ELRICH[k] == kReverse ? 0.0f : a.ELDP[k];
            break;
        default:
            a.KNSOLL[inlet] = a.KNSOLL[outlet] = a.ELQN[k];
            break;
        }
    }
}

} // namespace

void SKOVOR(const MrxData& d, const SkovorArgs& a)
{
    const int32_t feeds = d.NKGRP[1];
    const int32_t offtakes = d.NKGRP[2];
    for (int32_t i = 1; i <= feeds; ++i) {
        if (const auto value = FeedValue(a, i))
            a.KNSOLL[i] = *value;
    }
    for (int32_t i = feeds + 1; i <= d.NKNOT; ++i) {
        if (a.KNSCHA[i] == kSwitchedOff)
            a.QKNZF[i] = 0.0f;
        if (i <= feeds + offtakes)
            a.KNSOLL[i] = a.QKNZF[i];
    }
    Elements(d, a);
}
