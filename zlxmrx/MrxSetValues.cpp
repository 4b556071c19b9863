// Transient gas simulation: the nodes' set values from the hourly profiles
// (a step function of the clock hour) and the time functions (piecewise
// linear in the clock time).
#include "zlxmrx/MrxSetValues.h"

#include "zlxmrx/MrxStores.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float HOUR = 3600.0f;   // s

// The hour slot (1..24) of a clock time. The hour is counted down to the
// full hour before, also before 0 (the day before), so that a slot holds
// from the full hour on and the slot stays within the day's 24 values.
int32_t HourSlot(float time)
{
    const auto hours = static_cast<int64_t>(std::floor(time / HOUR));
    const int64_t hour = ((hours % HOURS) + HOURS) % HOURS;
    return static_cast<int32_t>(hour) + 1;
}

// The value of time function k at the clock time.
float FunctionValue(const MrxData& d, int32_t k, float time)
{
    const int32_t a = d.ZFZEIG[2 * k - 1];
    const int32_t e = a + d.ZFZEIG[2 * k] - 1;
    if (time <= d.ZFZEIT[a])
        return d.ZFWERT[a];
    for (int32_t p = a + 1; p <= e; ++p) {
        if (time <= d.ZFZEIT[p]) {
            const float t0 = d.ZFZEIT[p - 1];
            const float w0 = d.ZFWERT[p - 1];
            return w0 + (time - t0) * (d.ZFWERT[p] - w0) / (d.ZFZEIT[p] - t0);
        }
    }
    return d.ZFWERT[e];
}

} // namespace

void SRABEM(const MrxData& d, float time, std::span<float> flows)
{
    const int32_t h = HourSlot(time);
    for (int32_t i = 1; i <= d.NKNOT; ++i) {
        const int32_t slot = d.IPROF[i];
        flows[i] = slot != 0 ? d.QPROF[SlotIndex(h, slot)] : 0.0f;
    }
}

void SRABEF(const MrxData& d, float time, std::span<float> flows, std::span<float> pressures)
{
    for (int32_t i = 1; i <= d.NKNOT; ++i) {
        const int32_t entry = d.KNZFKT[i];
        if (entry == 0)
            continue;
        const float value = FunctionValue(d, std::abs(entry), time);
        if (entry < 0)
            flows[i] = value;
        else
            pressures[i] = value;
    }
}
