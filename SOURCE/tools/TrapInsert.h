// Placing the condensate traps that name the pipe (or the two pipes) they
// sit on but are not connected yet: new supply nodes split each named pipe
// at evenly spaced points, the trap's ends are joined to them, and a trap
// on one pipe gets a return node for its free end.
#pragma once

#include "SOURCE/objects/WorldPoint.h"

#include <cstdint>
#include <map>
#include <vector>

class CStrObj;

// Per pipe number the object numbers of the traps assigned to it, or of
// the nodes created on it, in order.
using TrapConList = std::map<int32_t, std::vector<int32_t>>;

// Where trap k of the n traps of pipe L goes.
struct TrapPoint {
    CWorldPoint pnt;
    int segment = 0; // index of L's straight part that holds the point
};

// The whole step, with the return network's offset (view coordinates):
// 0, or -1 when a node could not be created or named.
int InsertCondensateTraps(const CWorldPoint& offset);
// The point for trap k of the n traps of L; f (in/out) is the share of
// L's length before any split that L still covers.
TrapPoint KondensInsert(CStrObj* L, int n, int k, float& f, const TrapConList& traps, const TrapConList& nodes);
