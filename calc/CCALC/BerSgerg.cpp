// Real-gas factor of natural gas after SGERG-88: the standard density is
// matched by the calorific value of the equivalent hydrocarbon, then Z
// follows from the second and third virial coefficients of the mixture of
// hydrocarbon, N2, CO2, H2 and CO.
#include "calc/CCALC/BerSgerg.h"

#include "calc/CCALC/F77Units.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/UserMessages.h"

#include <cmath>

SgergCells gSgerg;

namespace {

constexpr double kIdealVolume = 22.414097; // l/mol at 0 degC, 1.01325 bar
constexpr double kHsH2 = 285.84;
constexpr double kHsCO = 282.989;
constexpr int kMaxSteps = 101;

// The coefficients a0 + a1 T + a2 T^2 of the pure and cross virial terms.
double Poly(const double (&a)[3], double t)
{
    return a[0] + a[1] * t + a[2] * t * t;
}

constexpr double kB11H0[3] = {-0.425468, 0.286500e-2, -0.462073e-5};
constexpr double kB11H1[3] = {0.877118e-3, -0.556281e-5, 0.881510e-8};
constexpr double kB11H2[3] = {-0.824747e-6, 0.431436e-8, -0.608319e-11};
constexpr double kB22[3] = {-0.144600, 0.740910e-3, -0.911950e-6};
constexpr double kB23[3] = {-0.339693, 0.161176e-2, -0.204429e-5};
constexpr double kB33[3] = {-0.868340, 0.403760e-2, -0.516570e-5};
constexpr double kB15[3] = {-0.521280e-1, 0.271570e-3, -0.25e-6};
constexpr double kB17[3] = {-0.687290e-1, -0.239381e-5, 0.518195e-6};
constexpr double kB55[3] = {-0.110596e-2, 0.813385e-4, -0.987220e-7};
constexpr double kB77[3] = {-0.130820, 0.602540e-3, -0.644300e-6};
constexpr double kB25 = 0.012;
constexpr double kC111H0[3] = {-0.302488, 0.195861e-2, -0.316302e-5};
constexpr double kC111H1[3] = {0.646422e-3, -0.422876e-5, 0.688157e-8};
constexpr double kC111H2[3] = {-0.332805e-6, 0.223160e-8, -0.367713e-11};
constexpr double kC222[3] = {0.784980e-2, -0.398950e-4, 0.611870e-7};
constexpr double kC223[3] = {0.552066e-2, -0.168609e-4, 0.157169e-7};
constexpr double kC233[3] = {0.358783e-2, 0.806674e-5, -0.325798e-7};
constexpr double kC333[3] = {0.205130e-2, 0.348880e-4, -0.837030e-7};
constexpr double kC555[3] = {0.104711e-2, -0.364887e-5, 0.467095e-8};
constexpr double kC117[3] = {0.736748e-2, -0.276578e-4, 0.343051e-7};

double B11(double t, double h)
{
    return Poly(kB11H0, t) + Poly(kB11H1, t) * h + Poly(kB11H2, t) * h * h;
}

double C111(double t, double h)
{
    return Poly(kC111H0, t) + Poly(kC111H1, t) * h + Poly(kC111H2, t) * h * h;
}

// The four notes of an iteration that did not converge, then the internal
// error report; the calculation ends with the run time's fatal error (no
// process exit, and no box that waits in a batch run).
[[noreturn]] void Abort(const char* const (&notes)[4], int line)
{
    for (const char* note : notes)
        BaseMessage("%s", note);
    InternalError("ZOLVEX-Calculation Failed (exit Called)!", -1, "Berzus", line);
    throw FcrtFatalError("ZOLVEX-Calculation Failed");
}

[[noreturn]] void AbortSgerg()
{
    static const char* const notes[4] = {"\n\n\aProgrammabruch!\n",
                                         "Die maximale Anzahl von Iterationen wurde \xFC" "berschritten",
                                         "\nBitte \xFC" "berpr\xFC" "fen Sie Ihre Eingaben !\n",
                                         "\nWeiter mit beliebeiger Taste!"};
    Abort(notes, 2786);
}

} // namespace

double bersgerg_mch(double hch)
{
    SgergCells& s = gSgerg;
    const double mch = -2.709328 + 0.021062199 * hch;
    s.xch = (s.hs / s.n - (kHsH2 * s.xh2 + kHsCO * s.xco)) / hch;
    s.xn2 = 1.0 - s.xch - s.xco2 - s.xh2 - s.xco;
    return s.n * (s.xch * mch + 28.0134 * s.xn2 + 44.0098 * s.xco2 + 2.0158 * s.xh2 + 28.0104 * s.xco);
}

double bersgerg_b(double x1, double x2, double x3, double x5, double x7, double T, double hch)
{
    const double b11 = B11(T, hch);
    const double b33 = Poly(kB33, T);
    const double zzz = 0.72 + (320.0 - T) * (320.0 - T) * 1.875e-5;
    return x1 * x1 * b11 + x1 * x2 * zzz * (b11 + Poly(kB22, T)) + 2.0 * x1 * x3 * -0.865 * std::sqrt(b11 * b33)
           + x2 * x2 * Poly(kB22, T) + 2.0 * x2 * x3 * Poly(kB23, T) + x3 * x3 * b33 + x5 * x5 * Poly(kB55, T)
           + 2.0 * x1 * x5 * Poly(kB15, T) + 2.0 * x2 * x5 * kB25 + 2.0 * x1 * x7 * Poly(kB17, T)
           + x7 * x7 * Poly(kB77, T);
}

double bersgerg_c(double x1, double x2, double x3, double x5, double x7, double T, double hch)
{
    const double c111 = C111(T, hch);
    const double c222 = Poly(kC222, T);
    const double c333 = Poly(kC333, T);
    const double c555 = Poly(kC555, T);
    const double y12 = 0.92 + (T - 270.0) * 0.0013;
    auto cb = [](double v) { return std::cbrt(v); };
    return x1 * x1 * x1 * c111 + 3.0 * x1 * x1 * x2 * cb(c111 * c111 * c222) * y12
           + 3.0 * x1 * x1 * x3 * cb(c111 * c111 * c333) * 0.92 + 3.0 * x1 * x1 * x5 * cb(c111 * c111 * c555) * 1.2
           + 3.0 * x1 * x2 * x2 * cb(c111 * c222 * c222) * y12 + 6.0 * x1 * x2 * x3 * cb(c111 * c222 * c333) * 1.10
           + 3.0 * x1 * x3 * x3 * cb(c111 * c333 * c333) * 0.92 + x2 * x2 * x2 * c222
           + 3.0 * x2 * x2 * x3 * Poly(kC223, T) + 3.0 * x2 * x3 * x3 * Poly(kC233, T) + x3 * x3 * x3 * c333
           + x5 * x5 * x5 * c555 + 3.0 * x1 * x1 * x7 * Poly(kC117, T);
}

double bervirial_z(double p, double T, double B, double C)
{
    const double rt = 0.0831451 * T;
    double v = rt / p + B;
    for (int pass = 0; pass < kMaxSteps; ++pass) {
        v = (1.0 + B / v + C / (v * v)) * rt / p;
        const double z = 1.0 + B / v + C / (v * v);
        if (std::fabs(rt * z / v - p) < 1e-5)
            return z;
    }
    static const char* const notes[4] = {"\n\aProgrammabruch!\n",
                                         "Die maximale Anzahl von Iterationen wurde \xFC" "berschritten\n",
                                         "\nBitte \xFC" "berpr\xFC" "fen Sie Ihre Eingaben !",
                                         "\nWeiter mit beliebiger Taste!"};
    Abort(notes, 2997);
}

double bersgerg_z(double p, double t, double hs, double dr, double xco2, double xh2)
{
    SgergCells& s = gSgerg;
    s.hs = hs;
    s.xco2 = xco2;
    s.xh2 = xh2;
    s.xco = 0.0964 * xh2;
    const double rhon = 1.292918 * dr;
    double hch = 1000.0;
    double b = -0.065;
    s.n = 1.0 / (b + kIdealVolume);
    int steps = 0;
    for (;;) {
        for (double rho = bersgerg_mch(hch); std::fabs(rhon - rho) > 1e-5; rho = bersgerg_mch(hch)) {
            const double slope = bersgerg_mch(hch + 1.0) - rho;
            if (++steps > kMaxSteps || slope == 0.0 || !std::isfinite(slope))
                AbortSgerg();
            hch += (rhon - rho) / slope;
            bersgerg_mch(hch);
        }
        b = bersgerg_b(s.xch, s.xn2, s.xco2, s.xh2, s.xco, 273.15, hch);
        s.n = 1.0 / (b + kIdealVolume);
        if (!std::isfinite(b))
            AbortSgerg();
        if (std::fabs(hs - (s.xch * hch + kHsH2 * s.xh2 + kHsCO * s.xco) * s.n) <= 1e-5)
            break;
        if (++steps > kMaxSteps)
            AbortSgerg();
    }
    const double T = t + 273.15;
    const double bt = bersgerg_b(s.xch, s.xn2, s.xco2, s.xh2, s.xco, T, hch);
    const double ct = bersgerg_c(s.xch, s.xn2, s.xco2, s.xh2, s.xco, T, hch);
    if (!std::isfinite(bt) || !std::isfinite(ct))
        AbortSgerg();
    return bervirial_z(p, T, bt, ct);
}

double bersgerg(double p, double t, double hs, double rhon, double co2, double h2)
{
    const double xco2 = co2 / 100.0;
    const double xh2 = h2 / 100.0;
    const double hsv = 3.6 * hs;
    const double dr = rhon * 0.99583 / 1.292918 + 0.00228;
    bersgerg_z(1.01325, 0.0, hsv, dr, xco2, xh2);
    const double xn2 = gSgerg.xn2;
    const double hsc = (hsv + 0.013 * (0.95 - xn2 - xco2 - xh2)) * 0.99583 / (1.0 - 0.00228 / dr);
    const double zn = bersgerg_z(1.01325, 0.0, hsc, dr, xco2, xh2);
    const double z = bersgerg_z(p, t, hsc, dr, xco2, xh2);
    return z / zn;
}
