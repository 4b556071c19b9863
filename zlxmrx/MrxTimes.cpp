// Transient gas simulation: clock-time conversions, in single precision as
// the times are held.
#include "zlxmrx/MrxTimes.h"

#include <cmath>

float RZEITA(float seconds)
{
    float minutes = std::trunc(seconds / 60.0f);
    float hours = std::trunc(minutes / 60.0f);
    minutes = std::fmod(minutes, 60.0f);
    hours = std::fmod(hours, 24.0f);
    return minutes * 0.01f + hours;
}

float RZEITB(float clock)
{
    const float fraction = std::fmod(clock, 1.0f);
    const float minutes = std::fmod(clock - fraction, 100.0f);
    return (clock - minutes - fraction) * 36.0f + minutes * 60.0f + fraction * 100.0f;
}

float RZEITC(float seconds)
{
    const float rest = std::fmod(seconds, 60.0f);
    float minutes = std::trunc(seconds / 60.0f);
    const float hours = std::trunc(minutes / 60.0f);
    minutes = std::fmod(minutes, 60.0f);
    return hours * 100.0f + rest * 0.01f + minutes;
}

float RZEITI(int32_t clock)
{
    const int32_t hours = clock / 100;
    const int32_t minutes = clock - 100 * hours;
    return static_cast<float>(hours * 3600 + minutes * 60);
}
