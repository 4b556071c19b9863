// The water and steam operations on pressure and temperature: choice of the
// region from (p, T), dispatch of a property to the equation of its region,
// and the six public (p, t) operations in bar and °C.
#include "calc/CCALC/WaterSteam.h"
#include "calc/CCALC/WsCache.h"
#include "calc/CCALC/WsOperations.h"
#include "calc/CCALC/WsRegion3.h"
#include "calc/CCALC/WsRegions.h"

namespace ws {
namespace {

thread_local OneEntryCache<int> gRegionCache;  // (p, T) -> region code

int SelectRegion(double p, double T)
{
    if (T < 273.15 || T > 2273.15 || p > 100 || p < 0.0005)
        return kOutOfRange;
    if (T <= 623.15)
        return SatPressureT(T) <= p ? 1 : 2;  // on the saturation line: liquid
    if (T <= 863.15)
        return B23Pressure(T) < p ? 3 : 2;   // on the boundary B23: region 2
    if (T <= 1073.15)
        return 2;
    return p <= 10 ? 5 : kOutOfRange;        // region 5 ends at 10 MPa
}

// A public (p [bar], t [°C]) operation: one property of the region's equation.
Props PropsPT(double pBar, double tCelsius)
{
    const double p = 0.1 * pBar, T = tCelsius + 273.15;
    int code = kOutOfRange;
    RegionPT(p, T, code);
    return code == kOutOfRange ? Props{} : PropsByRegion(p, T, code);
}

} // namespace

void RegionPT(const double& p, const double& T, int& code)
{
    code = gRegionCache.Hit(p, T) ? gRegionCache.result : SelectRegion(p, T);
    gRegionCache.Store(p, T, code);
}

Props PropsByRegion(const double& p, const double& T, int& code)
{
    if (code == kOutOfRange)
        RegionPT(p, T, code);
    switch (code) {
    case 1:
        return R1Props(p, T);
    case 2:
        return R2Props(p, T);
    case 5:
        return R5Props(p, T);
    case 3: {
        const double v = R3VolumePT(p, T);
        return v == 0 ? Props{} : R3Props(v, T);
    }
    default:
        return Props{};
    }
}

double VolumeByRegion(const double& p, const double& T, int& code) { return PropsByRegion(p, T, code).v; }
double EnthalpyByRegion(const double& p, const double& T, int& code) { return PropsByRegion(p, T, code).h; }
double EntropyByRegion(const double& p, const double& T, int& code) { return PropsByRegion(p, T, code).s; }
double HeatCapacityByRegion(const double& p, const double& T, int& code) { return PropsByRegion(p, T, code).cp; }
double SoundSpeedByRegion(const double& p, const double& T, int& code) { return PropsByRegion(p, T, code).w; }

} // namespace ws

double WsDensityPT(const double& p, const double& t) { return ws::Reciprocal(ws::PropsPT(p, t).v); }
double WsVolumePT(const double& p, const double& t) { return ws::PropsPT(p, t).v; }
double WsEnthalpyPT(const double& p, const double& t) { return ws::PropsPT(p, t).h; }
double WsEntropyPT(const double& p, const double& t) { return ws::PropsPT(p, t).s; }
double WsHeatCapacityPT(const double& p, const double& t) { return ws::PropsPT(p, t).cp; }
double WsSoundSpeedPT(const double& p, const double& t) { return ws::PropsPT(p, t).w; }
