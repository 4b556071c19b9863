// The node coordinates of an open network in geographic coordinates for
// netinfo: every node converted from the network's coordinate system to
// latitude and longitude and back.
#pragma once

class CNetzManager;

// Prints the network's coordinate system and zone, then per node its name,
// its plane coordinates, its longitude and latitude (degrees of the map
// services' system) and the plane coordinates converted back. 0, or -1
// (with a message on stderr) when a node does not convert or the network
// has no node.
int PrintGeoCoords(CNetzManager& netz);
