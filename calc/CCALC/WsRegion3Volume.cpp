// Specific volume of a region 3 state from pressure and temperature: a
// start volume from the backward equations, refined by the root finder on
// R3Pressure(1/ρ, T) = p within a narrow density bracket that stays on the
// start's side of the critical density.
#include "calc/CCALC/WsCache.h"
#include "calc/CCALC/WsRegion3.h"
#include "calc/CCALC/WsRegions.h"
#include "calc/CCALC/WsRootFinder.h"

#include <cmath>

namespace ws {
namespace {

thread_local OneEntryCache<double> gVolumeCache;  // (p, T) -> v

constexpr double kVolumeTolerance = 1e-6;  // relative step of the refinement

// A converged residual is small against its target; a false convergence
// leaves it at the size of the target.
bool MeetsTarget(double residual, double target)
{
    return std::fabs(residual) <= 1e-3 * std::fabs(target) + 1e-6;
}

} // namespace

double R3PressureResidual(double rho, double T, double p)
{
    return R3Pressure(1.0 / rho, T) - p;
}

double R3RefineDensity(const double& p, const double& T, const double& rhoStart,
                       const double& tol)
{
    const double a = 0.999 * rhoStart, b = 1.001 * rhoStart;
    double lower = a, upper = b;
    if (kRhoc >= rhoStart)
        upper = kRhoc >= b ? b : kRhoc;  // liquid-like start: stay above ρc
    else
        lower = kRhoc <= a ? a : kRhoc;  // vapour-like start: stay below ρc
    int status = kRootFound;
    const double rho = FindRoot(lower, upper, R3PressureResidual, p, T, tol, status);
    // The root finder's step test is also met where its pair collapses
    // without enclosing a root; such a point does not meet the pressure.
    if (status != kRootFound || !MeetsTarget(R3PressureResidual(rho, T, p), p))
        return 0.0;
    return rho;
}

void R3Subregion(const double& p, const double& T, int& k)
{
    const double pL = kPc + (T - kTc) / 3.727888;  // [MPa]
    if (p > 40)
        k = 7;
    else if (p <= kPc)
        k = T < SatTemperatureP(p) ? 1 : 4;
    else if (p <= 24)
        k = T <= kTc ? 1 : (p > pL ? 2 : 3);
    else
        k = p > pL ? 5 : 6;
}

double R3VolumePT(const double& p, const double& T)
{
    if (!gVolumeCache.Hit(p, T)) {
        int k = 0;
        R3Subregion(p, T, k);
        const double vStart = R3StartVolume(p, T, k);
        const double rho = R3RefineDensity(p, T, 1.0 / vStart, kVolumeTolerance);
        // A failed refinement gives 0, the library's value for "no result".
        gVolumeCache.result = Reciprocal(rho);
    }
    gVolumeCache.Store(p, T, gVolumeCache.result);
    return gVolumeCache.result;
}

} // namespace ws
