// Pipe friction laws and link resistance.
#include "calc/CCALC/BerLam.h"

#include "calc/CCALC/BerKfak.h"
#include "calc/CCALC/BerProps.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLamLaminar2320 = 0.0275862; // 64 / 2320

bool BadArgs(float k, float d, float Re)
{
    return k <= 0.0f || d <= 0.0f || Re <= 0.0f;
}

double ColebrookStep(double x, double re, double r)
{
    return -0.8686 * std::log(2.51 * x / re + r);
}

bool Thermal(char m)
{
    return m == 'F' || m == 'D' || m == 'C';
}

template <class... Args>
void WriteText(int unit, int text, const char* items, const Args&... args)
{
    f_wrtseq(unit, GetStr1(text), items, args...);
}

// Links whose terms follow the gas law: gas, and the steam side of a steam
// network in steam mode.
bool GasLaw(const LinkResIn& in)
{
    return gBerCom.medium == 'G' || (gBerCom.steamMode && in.supplySide);
}

double MeanPressure(const LinkResIn& in, bool steamLink)
{
    const SolverCommon& c = gBerCom;
    const double p1 = std::max(in.p1, c.pmin);
    const double p2 = std::max(in.p2, c.pmin);
    double pm = 0.5 * (p1 + p2);
    if (c.medium == 'G' || steamLink)
        pm = p1 == p2 ? p1 : std::fabs(2.0 * (p1 * p1 * p1 - p2 * p2 * p2) / (3.0 * (p1 * p1 - p2 * p2)));
    if (pm > 99.0) {
        pm = 99.0;
        if (c.iprint > 2)
            for (int unit : {c.nulog, c.nutxt})
                WriteText(unit, 15367, "%ld %g \n", in.link, pm);
    }
    if (pm <= 0.0)
        pm = c.pmin;
    return pm;
}

double LinkGasFactor(const LinkResIn& in, double tm, double pm)
{
    const SolverCommon& c = gBerCom;
    double kf = c.kconst + c.kpress * pm;
    if (c.medium == 'G' && c.kfmethod > 0 && in.k1 > 0.0 && in.k2 > 0.0 && c.kernelIter > 0)
        kf = 0.5 * (in.k1 + in.k2);
    if (c.steamMode && in.supplySide && c.medium == 'D') {
        float T = static_cast<float>(std::max(tm, static_cast<double>(bersatt(static_cast<float>(pm)))));
        float p = static_cast<float>(pm);
        kf = berkoch(T, p);
    }
    if (kf <= 0.01) {
        kf = 0.01;
        WriteText(c.nulog, 15368, "%ld %g \n", in.link, kf);
        if (c.iprint > 2)
            WriteText(c.nutxt, 15368, "%ld %g \n", in.link, kf);
    }
    return kf;
}

double Viscosity(const LinkResIn& in, double tm, bool steamLink)
{
    const SolverCommon& c = gBerCom;
    if (steamLink) {
        const double r = tm / 372.15;
        return r <= 0.0 ? 1.253e-5 : 1.253e-5 * std::pow(r, 1.5) * (372.15 + 673.0) / (tm + 673.0);
    }
    double eta = c.eta0;
    if (c.qual && c.tprop) {
        const double up = in.q > 0.0 ? in.eta1 : in.eta2;
        eta = up != 0.0 ? up * 1e-6 : c.eta0;
    }
    if (c.t0 != 0.0) {
        if (c.medium == 'G')
            eta = std::pow(tm / c.t0, 1.5) * (c.t0 + c.ts) * eta / (tm + c.ts);
        else
            eta *= std::exp(c.ta / (c.tb + tm) - c.ta / (c.tb + c.t0));
    }
    return eta;
}

double Density(const LinkResIn& in, LinkResOut& out, bool steamLink)
{
    const SolverCommon& c = gBerCom;
    double rho = c.rhon[0];
    if (c.medium == 'G' && c.kond && in.q != 0.0)
        rho = (std::fabs(in.q - in.qc) * rho + std::fabs(in.qc) * c.rhod) / std::fabs(in.q);
    if (!c.temp)
        return rho;
    if (steamLink) {
        const double a = in.q * c.flowfactor * 1000.0 / 0.805;
        const double b = c.flowfactor * in.qc * (1.0 - c.condrate);
        if (a + b == 0.0)
            return 0.805;
        out.steamShare = a / (a + b);
        return 0.805 * out.steamShare + 1000.0 * (1.0 - out.steamShare);
    }
    if (Thermal(c.medium) || c.medium == 'W')
        rho = berrhowasser(static_cast<float>(out.tm), static_cast<float>(out.pm));
    return rho;
}

// Steps 1 to 5 of the friction factor; true when the turbulent coefficient
// is to be formed.
bool FrictionFactor(const LinkResIn& in, LinkResOut& o, double le, bool gasLaw)
{
    const SolverCommon& c = gBerCom;
    const int lam = static_cast<int>(c.lam);
    const float k = static_cast<float>(in.k);
    const float d = static_cast<float>(in.d);
    const float re = static_cast<float>(o.re);
    if (in.k == 0.0 && o.re > 0.0)
        return true;
    if (lam == 2 && o.re > 2320.0 && in.k > 0.0) {
        if (o.re <= 4000.0) {
            o.lambda = berlam_trans(k, d, re);
            return true;
        }
        o.lambda = berlam_col2(k, d, re);
        return true;
    }
    const double dd = in.d * in.d * in.area;
    o.rl = gasLaw ? 0.000329733 * le * o.eta * o.kf * o.tm / (dd * o.pm) : 0.088888889 * le * o.eta / dd;
    if (c.neus == 'J' && c.kernelIter == 0 && in.q == 0.0)
        o.rl *= c.resifact;
    if (lam == 2 || o.re == 0.0)
        return false;
    if (lam != 1 && lam != 5) {
        o.lambda = 1.0 / std::pow(o.roughLog, 2.0);
        if (lam == 3)
            return true;
    } else {
        if (o.re <= 100.0)
            return false;
        o.lambda = lam == 5 ? berlam_col3(k, d, re) : berlam_col2(k, d, re);
    }
    if (o.lambda * o.re / 64.0 >= 1.0) {
        o.rl = 0.0;
        return true;
    }
    return false;
}

} // namespace

double berlam_trans(float k, float d, float Re)
{
    if (BadArgs(k, d, Re))
        return 0.001;
    const double r = static_cast<double>(k) / (3.71 * d);
    const double x0 = -0.8686 * std::log(0.00311398 + r);
    const double x1 = ColebrookStep(x0, 4000.0, r);
    const double lam4000 = 1.0 / (x1 * x1);
    return kLamLaminar2320 + (lam4000 - kLamLaminar2320) / 1680.0 * (static_cast<double>(Re) - 2320.0);
}

double berlam_col2(float k, float d, float Re)
{
    if (BadArgs(k, d, Re))
        return 0.001;
    const double re = Re;
    const double r = static_cast<double>(k) / (3.71 * d);
    double x = -0.8686 * std::log(3.9243348 * std::log(re / 7.0) / re + r);
    x = ColebrookStep(x, re, r);
    return 1.0 / (x * x);
}

double berlam_col3(float k, float d, float Re)
{
    if (BadArgs(k, d, Re))
        return 0.001;
    const double re = Re;
    const double r = static_cast<double>(k) / (3.71 * d);
    double x = -0.8686 * std::log(1.962122 * std::log(re / 7.0) / re + r);
    x = ColebrookStep(x, re, r);
    x = ColebrookStep(x, re, r);
    return 1.0 / (x * x);
}

int LinkResistance(const LinkResIn& in, LinkResOut& o)
{
    SolverCommon& c = gBerCom;
    o = LinkResOut{};
    const bool steamLink = c.steamMode && in.supplySide;
    const bool gasLaw = GasLaw(in);
    o.tm = c.temp ? 0.5 * (in.t1 + in.t2) : c.tempm;
    o.pm = MeanPressure(in, steamLink);
    // Only the gas law uses the factor; liquid links keep 1 and log nothing.
    if (gasLaw)
        o.kf = LinkGasFactor(in, o.tm, o.pm);
    o.eta = Viscosity(in, o.tm, steamLink);
    o.rho = Density(in, o, steamLink);
    const double g = Thermal(c.medium) && c.temp ? std::fabs(in.q) * c.flowfactor
                                                 : std::fabs(in.q) * o.rho * c.flowfactor / 1000.0;
    const double den = in.area * 3600.0 * o.eta;
    if (den <= 0.0) {
        for (int unit : {c.nulog, c.nutxt})
            WriteText(unit, 15370, "%ld \n", in.link);
        return -1;
    }
    o.re = in.d * g / den;
    c.reMin = std::min(c.reMin, o.re);
    c.reMax = std::max(c.reMax, o.re);
    const double rhoMean = 0.5 * (in.rho1 + in.rho2);
    o.velocity = rhoMean > 0.0 ? g / (rhoMean * in.area * 3.6) : 0.0;
    if (in.k > 0.0)
        o.roughLog = 0.8686 * std::log(3.715 * in.d / in.k);
    const double le = std::max(in.len, c.lmin);
    if (!FrictionFactor(in, o, le, gasLaw))
        return 0;
    o.f = in.k == 0.0 ? in.zeta / 1000.0 : le * o.lambda / in.d + in.zeta / 1000.0;
    const double a2 = in.area * in.area;
    o.rt = gasLaw ? o.rho * 1.4311344e-12 * o.f * o.kf * o.tm / (a2 * o.pm)
                  : o.f * 3.8580246900000005e-10 * o.rho / a2;
    return 0;
}
