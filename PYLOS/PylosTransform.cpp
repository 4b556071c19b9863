// The driver of the module: a batch of points from one kind and system of
// coordinates into another, with the change of datum between systems, and
// the two entry points that convert one point to and from the geographic
// coordinates of system 3.
#include "PYLOS/Pylos.h"

#include "SOURCE/base/Trace.h"

#include <algorithm>

PylosPointRecord gPylosIn;
PylosPointRecord gPylosOut;

namespace {

using PylosShiftFn = void (*)(double, double, int, double&, double&);

struct PylosChainStep {
    PylosShiftFn shift;
    int sign; // +1 adds the correction, -1 subtracts it
};

struct PylosChain {
    int lo, hi;
    PylosChainStep region1[3];
    PylosChainStep region2[3];
};

// The shifts between each pair of systems, in the order they are applied,
// for a point of region 1 and of region 2; unused steps have no function.
const PylosChain kPylosChains[] = {
    {1, 2, {{PylosShift12, 1}}, {{PylosShift14, 1}, {PylosShift34, -1}, {PylosShift23, -1}}},
    {1, 3, {{PylosShift12, 1}, {PylosShift23, 1}}, {{PylosShift14, 1}, {PylosShift34, -1}}},
    {1, 4, {{PylosShift14, 1}}, {{PylosShift14, 1}}},
    {2, 3, {{PylosShift23, 1}}, {{PylosShift23, 1}}},
    {2, 4, {{PylosShift23, 1}, {PylosShift34, 1}}, {{PylosShift23, 1}, {PylosShift34, 1}}},
    {3, 4, {{PylosShift34, 1}}, {{PylosShift34, 1}}},
};

// The change of datum of one point from system `from` to system `to`. The
// direction down runs the same steps with the opposite sign.
void PylosChangeDatum(int from, int to, int region, double& latitude, double& longitude)
{
    const int lo = std::min(from, to);
    const int hi = std::max(from, to);
    const double s = (from == lo ? 1.0 : -1.0) / 3600;
    for (const PylosChain& chain : kPylosChains) {
        if (chain.lo != lo || chain.hi != hi)
            continue;
        for (const PylosChainStep& step : region == 1 ? chain.region1 : chain.region2) {
            if (!step.shift)
                break;
            double dLat = 0;
            double dLon = 0;
            step.shift(latitude, longitude, region, dLat, dLon);
            latitude += step.sign * s * dLat;
            longitude += step.sign * s * dLon;
        }
        return;
    }
}

// The kind codes are compared as blank-padded texts.
bool PylosIsKind(std::string_view kind, char code)
{
    const size_t end = kind.find_last_not_of(' ');
    return end == 0 && kind[0] == code;
}

// Projects point i into the output record with the central meridian of the
// call's zone settings.
int PylosProjectOut(int i, int system, int zoneWidth, int computeZone, int zone, double latitude, double longitude)
{
    const double L0 = PylosCentralMeridian(computeZone, zone, system, zoneWidth, longitude, gPylosOut.zone[i]);
    return PylosProjectForward(L0, longitude, latitude, system, zoneWidth, gPylosOut.easting[i], gPylosOut.northing[i]);
}

// A point in neither region still converts when a Gauss-Krueger system is
// at the plane end of the conversion; it is then taken as region 1.
bool PylosRegion1Fallback(bool inPlane, int inSystem, bool outPlane, int outSystem)
{
    const auto gk = [](int system) { return system == 1 || system == 4; };
    return (outPlane && gk(outSystem)) || (!outPlane && inPlane && gk(inSystem));
}

} // namespace

int PylosTransformPoints(std::string_view inKind, int inSystem, std::string_view outKind, int outSystem,
                         int zoneWidth, int count, int computeZone, int zone)
{
    if (count < 0 || count > kPylosMaxPoints) {
        TraceMsg(0, "Pylos: %d points do not fit the %d of a batch, none converted\n", count, kPylosMaxPoints);
        return -1;
    }
    const bool inPlane = PylosIsKind(inKind, 'E');
    const bool outPlane = PylosIsKind(outKind, 'E');
    for (int i = 0; i < count; ++i) {
        double latitude = gPylosIn.latitude[i];
        double longitude = gPylosIn.longitude[i];
        if (inPlane && PylosProjectInverse(gPylosIn.zone[i], gPylosIn.easting[i], gPylosIn.northing[i], inSystem,
                                           zoneWidth, longitude, latitude) != 0)
            return -1;
        if (inSystem != outSystem) {
            int region = -1;
            PylosDatumRegion(latitude, longitude, region);
            if (region < 0) {
                if (!PylosRegion1Fallback(inPlane, inSystem, outPlane, outSystem)) {
                    TraceMsg(1, "Pylos: point %d (%.6f, %.6f) lies in no datum region\n", i + 1, latitude,
                             longitude);
                    return -1;
                }
                region = 1;
            }
            PylosChangeDatum(inSystem, outSystem, region, latitude, longitude);
        }
        // A geographic input of the same system is always projected.
        const bool project = outPlane || (inSystem == outSystem && !inPlane);
        if (project && PylosProjectOut(i, outSystem, zoneWidth, computeZone, zone, latitude, longitude) != 0)
            return -1;
        if (!outPlane) {
            gPylosOut.latitude[i] = latitude;
            gPylosOut.longitude[i] = longitude;
        }
        gPylosOut.third[i] = gPylosIn.third[i];
    }
    return 0;
}

int PylosConvertFromLL(double longitude, double latitude, double& easting, double& northing, int system, int& zone,
                       int computeZone)
{
    system = std::max(system, 1);
    TraceMsg(1, "PylosConvertFromLL xin , yin  = %14.4f, %14.4f, Zone = %d\n", longitude, latitude, zone);
    gPylosIn.longitude[0] = longitude;
    gPylosIn.latitude[0] = latitude;
    const int result = PylosTransformPoints("G", 3, "E", system, 3, 1, computeZone, zone);
    easting = gPylosOut.easting[0];
    northing = gPylosOut.northing[0];
    if (computeZone)
        zone = gPylosOut.zone[0];
    TraceMsg(1, "PylosConvertFromLL xout, yout = %14.4f, %14.4f, Zone = %d\n", easting, northing, gPylosOut.zone[0]);
    return result;
}

int PylosConvertToLL(double easting, double northing, int system, int32_t* zone, double& longitude, double& latitude)
{
    system = std::max(system, 1);
    gPylosIn.easting[0] = easting;
    gPylosIn.northing[0] = northing;
    if (zone)
        gPylosIn.zone[0] = *zone;
    TraceMsg(1, "   xin , yin  = %14.4f, %14.4f, Zone = %d\n", easting, northing, gPylosIn.zone[0]);
    const int result = PylosTransformPoints("E", system, "G", 3, 3, 1, 0, 0);
    longitude = gPylosOut.longitude[0];
    latitude = gPylosOut.latitude[0];
    if (zone)
        *zone = gPylosIn.zone[0];
    TraceMsg(1, "PylosConvertToLL xout, yout = %14.4f, %14.4f, Zone = %d\n", longitude, latitude, gPylosIn.zone[0]);
    return result;
}
