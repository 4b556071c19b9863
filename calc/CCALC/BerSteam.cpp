// Saturation pressure and temperature of water and the barometric height
// formula of the solver.
#include "calc/CCALC/BerSteam.h"

#include "calc/CCALC/SolverCommon.h"

#include <algorithm>
#include <cmath>

float bersatp(float T)
{
    const double tk = T;
    if (tk <= 273.15)
        return 0.0001f;
    if (tk >= 647.3)
        return 221.28706f;
    const double t = tk - 273.16;
    const double tau = std::max(0.0, 374.11 - t);
    const double b = tk * tk - 293700.0;
    const double l = 5.42665 - 2005.1 / tk
                     + 1.3869e-4 * b * (std::pow(10.0, 1.1965e-11 * b * b) - 1.0) / tk
                     - 0.0044 * std::pow(10.0, -0.0057148 * std::pow(tau, 1.25));
    return static_cast<float>(std::pow(10.0, l) * 1.03323 * 0.980665);
}

float bersatt(float p)
{
    const double pb = p;
    if (pb <= 1e-7)
        return 273.15f;
    if (pb > 221.287)
        return 647.3f;
    const double t0 = 4060.0 / std::log(180413.0 / pb) - 236.0 + 273.15;
    const double pA = bersatp(static_cast<float>(t0 - 4.0));
    const double pB = bersatp(static_cast<float>(t0 - 2.0));
    if (pA == pB)
        return static_cast<float>(t0);
    const double t1 = t0 - 4.0 + (pb - pA) * 2.0 / (pB - pA);
    const double p1 = bersatp(static_cast<float>(t1));
    const double p2 = bersatp(static_cast<float>(t1 + 0.5));
    if (p1 == p2)
        return static_cast<float>(t0);
    return static_cast<float>(t1 + (pb - p1) * 0.5 / (p2 - p1));
}

float AtmPressAtHeight(float h)
{
    // Air density at the standard state and the standard pressure, as the
    // 32-bit floats the height formula was fitted with.
    constexpr double kAirDensity = 1.293f;
    constexpr double kStdPressure = 1.01325f;
    const double t = gBerCom.tu == 0.0 ? 273.15 : gBerCom.tu;
    return static_cast<float>(gBerCom.patm
                              * std::exp(-kAirDensity * 273.15 * 9.80665e-5 * h / (kStdPressure * t)));
}
