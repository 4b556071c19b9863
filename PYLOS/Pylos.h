// PYLOS: conversion of points between geographic coordinates (latitude and
// longitude in degrees) and the plane coordinates (easting and northing in
// metres) of four coordinate systems, and between the systems themselves
// with their change of geodetic datum.
//
// The module is a numeric batch library: one driver converts a batch of up
// to 300 points held in the two module-global point records; the kinds of
// coordinates are the one-letter codes "G" (geographic) and "E" (plane).
// Two entry points wrap the driver for one point. Angles are degrees,
// lengths metres, longitudes east positive.
//
// Systems: 1 Bessel 1841 with 3-degree Gauss-Krueger zones, 2 International
// 1924 UTM, 3 GRS80 UTM, 4 Krassowsky 1940 Gauss-Krueger. The eastings of
// systems 1 and 4 carry the zone number (n * 1000000 + 500000 + y); those of
// systems 2 and 3 do not, their zone travels beside them.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int kPylosMaxPoints = 300;

// One batch of points in parallel arrays; index 0 holds point 1.
struct PylosPointRecord {
    double easting[kPylosMaxPoints] = {};
    double northing[kPylosMaxPoints] = {};
    int32_t zone[kPylosMaxPoints] = {};
    // Copied unchanged from input to output; the module never reads it.
    double third[kPylosMaxPoints] = {};
    double latitude[kPylosMaxPoints] = {};
    double longitude[kPylosMaxPoints] = {};
};

// The input and the output record of the driver. Every call overwrites them
// point by point; what one call leaves is where the next begins.
extern PylosPointRecord gPylosIn;
extern PylosPointRecord gPylosOut;

// One geographic point of system 3 into plane coordinates of `system`
// (below 1 means 1). With `computeZone` set the zone follows from the
// longitude and is handed back through `zone`; with 0 the given zone is
// used and `zone` is left alone. Gives the driver's result (0 or -1).
int PylosConvertFromLL(double longitude, double latitude, double& easting, double& northing, int system, int& zone,
                       int computeZone);
// One plane point of `system` (below 1 means 1) into latitude and longitude
// of system 3. Systems 2 and 3 use the given zone (the last one when `zone`
// is null); systems 1 and 4 read the zone from the easting and hand it back
// through `zone` when one is given. Gives the driver's result.
int PylosConvertToLL(double easting, double northing, int system, int32_t* zone, double& longitude, double& latitude);

// The driver: points 1..count of gPylosIn into gPylosOut, from kind and
// system in to kind and system out. Gives 0, or -1 when a point lies in no
// datum region and no fallback applies (the points before it are done, it
// and the later ones are not written), when a projection met a system
// outside 1 to 4, or when count is not 0 to 300 (nothing is written then).
int PylosTransformPoints(std::string_view inKind, int inSystem, std::string_view outKind, int outSystem,
                         int zoneWidth, int count, int computeZone, int zone);

// The central meridian in degrees of the given zone, or with `computeZone`
// set of the zone the longitude lies in; the zone used goes to `outZone`.
double PylosCentralMeridian(int computeZone, int zone, int system, int zoneWidth, double longitude, int32_t& outZone);
// Transverse Mercator projection with the system's ellipsoid and scale; the
// easting of systems 1 and 4 gets its zone prefix. Gives 0, or -1 for a
// system outside 1 to 4 (after the fatal message).
int PylosProjectForward(double centralMeridian, double longitude, double latitude, int system, int zoneWidth,
                        double& easting, double& northing);
// The inverse projection. Systems 1 and 4 take the zone from the easting's
// prefix and store it in `zone`; systems 2 and 3 use `zone`. Gives 0, or -1
// for a system outside 1 to 4.
int PylosProjectInverse(int32_t& zone, double easting, double northing, int system, int zoneWidth, double& longitude,
                        double& latitude);
// Length of the meridian arc from the equator to `latitude`, in metres.
double PylosMeridianArc(double latitude, int system);
// The latitude whose meridian arc is `northing` (before the scale), degrees.
double PylosFootpointLatitude(double northing, int system);

// The datum region of a point: 1 or 2, or -1 outside both; also in `region`.
int PylosDatumRegion(double latitude, double longitude, int& region);
int PylosInRegion1Grid(double latitude, double longitude);
int PylosInRegion2Grid(double latitude, double longitude);

// Datum shifts in arcseconds between the pair of systems in the name, added
// from the lower to the higher system. A negative region gives zero.
void PylosShift12(double latitude, double longitude, int region, double& dLat, double& dLon);
void PylosShift23(double latitude, double longitude, int region, double& dLat, double& dLon);
void PylosShift34(double latitude, double longitude, int region, double& dLat, double& dLon);
void PylosShift14(double latitude, double longitude, int region, double& dLat, double& dLon);
// The 15 terms of the complete polynomial of degree 4 in x and y, in the
// order 1, x, x2, x3, x4, y, xy, x2y, x3y, y2, xy2, x2y2, y3, xy3, y4.
inline constexpr int kPylosPolyTerms = 15;
void PylosPolyTerms(double x, double y, double* terms);
// Sum of coefficient times term over `count` terms.
double PylosPolyValue(const double* coefficients, const double* terms, int count);

double PylosDmsToDeg(int degrees, int minutes, double seconds);
// Splits into degrees, minutes and seconds; with `decimals` above 0 the
// seconds never round to 60 in that many decimals.
void PylosDegToDms(double value, int decimals, int& degrees, int& minutes, double& seconds);
