// The saturation line of the water and steam formulation in its closed
// forms (saturation pressure from temperature and back), and the boundary
// B23 between regions 2 and 3 (a quadratic in T and its inverse).
#include "calc/CCALC/WsRegions.h"

#include <cmath>

namespace ws {
namespace {

// n1 ... n10 of the saturation equations (index 0 unused).
constexpr double kSat[] = {0,
                           0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2,
                           0.12020824702470e5,  -0.32325550322333e7, 0.14915108613530e2,
                           -0.48232657361591e4, 0.40511340542057e6,  -0.23855557567849,
                           0.65017534844798e3};

// n1 ... n5 of the B23 equations (index 0 unused).
constexpr double kB23[] = {0, 0.34805185628969e3, -0.11671859879975e1, 0.10192970039326e-2,
                           0.57254459862746e3, 0.13918839778870e2};

} // namespace

double SatPressureT(const double& T)
{
    const double th = T + kSat[9] / (T - kSat[10]);  // transformed temperature ϑ [K]
    const double A = th * th + kSat[1] * th + kSat[2];
    const double B = kSat[3] * th * th + kSat[4] * th + kSat[5];
    const double C = kSat[6] * th * th + kSat[7] * th + kSat[8];
    const double x = 2 * C / (-B + std::sqrt(B * B - 4 * A * C));
    return x * x * x * x;  // [MPa]
}

double SatTemperatureP(const double& p)
{
    const double beta = std::sqrt(std::sqrt(p));  // (p/1 MPa)^(1/4)
    const double E = beta * beta + kSat[3] * beta + kSat[6];
    const double F = kSat[1] * beta * beta + kSat[4] * beta + kSat[7];
    const double G = kSat[2] * beta * beta + kSat[5] * beta + kSat[8];
    const double D = 2 * G / (-F - std::sqrt(F * F - 4 * E * G));
    const double nD = kSat[10] + D;
    return (nD - std::sqrt(nD * nD - 4 * (kSat[9] + kSat[10] * D))) / 2;  // [K]
}

double B23Pressure(const double& T) { return kB23[1] + kB23[2] * T + kB23[3] * T * T; }

double B23Temperature(const double& p) { return kB23[4] + std::sqrt((p - kB23[5]) / kB23[3]); }

} // namespace ws
