// Water, steam and carbon-dioxide properties of the solver stages.
#include "calc/CCALC/BerProps.h"

#include "calc/CCALC/BerCO2.h"
#include "calc/CCALC/BerSteam.h"
#include "calc/CCALC/F77Format.h"
#include "calc/CCALC/SolverCommon.h"
#include "calc/CCALC/WaterSteam.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"

#include <cmath>

namespace {

bool UseIapws(double T, double p)
{
    return gBerCom.iapwsOn != 0 && p >= gBerCom.iapwsPMin && T >= gBerCom.iapwsTMin;
}

void ReportEnthalpyGap(float T, double d)
{
    for (int unit : {gBerCom.nulog, gBerCom.nutxt})
        f_wrtseq(unit, GetStr1(15202), "%g %lg \n", T, d);
}

} // namespace

float bersatt0(float p)
{
    const double pb = p;
    if (pb <= 1e-7)
        return 273.15f;
    if (pb > 221.287)
        return 647.3f;
    return static_cast<float>(4060.0 / std::log(180413.0 / pb) - 236.0 + 273.15);
}

float bersatp0(float T)
{
    const double tk = T;
    if (tk <= 0.0)
        return 0.0f;
    if (tk > 647.3)
        return 221.287f;
    return static_cast<float>(180413.0 / std::exp(4060.0 / (tk - 273.15 + 236.0)));
}

float berrhodampf(float T, float p)
{
    const double tk = T;
    const double pb = p;
    if (UseIapws(tk, pb))
        return static_cast<float>(WsDensityPT(pb, tk - 273.15));
    if (tk <= 273.15 || pb <= 1e-7)
        return 0.01f;
    if (tk > 673.15 || pb > 221.287)
        return 322.0f;
    // The correlation takes the pressure in kp/m2: 1 bar = 10197.16 kp/m2.
    const double theta = tk / 100.0;
    const double P = pb * 10197.16;
    const double v = 47.06 * tk / P - 0.9172 / std::pow(theta, 2.82)
                     - P * P * (0.00013088 / std::pow(theta, 14.0) + 43790000.0 / std::pow(theta, 31.6));
    return static_cast<float>(1.0 / v);
}

float berrhowasser(float T, float p)
{
    if (gBerCom.contCO2 > 0.0) {
        double rho = 0.0;
        CO2Density(p, T, rho);
        return static_cast<float>(rho);
    }
    const double tk = T;
    const double pb = p;
    if (tk <= 0.0 || pb <= 1e-7)
        return 1000.0f;
    if (tk > 647.3 || pb > 221.287)
        return 322.0f;
    const double theta = tk / 647.3;
    const double beta = pb / 221.287;
    const double y = 3.7e8 - 312219904.0 * theta * theta - 199985.0 / std::pow(theta, 6.0);
    const double d = 1.72 * y * y + 1.3629260522586112e16 * (beta - 1.5007050037384033 * theta);
    const double z = d > 0.0 ? y + std::sqrt(d) : y;
    const double zr = z > 0.0 ? std::pow(z, 1.0 / 3.4) : -std::pow(-z, 0.29411764705882354);
    const double u = 0.6537153720855713 - theta;
    const double v = 0.417 / zr - 1.139706e-4 + 9.9499273e-5 * theta
                     + (7.2411647e-5 - 0.7676621 * std::pow(u, 8.0)) * u * u
                     - 1.0523580e-11 * (62.5 + 13.10268 * beta + beta * beta)
                           / (1.5108e-5 + std::pow(theta, 11.0));
    return static_cast<float>(1.0 / v);
}

double berhdampf(float T, float p)
{
    const double tk = T;
    const double pb = p;
    if (UseIapws(tk, pb))
        return WsEnthalpyPT(pb, tk - 273.15);
    if (tk <= 273.15 || pb <= 1e-7)
        return 2516.2668;
    return (0.513 * (tk - 273.15) + 574.3) * 4.1868;
}

float berkondrate(float T, float p, float, float, int& flag)
{
    static float last = 0.0f;
    const double t = T - 273.15;
    const double h = berhdampf(T, p);
    const double q = (T - gBerCom.tu) * gBerCom.heatK1 * gBerCom.heatK2 * 3.6;
    const double d = h - gBerCom.cw * t;
    if (d <= 0.0) {
        ReportEnthalpyGap(T, d);
        flag = 1;
        return last;
    }
    flag = 0;
    last = static_cast<float>(q / d);
    return last;
}

float berkondbil(float T1, float T2, float p1, float p2, float z1, float z2, float G1, float G2,
                 float G3, int& flag)
{
    static float last = 0.0f;
    const SolverCommon& c = gBerCom;
    const double t1 = T1 - 273.15;
    const double t2 = T2 - 273.15;
    const double h1 = c.tprop ? berhdampf(T1, p1) : c.vw + c.cd * t1;
    const double h2 = c.tprop ? berhdampf(T2, p2) : c.vw + c.cd * t2;
    const double q = ((static_cast<double>(T1) + T2) / 2.0 - c.tu) * c.heatK1 * c.heatK2 * 3.6;
    const double g12 = static_cast<double>(G1) + G2;
    const double b = q - h1 * G1 - t1 * c.cw * G2 + h2 * g12
                     + (static_cast<double>(z1) - z2) * (-9.80665) * (G3 + g12) / 1000.0
                     + c.cg * G3 * (t1 - t2);
    const double d = h2 - c.cw * t2;
    if (d <= 0.0) {
        ReportEnthalpyGap(T2, d);
        flag = 1;
        return last;
    }
    flag = 0;
    last = static_cast<float>(b / d);
    return last;
}
