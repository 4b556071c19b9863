// The ellipsoids of the four coordinate systems with their series
// coefficients, shared by the files of the module.
#pragma once

namespace pylos {

// Degrees per radian, the module's own constant.
inline constexpr double kRho = 57.2957795131;

struct Ellipsoid {
    double a;      // semi-major axis (m)
    double e2;     // second eccentricity e'
    double k0;     // scale on the central meridian
    double arc[6]; // meridian arc: alpha (m per degree), beta .. zeta (m)
    double foot[5]; // footpoint latitude: b2 .. b10 (degrees)
};

// The ellipsoid of system 1 to 4; null for any other number.
const Ellipsoid* EllipsoidOf(int system);

// Reports a system outside 1 to 4 that reached the projection.
void ReportBadSystem();

} // namespace pylos
