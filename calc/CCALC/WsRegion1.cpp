// Region 1 of the water and steam formulation (compressed liquid): the
// dimensionless Gibbs free energy γ(π, τ) = Σ n (7.1 − π)^I (τ − 1.222)^J
// with π = p/16.53 MPa and τ = 1386 K/T, and the properties derived from it.
#include "calc/CCALC/WsRegions.h"

#include <cmath>

namespace ws {
namespace {

constexpr Term kRegion1[] = {
    {0, -2, 0.14632971213167},         {0, -1, -0.84548187169114},
    {0, 0, -3.756360367204},           {0, 1, 3.3855169168385},
    {0, 2, -0.95791963387872},         {0, 3, 0.15772038513228},
    {0, 4, -0.016616417199501},        {0, 5, 0.00081214629983568},
    {1, -9, 0.00028319080123804},      {1, -7, -0.00060706301565874},
    {1, -1, -0.018990068218419},       {1, 0, -0.032529748770505},
    {1, 1, -0.021841717175414},        {1, 3, -5.283835796993e-05},
    {2, -3, -0.00047184321073267},     {2, 0, -0.00030001780793026},
    {2, 1, 4.7661393906987e-05},       {2, 3, -4.4141845330846e-06},
    {2, 17, -7.2694996297594e-16},     {3, -4, -3.1679644845054e-05},
    {3, 0, -2.8270797985312e-06},      {3, 6, -8.5205128120103e-10},
    {4, -5, -2.2425281908e-06},        {4, -2, -6.5171222895601e-07},
    {4, 10, -1.4341729937924e-13},     {5, -8, -4.0516996860117e-07},
    {8, -11, -1.2734301741641e-09},    {8, -6, -1.7424871230634e-10},
    {21, -29, -6.8762131295531e-19},   {23, -31, 1.4478307828521e-20},
    {29, -38, 2.6335781662795e-23},    {30, -39, -1.1947622640071e-23},
    {31, -40, 1.8228094581404e-24},    {32, -41, -9.3537087292458e-26},
};

// γ and its derivatives with respect to π and τ.
struct Gibbs {
    double g = 0, gp = 0, gpp = 0, gt = 0, gtt = 0, gpt = 0;
};

Gibbs Evaluate(double pi, double tau)
{
    const double a = 7.1 - pi;
    const double b = tau - 1.222;
    Gibbs d;
    for (const Term& t : kRegion1) {
        const double aI = std::pow(a, t.I), bJ = std::pow(b, t.J);
        const double aI1 = std::pow(a, t.I - 1), bJ1 = std::pow(b, t.J - 1);
        d.g += t.n * aI * bJ;
        d.gp -= t.n * t.I * aI1 * bJ;
        d.gpp += t.n * t.I * (t.I - 1) * std::pow(a, t.I - 2) * bJ;
        d.gt += t.n * t.J * aI * bJ1;
        d.gtt += t.n * t.J * (t.J - 1) * aI * std::pow(b, t.J - 2);
        d.gpt -= t.n * t.I * t.J * aI1 * bJ1;
    }
    return d;
}

} // namespace

Props R1Props(double p, double T)
{
    const double pi = p / 16.53, tau = 1386.0 / T;
    const Gibbs d = Evaluate(pi, tau);
    Props r;
    r.v = kR * 1e-3 * T / p * pi * d.gp;  // R T/p with p in MPa gives m³/kg
    r.h = kR * T * tau * d.gt;
    r.s = kR * (tau * d.gt - d.g);
    r.cp = -kR * tau * tau * d.gtt;
    const double x = d.gp - tau * d.gpt;
    r.w = std::sqrt(kR * 1e3 * T * d.gp * d.gp / (x * x / (tau * tau * d.gtt) - d.gpp));
    return r;
}

double R1Volume(const double& p, const double& T) { return R1Props(p, T).v; }
double R1Enthalpy(const double& p, const double& T) { return R1Props(p, T).h; }
double R1Entropy(const double& p, const double& T) { return R1Props(p, T).s; }
double R1HeatCapacity(const double& p, const double& T) { return R1Props(p, T).cp; }
double R1SoundSpeed(const double& p, const double& T) { return R1Props(p, T).w; }

} // namespace ws
