// Region 3 properties from the dimensionless Helmholtz free energy
// φ(δ, τ) = n1 ln δ + Σ n δ^I τ^J, δ = ρ/322 kg/m³, τ = 647.096 K/T:
// p = ρ R T δ φδ, h = R T (τ φτ + δ φδ), s = R (τ φτ − φ),
// cp = R (−τ² φττ + (δ φδ − δ τ φδτ)² / (2 δ φδ + δ² φδδ)),
// w² = R T (2 δ φδ + δ² φδδ − (δ φδ − δ τ φδτ)² / (τ² φττ)), g = R T (φ + δ φδ).
#include "calc/CCALC/WsRegion3.h"

#include <cmath>

namespace ws {
namespace {

constexpr double kLogTerm = 1.0658070028513;  // n1 of the logarithmic term

constexpr Term kRegion3[] = {
    {0, 0, -15.732845290239},          {0, 1, 20.944396974307},
    {0, 2, -7.6867707878716},          {0, 7, 2.6185947787954},
    {0, 10, -2.808078114862},          {0, 12, 1.2053369696517},
    {0, 23, -0.0084566812812502},      {1, 2, -1.2654315477714},
    {1, 6, -1.1524407806681},          {1, 15, 0.88521043984318},
    {1, 17, -0.64207765181607},        {2, 0, 0.38493460186671},
    {2, 2, -0.85214708824206},         {2, 6, 4.8972281541877},
    {2, 7, -3.0502617256965},          {2, 22, 0.039420536879154},
    {2, 26, 0.12558408424308},         {3, 0, -0.2799932969871},
    {3, 2, 1.389979956946},            {3, 4, -2.018991502357},
    {3, 16, -0.0082147637173963},      {3, 26, -0.47596035734923},
    {4, 0, 0.0439840744735},           {4, 2, -0.44476435428739},
    {4, 4, 0.90572070719733},          {4, 26, 0.70522450087967},
    {5, 1, 0.10770512626332},          {5, 3, -0.32913623258954},
    {5, 26, -0.50871062041158},        {6, 0, -0.022175400873096},
    {6, 2, 0.094260751665092},         {6, 26, 0.16436278447961},
    {7, 2, -0.013503372241348},        {8, 26, -0.014834345352472},
    {9, 2, 0.00057922953628084},       {9, 26, 0.0032308904703711},
    {10, 0, 8.0964802996215e-05},      {10, 1, -0.00016557679795037},
    {11, 26, -4.4923899061815e-05},
};

struct Helmholtz {
    double f = 0, fd = 0, fdd = 0, ft = 0, ftt = 0, fdt = 0;
};

Helmholtz Evaluate(double delta, double tau)
{
    Helmholtz d;
    d.f = kLogTerm * std::log(delta);
    d.fd = kLogTerm / delta;
    d.fdd = -kLogTerm / (delta * delta);
    for (const Term& t : kRegion3) {
        const double dI = std::pow(delta, t.I), dI1 = std::pow(delta, t.I - 1);
        const double tJ = std::pow(tau, t.J), tJ1 = std::pow(tau, t.J - 1);
        d.f += t.n * dI * tJ;
        d.fd += t.n * t.I * dI1 * tJ;
        d.fdd += t.n * t.I * (t.I - 1) * std::pow(delta, t.I - 2) * tJ;
        d.ft += t.n * t.J * dI * tJ1;
        d.ftt += t.n * t.J * (t.J - 1) * dI * std::pow(tau, t.J - 2);
        d.fdt += t.n * t.I * t.J * dI1 * tJ1;
    }
    return d;
}

} // namespace

Props R3Props(double v, double T)
{
    const double delta = 1.0 / (kRhoc * v), tau = kTc / T;
    const Helmholtz d = Evaluate(delta, tau);
    const double dfd = delta * d.fd;
    const double x = dfd - delta * tau * d.fdt;
    const double y = 2 * dfd + delta * delta * d.fdd;
    Props r;
    r.v = v;
    r.h = kR * T * (tau * d.ft + dfd);
    r.s = kR * (tau * d.ft - d.f);
    r.cp = kR * (-tau * tau * d.ftt + x * x / y);
    r.w = std::sqrt(kR * 1e3 * T * (y - x * x / (tau * tau * d.ftt)));  // R in J/(kg K)
    return r;
}

double R3Pressure(const double& v, const double& T)
{
    const double delta = 1.0 / (kRhoc * v);
    const Helmholtz d = Evaluate(delta, kTc / T);
    return kR * 1e-3 * T / v * delta * d.fd;  // ρ R T δ φδ, R in MJ/(kg K) for MPa
}

double R3Enthalpy(const double& v, const double& T) { return R3Props(v, T).h; }
double R3Entropy(const double& v, const double& T) { return R3Props(v, T).s; }
double R3HeatCapacity(const double& v, const double& T) { return R3Props(v, T).cp; }
double R3SoundSpeed(const double& v, const double& T) { return R3Props(v, T).w; }

double R3GibbsEnergy(const double& v, const double& T)
{
    const double delta = 1.0 / (kRhoc * v);
    const Helmholtz d = Evaluate(delta, kTc / T);
    return kR * T * (d.f + delta * d.fd);
}

} // namespace ws
