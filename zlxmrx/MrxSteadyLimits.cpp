// Transient gas simulation: the flow limits of the steady initial state.
// A feed or an element that holds a pressure lets the flow through that the
// network draws; when that steady flow lies outside the flow limits of its
// card the initial state is not what the feed or element can deliver, and
// the user is told so before the time loop switches it at its limit.
#include "zlxmrx/MrxRun.h"

#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxTopology.h"

namespace {

constexpr const char* kFeedLine =
    "(/,1X,4A4,4X,2A4,1X,A4,': STATIONAERER ZUFLUSS',F10.3,A11,F10.3,' [1000 NM3/H]',2X,2A4,2X,"
    "A4)";
constexpr const char* kElementLine =
    "(/,1X,4A4,4X,2A4,' VON ',A4,' NACH ',A4,': STATIONAERER DURCHFLUSS',F10.3,A11,F10.3,"
    "' [1000 NM3/H]',2X,2A4,2X,A4)";
// The mode of a feed or element that holds a pressure within flow limits,
// and the states in which its flow is free: it holds a pressure or a
// pressure difference.
constexpr int32_t kPressureMode = 3;
constexpr int32_t kFirstFree = 3, kLastFree = 5;

bool FlowFree(int32_t mode, int32_t state)
{
    return mode == kPressureMode && state >= kFirstFree && state <= kLastFree;
}

// The limit that the flow q leaves, with its word; none when within.
struct Crossed {
    const char* word = nullptr;
    float limit = 0;
};

Crossed Crossing(float q, float low, float high)
{
    if (q > high)
        return {" UEBER QMAX", high};
    if (q < low)
        return {" UNTER QMIN", low};
    return {};
}

float Thousands(const MrxData& d, float q)
{
    return q * 3.6f / d.RHON;
}

} // namespace

void WarnSteadyFlowLimits(MrxData& d, const MrxRun& r)
{
    const MrxMarks m = WarningMarks(d);
    const std::string key = A4(d.BATAB[d.KBLOCK]);
    for (int32_t i = 1; i <= d.NKGRP[1]; ++i) {
        const Crossed c = FlowFree(r.SZU[i], r.SZUA[i]) ? Crossing(r.QKN[i], r.SPQGR[i], r.SPQN[i])
                                                         : Crossed{};
        if (c.word == nullptr)
            continue;
        for (int32_t unit : {d.KANBIL, d.KANLOG, d.KANPRN})
            MrxWrite(d, unit, kFeedLine, m.m1, m.m2, m.m3, m.m4, A4(d.ELTXT[11]), A4(d.ELTXT[12]),
                     A4(d.KNAME[i]), Thousands(d, r.QKN[i]), std::string(c.word),
                     Thousands(d, c.limit), m.betr1, m.betr2, key);
    }
    for (int32_t j = 1; j <= d.NELEM; ++j) {
        const Crossed c =
            FlowFree(r.EZU[j], r.EZUA[j]) ? Crossing(r.QEL[j], r.ELQGR[j], r.ELQN[j]) : Crossed{};
        if (c.word == nullptr)
            continue;
        const auto [w1, w2] = ElementWords(d, j);
        for (int32_t unit : {d.KANBIL, d.KANLOG, d.KANPRN})
            MrxWrite(d, unit, kElementLine, m.m1, m.m2, m.m3, m.m4, w1, w2, A4(d.ELANF[j]),
                     A4(d.ELEND[j]), Thousands(d, r.QEL[j]), std::string(c.word),
                     Thousands(d, c.limit), m.betr1, m.betr2, key);
    }
}
