// Saturated liquid and vapour states of water and steam and the public
// operations on the saturation line. Up to 623.15 K a saturated state is the
// region 1 (liquid) or region 2 (vapour) state at the saturation pressure;
// above, both lie in region 3 and their densities are refined from the
// auxiliary saturated densities.
#include "calc/CCALC/WsSaturation.h"

#include "calc/CCALC/WaterSteam.h"
#include "calc/CCALC/WsConstants.h"
#include "calc/CCALC/WsRegion3.h"
#include "calc/CCALC/WsRegions.h"

#include <cmath>

namespace ws {
namespace {

constexpr double kSatDensityTolerance = 1e-9;

// ρ′/ρc = 1 + Σ b ϑ^(t/3), t = 1, 2, 5, 16, 43, 110.
constexpr double kLiqCoef[] = {1.99274064, 1.09965342, -0.510839303,
                               -1.75493479, -45.5170352, -6.74694450e5};
constexpr double kLiqExp[] = {1, 2, 5, 16, 43, 110};

// ln(ρ″/ρc) = Σ c ϑ^(t/6), t = 2, 4, 8, 18, 37, 71.
constexpr double kVapCoef[] = {-2.03150240, -2.68302940, -5.38626492,
                               -17.2991605, -44.7586581, -63.9201063};
constexpr double kVapExp[] = {2, 4, 8, 18, 37, 71};

// Density and properties of one saturated phase.
struct Phase {
    double rho = 0;
    Props props;
};

Phase PhaseOfVolume(const Props& props) { return {Reciprocal(props.v), props}; }

Phase PhaseOfDensity(double rho, double T)
{
    return rho == 0 ? Phase{} : Phase{rho, R3Props(1.0 / rho, T)};
}

// Both saturated phases at t [°C]; false outside 0 °C to the critical point.
bool SaturatedPhases(double t, Phase& liq, Phase& vap)
{
    const double T = t + 273.15;
    if (T > kTc || T < 273.15)
        return false;
    const double ps = SatPressureT(T);
    if (T <= 623.15) {
        liq = PhaseOfVolume(R1Props(ps, T));
        vap = PhaseOfVolume(R2Props(ps, T));
        return true;
    }
    double rhoVap = 0, rhoLiq = 0, Tout = 0;
    SatDensitiesR3(T, ps, rhoVap, rhoLiq, Tout);
    liq = PhaseOfDensity(rhoLiq, T);
    vap = PhaseOfDensity(rhoVap, T);
    return true;
}

Phase Liquid(double t)
{
    Phase liq, vap;
    return SaturatedPhases(t, liq, vap) ? liq : Phase{};
}

Phase Vapour(double t)
{
    Phase liq, vap;
    return SaturatedPhases(t, liq, vap) ? vap : Phase{};
}

} // namespace

double SatLiquidDensityAux(double T)
{
    const double b = std::pow(1 - T / kTc, 1.0 / 3);  // ϑ^(1/3)
    double sum = 1;
    for (int i = 0; i < 6; ++i)
        sum += kLiqCoef[i] * std::pow(b, kLiqExp[i]);
    return kRhoc * sum;
}

double SatVapourDensityAux(double T)
{
    const double b = std::pow(1 - T / kTc, 1.0 / 6);  // ϑ^(1/6)
    double sum = 0;
    for (int i = 0; i < 6; ++i)
        sum += kVapCoef[i] * std::pow(b, kVapExp[i]);
    return kRhoc * std::exp(sum);
}

void SatDensitiesR3(double T, double p, double& rhoVap, double& rhoLiq, double& Tout)
{
    if (std::fabs(kPc - p) < 1e-5) {
        Tout = SatTemperatureP(p);
        rhoLiq = SatLiquidDensityAux(Tout);
        rhoVap = SatVapourDensityAux(Tout);
        return;
    }
    rhoLiq = R3RefineDensity(p, T, SatLiquidDensityAux(T), kSatDensityTolerance);
    rhoVap = R3RefineDensity(p, T, SatVapourDensityAux(T), kSatDensityTolerance);
    Tout = T;
}

} // namespace ws

double WsSatTemperature(const double& p)
{
    const double pm = 0.1 * p;  // [MPa]
    return pm >= 0.0005 && pm <= ws::kPc ? ws::SatTemperatureP(pm) - 273.15 : 0.0;
}

double WsSatPressure(const double& t)
{
    const double T = t + 273.15;
    return T >= 273.15 && T <= ws::kTc ? 10 * ws::SatPressureT(T) : 0.0;
}

double WsSatDensityLiq(const double& t) { return ws::Liquid(t).rho; }
double WsSatDensityVap(const double& t) { return ws::Vapour(t).rho; }
double WsSatVolumeLiq(const double& t) { return ws::Liquid(t).props.v; }
double WsSatVolumeVap(const double& t) { return ws::Vapour(t).props.v; }
double WsSatEnthalpyLiq(const double& t) { return ws::Liquid(t).props.h; }
double WsSatEnthalpyVap(const double& t) { return ws::Vapour(t).props.h; }
double WsSatEntropyLiq(const double& t) { return ws::Liquid(t).props.s; }
double WsSatEntropyVap(const double& t) { return ws::Vapour(t).props.s; }
double WsSatHeatCapacityLiq(const double& t) { return ws::Liquid(t).props.cp; }
double WsSatHeatCapacityVap(const double& t) { return ws::Vapour(t).props.cp; }
double WsSatSoundSpeedLiq(const double& t) { return ws::Liquid(t).props.w; }
double WsSatSoundSpeedVap(const double& t) { return ws::Vapour(t).props.w; }
