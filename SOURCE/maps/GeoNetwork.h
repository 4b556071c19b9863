// The coordinate system of the online maps and the geographic network: a
// network without objects opened while online maps are on is laid out in
// geographic coordinates (world x = longitude * 1000, y = latitude * 1000)
// so that the user can pan and zoom over the map, and it becomes a network
// of UTM coordinates (system 3 of the coordinate module) as soon as the
// user starts to enter objects.
#pragma once

// 1 while the open network is a geographic network; cleared whenever a
// network is opened.
extern int gGeoNetwork;
// The zone of the map conversions.
extern int gMapZone;

// The coordinate system of the map conversions: 3 for a geographic
// network, else COORDSYS of the open network (0 converts as system 1);
// with COORDSYS 3 gMapZone takes UTMZONE.
int GetMapCoordSys();
// The scale number N (1:N) of the view of a geographic network.
double GeoViewScale();
// A latitude moved within the visible latitude band, or moved back with
// `inverse` set: the map's degrees grow northwards, which the stretch
// follows; a band inside one degree or south of the equator is left alone.
double StretchLatitude(double latitude, int inverse);
// Makes the open network geographic with the border of the online maps'
// default region (6.1 to 14.83 E, 47.43 to 54.9 N).
void SetDefaultGeoExtent();
// One labelled line per whole degree of latitude over the visible part of
// a geographic network, instead of the grid.
void DrawLatitudeLines();
// Turns the geographic network into a network of system 3 in the zone of
// the view: 0, or -1 when the view spans two zones (text 3619), the user
// refuses (text 3618) or the general parameters cannot be written.
int ConvertGeoNetwork();
// Checks COORDSYS of freshly read general parameters: a number above 4
// names no coordinate system; it is reported (text 3617) and taken as 0.
void CheckCoordSys(int& coordSys);
