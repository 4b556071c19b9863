// Transient gas simulation: entries of the time-dependent stores.
#include "zlxmrx/MrxStores.h"

#include "zlxmrx/MrxOutput.h"
#include "zlxmrx/MrxRoutines.h"
#include "zlxmrx/MrxTimes.h"

namespace {

constexpr const char* kNoFlowPointLine =
    "(/,1X,4A4,4X,'KEIN FLUSSZEITFUNKTIONS WERTEPAAR GEG. * ZEIT 0000 NUR ALS ABSCHLUSS "
    "VERWENDEN',2X,2A4,2X,A4,4X,2A4,2X,I4)";
constexpr const char* kNoPressurePointLine =
    "(/,1X,4A4,4X,'KEIN DRUCKZEITFUNKTIONS WERTEPAAR GEG. * ZEIT 0000 NUR ALS ABSCHLUSS "
    "VERWENDEN',2X,2A4,2X,A4,4X,2A4,2X,I4)";

constexpr float DAY = 86400.0f;         // s
constexpr float STEP = 2.0f;            // s between two points of the same time
constexpr float TO_MASS_FLOW = 3.6f;    // 1000 m3/h times density over this is kg/s

// The number of points: those before the first time 0.
int32_t PointCount(const MrxFunctionCard& card)
{
    int32_t m = 0;
    while (m < 8 && card.times[static_cast<size_t>(m)] != 0)
        ++m;
    return m;
}

// The clock time of a point in s, after the point stored before it.
float PointTime(float previous, int32_t clock)
{
    float t = RZEITI(clock);
    while (previous > t)
        t += DAY;
    if (previous == t)
        t += STEP;
    return t;
}

float PointValue(const MrxData& d, int32_t node, MrxFunctionKind kind, float value)
{
    if (kind == MrxFunctionKind::Pressure)
        return value * BAR_TO_PA + d.PATM;
    const float sign = node <= d.NKGRP[1] ? 1.0f : -1.0f;
    return value * d.RHON / TO_MASS_FLOW * sign;
}

void NoPoint(MrxData& d, MrxFunctionKind kind)
{
    const MrxMarks m = ErrorMarks(d);
    const char* format = kind == MrxFunctionKind::Flow ? kNoFlowPointLine : kNoPressurePointLine;
    MrxWrite(d, d.KANLOG, format, m.m1, m.m2, m.m3, m.m4, m.betr1, m.betr2,
             A4(d.BATAB[d.KBLOCK]), m.da1, m.da2, d.NKARTE);
    ++d.NFEHL;
}

} // namespace

int32_t StartNormProfile(MrxData& d, const Word& name)
{
    ++d.NPROF;
    GRENZE(d, d.NPROF, LIM_NOSIX1);
    d.PROFNA[d.NPROF] = name;
    if (d.NPROF < d.NGRENZ[LIM_NOSIX1])
        d.PROFNA[d.NPROF + 1] = d.BLANK;
    return d.NPROF;
}

int32_t NewProfileSlot(MrxData& d)
{
    ++d.NOMI;
    GRENZE(d, d.NOMI, LIM_NOMIX1);
    return d.NOMI;
}

void StoreTimeFunction(MrxData& d, int32_t node, MrxFunctionKind kind,
                       const MrxFunctionCard& card)
{
    const int32_t before = d.NIFU;
    const int32_t entry = d.KNZFKT[node];
    ++d.NIFU;
    GRENZE(d, d.NIFU, LIM_NIFUX1);
    const int32_t k = d.NIFU;
    d.KNZFKT[node] = kind == MrxFunctionKind::Flow ? -k : k;
    const int32_t m = PointCount(card);
    if (m == 0) {
        NoPoint(d, kind);
        // The number goes back, and the node keeps what it referred to.
        d.NIFU = before;
        d.KNZFKT[node] = entry;
        return;
    }
    d.ZFZEIG[2 * k] = m;
    if (k < d.NGRENZ[LIM_NIFUX1])
        d.ZFZEIG[2 * k + 1] = d.ZFZEIG[2 * k - 1] + m;
    for (int32_t j = 0; j < m; ++j) {
        ++d.NWFU;
        GRENZE(d, d.NWFU, LIM_NWFUX1);
        const size_t at = static_cast<size_t>(d.NWFU);
        const int32_t clock = card.times[static_cast<size_t>(j)];
        d.ZFZEIT[at] = j == 0 ? RZEITI(clock) : PointTime(d.ZFZEIT[at - 1], clock);
        d.ZFWERT[at] = PointValue(d, node, kind, card.values[static_cast<size_t>(j)]);
    }
}
