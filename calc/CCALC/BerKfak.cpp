// Real-gas factor of gas and steam.
#include "calc/CCALC/BerKfak.h"

#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/Trace.h"

#include <cmath>

GasState gGasState;

namespace {

constexpr float kPMin = 0.1f;
constexpr float kPMax = 100.0f;
constexpr float kTMin = -150.0f;
constexpr float kHsMin = 5.0f;
constexpr float kHsMax = 15.0f;

// Clamps v into [lo, hi], writing the warning format with the value (or
// without it when withValue is false) when it lies outside.
void Clamp(float& v, float lo, float hi, const char* format, bool withValue)
{
    if (v >= lo && v <= hi)
        return;
    if (withValue)
        f_wrtseq(gBerCom.nulog, format, "%g \n", v);
    else
        f_wrtseq(gBerCom.nulog, format, "\n");
    v = v < lo ? lo : hi;
}

} // namespace

float berkoch(float& T, float& p)
{
    const double tk = T;
    const double pb = p;
    if (!(tk > 273.15 && tk <= 647.3 && pb > 0.0 && pb <= 221.287))
        return 1.0f;
    const double theta = tk / 100.0;
    const double P = pb * 10000.0 / 0.980665;
    const double w = (P * P * (0.00013088 / std::pow(theta, 14.0) + 43790000.0 / std::pow(theta, 31.6))
                      + 0.9172 / std::pow(theta, 2.82))
                     * P / (47.06 * tk);
    return static_cast<float>((1.0 - w) / 0.961453);
}

void berkfak(int32_t& err)
{
    GasState& s = gGasState;
    const bool gas = gBerCom.medium == 'G';
    const float tMax = gas ? 100.0f : 420.0f;
    const bool showValue = !gBerCom.optidia;
    Clamp(s.p, kPMin, kPMax, "(' Achtung: UNPLAUSIBLER DRUCK P =',e12.5)", showValue);
    Clamp(s.t, kTMin, tMax, "(' Achtung: UNPLAUSIBLE TEMPERATUR T =',e12.5)", showValue);
    err = 0;
    if (gas) {
        Clamp(s.hs, kHsMin, kHsMax, "(' Achtung: UNPLAUSIBLER BRENNWERT B =',e12.5)", true);
        s.k = static_cast<float>(gBerCom.kconst + gBerCom.kpress * s.p);
        if (s.kfmethod == 1 || s.kfmethod == 2) {
            // The NX-19 and SGERG-88 equations are not in this build: the
            // run keeps the linear factor and is marked as failed.
            TraceMsg(0, "berkfak: real-gas method %d is not available in this build\n", s.kfmethod);
            gBerCom.dataFileErrorFlag = 1;
        }
        return;
    }
    float T = s.t + 273.15f;
    float p = s.p;
    s.k = berkoch(T, p);
    float T2 = T + 2.0f;
    float p1 = p + 1.0f;
    s.dkdt = (berkoch(T2, p) - s.k) / 2.0f;
    s.dkdp = (berkoch(T, p1) - s.k) / 1.0f;
}

const char* berstamp()
{
    return "M7.0.A8 C Dec 19 2011 15:45:11";
}
