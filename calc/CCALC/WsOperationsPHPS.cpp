// The water and steam operations on pressure and entropy and on pressure
// and enthalpy: choice of the region (wet steam included) from (p, s) or
// (p, h), the temperature by region, and the twelve public operations in bar.
// Wet steam is a mixture of the saturated phases at the saturation
// temperature, weighted by the given entropy or enthalpy.
#include "calc/CCALC/WaterSteam.h"
#include "calc/CCALC/WsBackward.h"
#include "calc/CCALC/WsCache.h"
#include "calc/CCALC/WsOperations.h"
#include "calc/CCALC/WsRegion3.h"
#include "calc/CCALC/WsRegions.h"
#include "calc/CCALC/WsSaturation.h"

namespace ws {
namespace {

using Function = double (*)(const double&, const double&);

// What distinguishes the (p, s) from the (p, h) operations. "x" is the
// given property (s or h), "other" the one the mixture rule yields (h or s).
struct Axis {
    double low, high;                 // range of x
    double (*x)(const Props&);        // x as a property of a state
    double (*other)(const Props&);
    Function t1, t2, t3, t5;          // temperature by region
    double region2Max;                // x up to which a state is region 2 for p ≤ p623
    double region5Sure;               // x below which a region 5 state is below 2273.15 K
    double region5Beyond;             // x from which it is above 2273.15 K at every p
    double split623;                  // s′ (or h″) at 623.15 K
    double region2Over;               // x above which p > p623 is beyond region 2
    OneEntryCache<int>& (*cache)();   // this thread's selection cache
};

double Entropy(const Props& r) { return r.s; }
double Enthalpy(const Props& r) { return r.h; }

OneEntryCache<int>& CachePS()
{
    thread_local OneEntryCache<int> cache;  // (p, s) -> code
    return cache;
}

OneEntryCache<int>& CachePH()
{
    thread_local OneEntryCache<int> cache;  // (p, h) -> code
    return cache;
}

const Axis kPS{-0.5, 14, Entropy, Enthalpy,
               R1TemperaturePS, R2TemperaturePS, R3TemperaturePS, R5TemperaturePS,
               7.15, 9.423909357921552, 13.99764756652987, 3.778281339544279, 7.2, CachePS};
const Axis kPH{-0.05, 7400, Enthalpy, Entropy,
               R1TemperaturePH, R2TemperaturePH, R3TemperaturePH, R5TemperaturePH,
               4080, 7374.751711911952043, 7376.980306192378, 2563.592003888252, 4090, CachePH};

// Region up to the saturation pressure at 623.15 K: 1, wet, 2 or 5.
int RegionLowPressure(const Axis& ax, double p, double x)
{
    const double Ts = SatTemperatureP(p);
    if (x <= ax.x(R1Props(p, Ts))) {
        double T = ax.t1(p, x);
        if (T >= 273.125 && T < 273.15)
            T = 273.15;
        return T >= 273.15 ? 1 : kOutOfRange;
    }
    if (x < ax.x(R2Props(p, Ts)))
        return kWetSteam;
    if (x <= ax.region2Max || x <= ax.x(R2Props(p, 1073.1501)))
        return 2;
    if (p <= 10 && (x < ax.region5Sure || (x < ax.region5Beyond && ax.t5(p, x) <= 2273.2)))
        return 5;
    return kOutOfRange;
}

// Region above the saturation pressure at 623.15 K: 1, 3 or 2.
int RegionHighPressure(const Axis& ax, double p, double x)
{
    if (x < ax.split623) {
        if (ax.x(R1Props(p, 623.15)) < x)
            return 3;
        return ax.x(R1Props(p, 273.125)) <= x ? 1 : kOutOfRange;
    }
    if (x > ax.region2Over)
        return kOutOfRange;
    if (ax.x(R2Props(p, B23Temperature(p))) > x)
        return 3;
    return ax.x(R2Props(p, 1073.175)) >= x ? 2 : kOutOfRange;
}

// Saturated liquid and vapour at p [MPa] below the critical pressure, at
// the saturation temperature Ts. False when a saturated density failed.
bool SaturatedPhases(double p, double& Ts, Props& liq, Props& vap)
{
    Ts = SatTemperatureP(p);
    if (Ts <= 623.15) {
        liq = R1Props(p, Ts);
        vap = R2Props(p, Ts);
        return true;
    }
    double rhoVap = 0, rhoLiq = 0, Tout = 0;
    SatDensitiesR3(Ts, p, rhoVap, rhoLiq, Tout);
    if (rhoVap == 0 || rhoLiq == 0)
        return false;
    liq = R3Props(1.0 / rhoLiq, Ts);
    vap = R3Props(1.0 / rhoVap, Ts);
    return true;
}

int SelectRegion(const Axis& ax, double p, double x)
{
    if (p > 100 || p < 0.0005 || x < ax.low || x > ax.high)
        return kOutOfRange;
    int code = p <= kP623 ? RegionLowPressure(ax, p, x) : RegionHighPressure(ax, p, x);
    if (code == 3 && p < kPc) {  // region 3 below the critical point may be wet
        double Ts = 0;
        Props liq, vap;
        if (SaturatedPhases(p, Ts, liq, vap) && ax.x(liq) < x && x < ax.x(vap))
            code = kWetSteam;
    }
    return code;
}

void Region(const Axis& ax, double p, double x, int& code)
{
    OneEntryCache<int>& cache = ax.cache();
    code = cache.Hit(p, x) ? cache.result : SelectRegion(ax, p, x);
    cache.Store(p, x, code);
}

double TemperatureByRegion(const Axis& ax, double p, double x, int& code)
{
    if (code == kOutOfRange)
        Region(ax, p, x, code);
    switch (code) {
    case 1: {
        const double T = ax.t1(p, x);
        return T >= 273.125 && T < 273.15 ? 273.15 : T;
    }
    case 2: {
        const double T = ax.t2(p, x);
        return T > 1073.15 && T <= 1073.175 ? 1073.15 : T;
    }
    case 3:
        return ax.t3(p, x);
    case 5:
        return ax.t5(p, x);
    case kWetSteam:
        return SatTemperatureP(p);
    default:
        return 0;
    }
}

enum class Out { Temperature, Other, Density, Volume, HeatCapacity, SoundSpeed };

// Wet steam: the saturated phases mixed by the quality from x.
double WetSteam(const Axis& ax, Out out, double p, double x)
{
    double Ts = 0;
    Props liq, vap;
    if (out == Out::HeatCapacity || out == Out::SoundSpeed || !SaturatedPhases(p, Ts, liq, vap))
        return 0;
    const double q = (x - ax.x(liq)) / (ax.x(vap) - ax.x(liq));  // quality
    const double v = liq.v + (vap.v - liq.v) * q;
    switch (out) {
    case Out::Temperature:
        return Ts - 273.15;
    case Out::Other:
        return ax.other(liq) + (ax.other(vap) - ax.other(liq)) * q;
    case Out::Density:
        return Reciprocal(v);
    default:
        return v;
    }
}

// A public operation: p in bar, x in kJ/(kg K) or kJ/kg.
double Operation(const Axis& ax, Out out, double pBar, double x)
{
    const double p = 0.1 * pBar;
    int code = kOutOfRange;
    Region(ax, p, x, code);
    if (code == kOutOfRange)
        return 0;
    if (code == kWetSteam)
        return WetSteam(ax, out, p, x);
    const double T = TemperatureByRegion(ax, p, x, code);
    if (T == 0)  // failed region 3 iteration: nothing is evaluated at 0 K
        return 0;
    if (out == Out::Temperature)
        return T - 273.15;
    const Props r = PropsByRegion(p, T, code);
    switch (out) {
    case Out::Other:
        return ax.other(r);
    case Out::Density:
        return Reciprocal(r.v);
    case Out::Volume:
        return r.v;
    case Out::HeatCapacity:
        return r.cp;
    default:
        return r.w;
    }
}

} // namespace

void RegionPS(const double& p, const double& s, int& code) { Region(kPS, p, s, code); }
void RegionPH(const double& p, const double& h, int& code) { Region(kPH, p, h, code); }

double TemperatureByRegionPS(const double& p, const double& s, int& code)
{
    return TemperatureByRegion(kPS, p, s, code);
}

double TemperatureByRegionPH(const double& p, const double& h, int& code)
{
    return TemperatureByRegion(kPH, p, h, code);
}

} // namespace ws

using ws::Out;

double WsTemperaturePS(const double& p, const double& s) { return ws::Operation(ws::kPS, Out::Temperature, p, s); }
double WsEnthalpyPS(const double& p, const double& s) { return ws::Operation(ws::kPS, Out::Other, p, s); }
double WsDensityPS(const double& p, const double& s) { return ws::Operation(ws::kPS, Out::Density, p, s); }
double WsVolumePS(const double& p, const double& s) { return ws::Operation(ws::kPS, Out::Volume, p, s); }
double WsHeatCapacityPS(const double& p, const double& s) { return ws::Operation(ws::kPS, Out::HeatCapacity, p, s); }
double WsSoundSpeedPS(const double& p, const double& s) { return ws::Operation(ws::kPS, Out::SoundSpeed, p, s); }

double WsTemperaturePH(const double& p, const double& h) { return ws::Operation(ws::kPH, Out::Temperature, p, h); }
double WsEntropyPH(const double& p, const double& h) { return ws::Operation(ws::kPH, Out::Other, p, h); }
double WsDensityPH(const double& p, const double& h) { return ws::Operation(ws::kPH, Out::Density, p, h); }
double WsVolumePH(const double& p, const double& h) { return ws::Operation(ws::kPH, Out::Volume, p, h); }
double WsHeatCapacityPH(const double& p, const double& h) { return ws::Operation(ws::kPH, Out::HeatCapacity, p, h); }
double WsSoundSpeedPH(const double& p, const double& h) { return ws::Operation(ws::kPH, Out::SoundSpeed, p, h); }
