// Where a meter of the consumption distribution goes and its placing
// there: at a house (under the house symbol), at a node or at a point on a
// pipe, with the node it feeds; and the attachment of a meter to a node
// through the place list.
#pragma once

#include "SOURCE/objects/WorldPoint.h"

#include <cstdint>

// The target of the meters of one key, in this order: house number (0 or
// below: none), node number (0 or below: none), pipe number, the meters
// placed there in this run and the point they are placed at.
struct MeterTarget {
    int32_t House = 0;
    int32_t Node = 0;
    int32_t Pipe = 0;
    int32_t Count = 0;
    CWorldPoint Point;
};

// Places meter Meter (its 1-based record number) at Target and assigns it:
// its position when Place is set (unless it has one and the option keeps
// it), its house, node number and node name. 0, or -1 when the meter's
// record cannot be read or written.
int PlaceMeter(int32_t Meter, MeterTarget& Target, int Place);
// The meter's ORT looked up in the place list: 1 when found (the meter
// takes the entry's node and is written), else 0; -1 when the meter's
// record cannot be written.
int AssignMeterByPlace(int32_t Meter);
