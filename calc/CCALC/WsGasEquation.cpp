// Properties from the ideal-gas plus residual Gibbs equation of regions 2
// and 5, by the relations v = (R T/p) π γπ, h = R T τ γτ, s = R (τ γτ − γ),
// cp = −R τ² γττ and the speed of sound from the residual derivatives.
#include "calc/CCALC/WsGasEquation.h"

#include <cmath>

namespace ws {

Props GasEquationProps(const GasEquation& eq, double p, double T)
{
    const double pi = p, tau = eq.Tstar / T;

    // Ideal-gas part: γ°π = 1/π is used in closed form below.
    double g0 = std::log(pi), g0t = 0, g0tt = 0;
    for (const Term& t : eq.ideal) {
        g0 += t.n * std::pow(tau, t.J);
        g0t += t.n * t.J * std::pow(tau, t.J - 1);
        g0tt += t.n * t.J * (t.J - 1) * std::pow(tau, t.J - 2);
    }

    // Residual part and its derivatives.
    const double b = tau - eq.tauShift;
    double gr = 0, grp = 0, grpp = 0, grt = 0, grtt = 0, grpt = 0;
    for (const Term& t : eq.residual) {
        const double piI = std::pow(pi, t.I), piI1 = std::pow(pi, t.I - 1);
        const double bJ = std::pow(b, t.J), bJ1 = std::pow(b, t.J - 1);
        gr += t.n * piI * bJ;
        grp += t.n * t.I * piI1 * bJ;
        grpp += t.n * t.I * (t.I - 1) * std::pow(pi, t.I - 2) * bJ;
        grt += t.n * piI * t.J * bJ1;
        grtt += t.n * piI * t.J * (t.J - 1) * std::pow(b, t.J - 2);
        grpt += t.n * t.I * piI1 * t.J * bJ1;
    }

    Props r;
    r.v = kR * 1e-3 * T / p * pi * (1.0 / pi + grp);  // m³/kg with p in MPa
    r.h = kR * T * tau * (g0t + grt);
    r.s = kR * (tau * (g0t + grt) - (g0 + gr));
    r.cp = -kR * tau * tau * (g0tt + grtt);
    const double x = 1 + pi * grp - tau * pi * grpt;
    const double num = 1 + 2 * pi * grp + pi * pi * grp * grp;
    const double den = (1 - pi * pi * grpp) + x * x / (tau * tau * (g0tt + grtt));
    r.w = std::sqrt(kR * 1e3 * T * num / den);
    return r;
}

} // namespace ws
