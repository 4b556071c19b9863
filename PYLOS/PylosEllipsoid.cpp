// The ellipsoids of the coordinate systems, the meridian arc and the
// footpoint latitude as series in the latitude, and the fatal report of a
// system the module does not know.
#include "PYLOS/Pylos.h"
#include "PYLOS/PylosPriv.h"

#include "SOURCE/base/Assert.h"

#include <cmath>
#include <cstdio>

namespace pylos {

namespace {

const Ellipsoid kEllipsoids[4] = {
    // 1 Bessel 1841, Gauss-Krueger.
    {6377397.155, 0.0819708409555, 1.0,
     {111120.619606, 15988.6384579, 16.7299536443, 0.0217847708769, 3.07663810885e-05, 4.4361939044e-08},
     {0.143885358007, 0.000210778903052, 4.22898548944e-07, 9.64314413297e-10, 2.39807829953e-12}},
    // 2 International 1924, UTM.
    {6378388.0, 0.0822688896073, 0.9996,
     {111136.536655, 16107.0346782, 16.9762108494, 0.0222659341057, 3.16741449631e-05, 4.59953300391e-08},
     {0.144930070479, 0.000213850829949, 4.32177245628e-07, 9.92625686904e-10, 2.48671376535e-12}},
    // 3 GRS80, UTM.
    {6378137.0, 0.0820944379496, 0.9996,
     {111132.952548, 16038.5086626, 16.8326131614, 0.0219843738775, 3.11416246801e-05, 4.50351741424e-08},
     {0.144318132611, 0.000212048759749, 4.26725986322e-07, 9.75967918323e-10, 2.43448319384e-12}},
    // 4 Krassowsky 1940, Gauss-Krueger.
    {6378245.0, 0.0820885218206, 1.0,
     {111134.861084, 16036.4802691, 16.8280667832, 0.0219752790412, 3.11242720726e-05, 4.50037526512e-08},
     {0.144297402605, 0.000211987846349, 4.26542126698e-07, 9.75407316591e-10, 2.43272935431e-12}},
};

} // namespace

const Ellipsoid* EllipsoidOf(int system)
{
    if (system < 1 || system > 4)
        return nullptr;
    return &kEllipsoids[system - 1];
}

void ReportBadSystem()
{
    std::fputs(" FATALER FEHLER IN *TRGU* -> stop\n", stdout);
    std::fputs(" \n", stdout);
    std::fflush(stdout);
    InternalError("ZOLVEX-Calculation Failed (exit Called)!", 0, "..\\PYLOS\\TRGU", 55);
}

} // namespace pylos

using pylos::kRho;

double PylosMeridianArc(double latitude, int system)
{
    const pylos::Ellipsoid* el = pylos::EllipsoidOf(system);
    if (!el) {
        pylos::ReportBadSystem();
        return 0.0;
    }
    const double* c = el->arc;
    const double b = latitude / kRho;
    return c[0] * latitude - c[1] * std::sin(2 * b) + c[2] * std::sin(4 * b) - c[3] * std::sin(6 * b) +
           c[4] * std::sin(8 * b) - c[5] * std::sin(10 * b);
}

double PylosFootpointLatitude(double northing, int system)
{
    const pylos::Ellipsoid* el = pylos::EllipsoidOf(system);
    if (!el) {
        pylos::ReportBadSystem();
        return 0.0;
    }
    const double* b = el->foot;
    // The arc over metres per degree gives degrees; over rho, radians.
    const double d = northing / (el->k0 * el->arc[0] * kRho);
    return kRho * d + b[0] * std::sin(2 * d) + b[1] * std::sin(4 * d) + b[2] * std::sin(6 * d) +
           b[3] * std::sin(8 * d) + b[4] * std::sin(10 * d);
}
