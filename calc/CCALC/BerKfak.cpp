// Real-gas factor of gas and steam.
#include "calc/CCALC/BerKfak.h"

#include "calc/CCALC/BerSgerg.h"

#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/Trace.h"

#include <algorithm>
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

// The deviation function E of NX-19 over its regions of adjusted
// temperature (boundary 85 degF) and adjusted pressure (1300 psi); the
// region tests keep a band of 1e-14.
double Nx19E(double tau, double pi)
{
    constexpr double kBand = 1e-14;
    if (tau >= 1.09 - kBand) {
        const double u = std::max(0.0, tau - 1.09);
        const double su = std::sqrt(u);
        return 1.0 - 0.00075 * std::pow(pi, 2.3) * std::exp(-20.0 * u)
               - 0.0011 * su * pi * pi * std::pow(2.17 - pi + 1.4 * su, 2.0);
    }
    const double u = 1.09 - tau;
    const double base = 1.0 - 0.00075 * std::pow(pi, 2.3) * (2.0 - std::exp(-20.0 * u));
    if (pi < 1.3 - kBand)
        return base - 1.317 * std::pow(u, 4.0) * pi * (1.69 - pi * pi);
    const double poly = 200.0 * std::pow(u, 6.0) - 0.03249 * u + 2.0167 * u * u - 18.028 * std::pow(u, 3.0)
                        + 42.844 * std::pow(u, 4.0);
    return base + 0.455 * poly * (pi - 1.3) * (1.69 * std::pow(2.0, 1.25) - pi * pi);
}

// Z of NX-19 at t (degC) and p (bar) with the adjustment factors of the
// gas.
double Nx19Z(double t, double p, double fp, double ft)
{
    const double tau = (1.8 * t + 492.0) * ft / 500.0;
    const double pi = (fp * p * 14.50376 + 14.7) / 1000.0;
    const double m = 0.0330378 / std::pow(tau, 2.0) - 0.0221323 / std::pow(tau, 3.0) + 0.0161353 / std::pow(tau, 5.0);
    const double n = (0.265827 / std::pow(tau, 2.0) + 0.0457697 / std::pow(tau, 4.0) - 0.133185 / tau) / m;
    const double e = Nx19E(tau, pi);
    const double b = (3.0 - m * n * n) / (9.0 * m * pi * pi);
    const double bb = (9.0 * n - 2.0 * m * n * n * n) / (54.0 * m * pi * pi * pi) - e / (2.0 * m * pi * pi);
    const double d = std::cbrt(bb + std::sqrt(bb * bb + b * b * b));
    return std::pow(1.0 + 0.00132 / std::pow(tau, 3.25), 2.0) / (b / d - d + n / (3.0 * pi));
}

// The calorific-value correction of the modified method.
double Nx19Correction(double p, double t, double hs, double d, double x)
{
    const double v = t + 273.15;
    const double u = 3.6 * hs;
    const double u2 = u * u, u3 = u2 * u, d2 = d * d, x2 = x * x, v2 = v * v, p2 = p * p;
    return 1.0 - 1.233507e-8 * p * u3 * d2 + 9.58405e-7 * p * v - 9.218982e-10 * p * v * u2 * d2 * x2
           - 1.76419e-12 * p * v2 * u2 * x2 + 5.449614e-12 * p * v2 * u2 * d * x2 - 1.350988e-14 * p * v2 * u3 * x
           - 7.622085e-12 * p2 * u3 * x - 5.43367e-9 * p2 * v * d2 + 1.47958e-11 * p2 * v2 * d2 * x;
}

} // namespace

float bernx19(float t, float p, float hs, float d, float co2, float n2, int correction)
{
    const double fp = 156.47 / (160.8 - 7.22 * d + co2 - 0.392 * n2);
    const double ft = 226.29 / (99.15 + 211.9 * d - co2 - 1.681 * n2);
    double z = Nx19Z(t, p, fp, ft);
    double zRef = Nx19Z(0.0, 1.01325, fp, ft);
    if (correction) {
        z *= Nx19Correction(p, t, hs, d, co2);
        zRef *= Nx19Correction(1.01325, 0.0, hs, d, co2);
    }
    return static_cast<float>(z / zRef);
}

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
        if (s.kfmethod == 1) {
            s.k = bernx19(s.t, s.p, s.hs, s.d, s.co2, s.n2, 1);
            s.dkdt = (bernx19(s.t + 2.0f, s.p, s.hs, s.d, s.co2, s.n2, 1) - s.k) / 2.0f;
            s.dkdp = (bernx19(s.t, s.p + 1.0f, s.hs, s.d, s.co2, s.n2, 1) - s.k) / 1.0f;
        } else if (s.kfmethod == 2) {
            const double rhon = gBerCom.rhon[0];
            s.k = static_cast<float>(bersgerg(s.p, s.t, s.hs, rhon, s.co2, s.h2));
            s.dkdt = static_cast<float>((bersgerg(s.p, s.t + 2.0, s.hs, rhon, s.co2, s.h2) - s.k) / 2.0);
            s.dkdp = static_cast<float>((bersgerg(s.p + 1.0, s.t, s.hs, rhon, s.co2, s.h2) - s.k) / 1.0);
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
