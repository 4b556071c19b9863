// Temperature from pressure and enthalpy or entropy in regions 3 and 5,
// where the formulation has no backward equation here: the root finder on
// the basic equation, from a fitted start value (region 3) or from a fixed
// temperature bracket (region 5). Each region 3 residual runs the density
// iteration, which runs the root finder again, nested.
#include "calc/CCALC/WsBackward.h"
#include "calc/CCALC/WsRegion3.h"
#include "calc/CCALC/WsRegions.h"
#include "calc/CCALC/WsRootFinder.h"

#include <cmath>
#include <limits>

namespace ws {
namespace {

constexpr double kR3Tolerance = 1e-9;  // relative in T
constexpr double kR5Tolerance = 1e-6;

// Region 3 property at (p, T) through the density iteration; NaN when the
// iteration fails, which makes the temperature iteration report failure.
double R3PropertyAt(double p, double T, double (*prop)(const double&, const double&))
{
    const double v = R3VolumePT(p, T);
    return v == 0 ? std::numeric_limits<double>::quiet_NaN() : prop(v, T);
}

// Bracket [lower, upper] of the region 3 temperature iteration around T0.
void R3Bracket(double p, double T0, double shrink, double grow, double& lower, double& upper)
{
    lower = T0 < 629 ? 623.15 : shrink * T0;
    const double TB = B23Temperature(p);
    upper = TB / 1.01 < T0 ? TB : grow * T0;
}

double R3Solve(double p, double target, double T0, double shrink, double grow, Residual f)
{
    double lower = 0, upper = 0;
    R3Bracket(p, T0, shrink, grow, lower, upper);
    int status = kRootFound;
    const double T = FindRoot(lower, upper, f, target, p, kR3Tolerance, status);
    if (status != kRootFound)
        return 0.0;
    // The step test is also met where the pair collapses without enclosing
    // a root: accept T only where it meets the target (NaN does not).
    const double residual = f(T, p, target);
    return std::fabs(residual) <= 1e-6 * std::fmax(std::fabs(target), 1.0) ? T : 0.0;
}

} // namespace

double R3EnthalpyResidual(double T, double p, double h) { return R3PropertyAt(p, T, R3Enthalpy) - h; }
double R3EntropyResidual(double T, double p, double s) { return R3PropertyAt(p, T, R3Entropy) - s; }
double R5EnthalpyResidual(double T, double p, double h) { return R5Enthalpy(p, T) - h; }
double R5EntropyResidual(double T, double p, double s) { return R5Entropy(p, T) - s; }

double R3StartTemperaturePS(double p, double s)
{
    const double pi = p / kPc - 1;
    const double sg = 0.2266534748360934659 * s - 1;  // s over the critical entropy, less 1
    return 646.350957423454 + 67.2054900478099 * pi - 15.4539626100284 * pi * pi +
           1.64063096179835 * pi * pi * pi +
           sg * (339.504918981144 * pi - 80.8665059602751 * pi * pi +
                 8.49001610510301 * pi * pi * pi) -
           260.117974798217 * sg * sg + 3252.66519415985 * sg * sg * sg +
           4686.59047913868 * sg * sg * sg * sg * pi;
}

double R3StartTemperaturePH(double p, double h)
{
    const double pi = p / kPc - 1;
    const double eta = 0.00047903116633734406 * h - 1;  // h over the critical enthalpy, less 1
    return 646.836937239618 + 62.7217723183194 * pi - 18.0176207184787 * pi * pi +
           2.01708278241311 * pi * pi * pi +
           eta * (247.531572315595 * pi - 41.1717709139789 * pi * pi) -
           150.208861198343 * eta * eta +
           eta * eta * eta *
               (1431.77901876243 - 862.7348160796719867 * pi + 49.9470109089612 * pi * pi * pi);
}

double R3SolveTemperaturePS(double p, double s, double T0)
{
    return R3Solve(p, s, T0, 0.995, 1.005, R3EntropyResidual);
}

double R3SolveTemperaturePH(double p, double h, double T0)
{
    return R3Solve(p, h, T0, 0.996, 1.004, R3EnthalpyResidual);
}

double R3TemperaturePS(const double& p, const double& s)
{
    return R3SolveTemperaturePS(p, s, R3StartTemperaturePS(p, s));
}

double R3TemperaturePH(const double& p, const double& h)
{
    return R3SolveTemperaturePH(p, h, R3StartTemperaturePH(p, h));
}

double R5TemperaturePS(const double& p, const double& s)
{
    // Entropy above which the state lies in the upper bracket, by pressure.
    double split = 0;  // p < 0.1 MPa: one bracket for every entropy
    if (p >= 5)
        split = 8.5;
    else if (p >= 1)
        split = 9;
    else if (p >= 0.1)
        split = 9.5;
    double lower = 1073.15, upper = 2273.15;
    if (split > 0 && s < split)
        upper = 1823.15;
    else if (split > 0 && p >= 1)
        lower = 1323.15;
    int status = kRootFound;
    return FindRoot(lower, upper, R5EntropyResidual, s, p, kR5Tolerance, status);
}

double R5TemperaturePH(const double& p, const double& h)
{
    double lower = 1823.15, upper = 2273.15;
    if (h < 5000) {
        lower = 1073.15;
        upper = 1573.15;
    } else if (h < 6500) {
        lower = 1323.15;
        upper = 2073.15;
    }
    int status = kRootFound;
    return FindRoot(lower, upper, R5EnthalpyResidual, h, p, kR5Tolerance, status);
}

} // namespace ws
