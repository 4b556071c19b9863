// Shared by the files of the temperature stages, not by their callers.
#pragma once

#include "calc/CCALC/BerTemp.h"
#include "calc/CCALC/SolverCommon.h"

#include <cstdint>

namespace bertem_detail {

void ResetFlowOrderSteps();
void ResetLinkModel();

// Medium groups.
inline bool ThermalGroup(char m)
{
    return m == 'F' || m == 'D' || m == 'C';
}

// A node is the supply-side steam node of a steam run.
inline bool SteamNode(const TempKernelArrays& a, int32_t n)
{
    return gBerCom.steamMode && (a.kni[n] & kTempNodeSupply);
}

inline float Get(const float* arr, int32_t i)
{
    return arr ? arr[i] : 0.0f;
}

inline void Put(float* arr, int32_t i, double v)
{
    if (arr)
        arr[i] = static_cast<float>(v);
}

// The ambient temperature of a link: its own, else the cell tu (0 counts
// as 273.15 K).
inline double AmbientOf(const TempKernelArrays& a, int32_t j)
{
    const float own = Get(a.linkTempSet, j);
    if (own != 0.0f)
        return own + 273.15;
    return gBerCom.tu != 0.0 ? gBerCom.tu : 273.15;
}

// A plain pipe: pipe index, no closing element, no heat generator, not a
// loss-free link of a condensing run.
inline bool PlainPipe(const TempKernelArrays& a, int32_t j)
{
    const int16_t s = a.sni[j];
    return j <= gBerCom.llei && !(s & kTempLinkClosing) && !(s & kTempLinkHeatGen)
           && !((s & kTempLinkNoLoss) && gBerCom.kond);
}

} // namespace bertem_detail
