// Zones and central meridians, and the transverse Mercator projection of
// the four systems both ways, as series in the longitude difference
// (forward) and in the distance from the central meridian (inverse).
#include "PYLOS/Pylos.h"
#include "PYLOS/PylosPriv.h"

#include <cmath>

using pylos::kRho;

namespace {

// Whether the eastings of the system carry the zone number.
bool PylosHasZonePrefix(int system)
{
    return system == 1 || system == 4;
}

// Gauss-Krueger of system 4 with zones other than 3 degrees wide.
bool PylosSixDegreeGk(int system, int zoneWidth)
{
    return system == 4 && zoneWidth != 3;
}

} // namespace

double PylosCentralMeridian(int computeZone, int zone, int system, int zoneWidth, double longitude, int32_t& outZone)
{
    const bool utm = system == 2 || system == 3;
    if (computeZone) {
        if (utm)
            zone = static_cast<int>(std::trunc(longitude / 6 + 31));
        else if (PylosSixDegreeGk(system, zoneWidth))
            zone = static_cast<int>(std::trunc(longitude / 6 + 1));
        else
            zone = static_cast<int>(std::trunc((longitude + 1.5) / 3));
    }
    outZone = zone;
    if (utm)
        return 6.0 * zone - 183;
    if (PylosSixDegreeGk(system, zoneWidth))
        return 6.0 * zone - 3;
    return 3.0 * zone;
}

int PylosProjectForward(double centralMeridian, double longitude, double latitude, int system, int zoneWidth,
                        double& easting, double& northing)
{
    const pylos::Ellipsoid* el = pylos::EllipsoidOf(system);
    if (!el) {
        pylos::ReportBadSystem();
        return -1;
    }
    const double B = latitude / kRho;
    const double l = longitude / kRho - centralMeridian / kRho;
    const double c = el->a * std::sqrt(1 + el->e2 * el->e2);
    const double G = PylosMeridianArc(latitude, system);
    const double t = std::tan(B);
    const double t2 = t * t;
    const double cosB = std::cos(B);
    const double eta2 = el->e2 * el->e2 * cosB * cosB;
    const double N = c / std::sqrt(1 + eta2);
    const double l2 = l * l;

    const double x = G + N * std::pow(cosB, 2) * t / 2 * l2 +
                     N * std::pow(cosB, 4) * t * (5 - t2 + 9 * eta2) / 24 * l2 * l2 +
                     N * std::pow(cosB, 6) * t * (61 - 58 * t2 + t2 * t2) / 720 * l2 * l2 * l2;
    const double y = N * cosB * l + N * std::pow(cosB, 3) * (1 - t2 + eta2) / 6 * l2 * l +
                     N * std::pow(cosB, 5) * (5 - 18 * t2 + t2 * t2) / 120 * l2 * l2 * l;

    northing = el->k0 * x;
    easting = el->k0 * y + 500000;
    if (PylosHasZonePrefix(system)) {
        // std::round rounds half away from zero.
        const double prefix = PylosSixDegreeGk(system, zoneWidth) ? std::round((centralMeridian - 3) / 6 + 1)
                                                                  : std::round(centralMeridian / 3);
        easting += prefix * 1000000;
    }
    return 0;
}

int PylosProjectInverse(int32_t& zone, double easting, double northing, int system, int zoneWidth, double& longitude,
                        double& latitude)
{
    const pylos::Ellipsoid* el = pylos::EllipsoidOf(system);
    if (!el) {
        pylos::ReportBadSystem();
        return -1;
    }
    double L0 = 0;
    if (PylosHasZonePrefix(system)) {
        zone = static_cast<int32_t>(std::trunc(easting / 1000000));
        L0 = PylosSixDegreeGk(system, zoneWidth) ? 6.0 * zone - 3 : 3.0 * zone;
        easting -= zone * 1000000.0;
    } else {
        L0 = 6.0 * zone - 183;
    }
    const double u = (easting - 500000) / el->k0;
    const double c = el->a * std::sqrt(1 + el->e2 * el->e2);
    const double Bf = PylosFootpointLatitude(northing, system) / kRho;
    const double t = std::tan(Bf);
    const double t2 = t * t;
    const double cosBf = std::cos(Bf);
    const double eta2 = el->e2 * el->e2 * cosBf * cosBf;
    const double N = c / std::sqrt(1 + eta2);
    const double u2 = u * u;
    const double N2 = N * N;

    const double B = Bf - t * (1 + eta2) / (2 * N2) * u2 +
                     t * (5 + 3 * t2 + 6 * eta2 * (1 - t2)) / (24 * N2 * N2) * u2 * u2 -
                     t * (61 + 90 * t2 + 45 * t2 * t2) / (720 * N2 * N2 * N2) * u2 * u2 * u2;
    const double l = u / (N * cosBf) - (1 + 2 * t2 + eta2) / (6 * N2 * N * cosBf) * u2 * u +
                     (5 + 28 * t2 + 24 * t2 * t2) / (120 * N2 * N2 * N * cosBf) * u2 * u2 * u;
    latitude = B * kRho;
    longitude = l * kRho + L0;
    return 0;
}
