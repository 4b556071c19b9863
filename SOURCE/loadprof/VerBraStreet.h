// The distribution of the consumption meters by street and house number:
// every meter goes to the house of its key, or to the point of its house
// number on a pipe of its street, where a new house with its house
// connection is built or the meter is placed and given the pipe's nearer
// end node.
#pragma once

#include "SOURCE/objects/WorldPoint.h"

class CCoreGraficObj;
class CMoveableObj;

// The run over all meters (the selected ones when meters are selected).
// 0 when it completes; -1 when a preparation fails, the user cancels, a
// house cannot be created or its house connection cannot be built (what
// was done so far stays).
int DistributeByStreetAndHouseNo();

// Creates a house at Point (as the house assignment creates objects: grid
// snapping off while it is placed, logged) with the street, house number
// and suffix and Node's number and name, stored and drawn. Null when the
// house cannot be positioned or written (it is taken out again) or
// without a node.
CMoveableObj* CreateHouseAt(const CWorldPoint& Point, const char* Street, const char* HouseNo,
                            const char* Suffix, CCoreGraficObj* Node);
