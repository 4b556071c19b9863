// The node a drain area drains into, as both storm-water exchanges and the
// runoff calculation take it.
#pragma once

#include <cstdint>

class CGraficObjwDB;

// KNOTEN2NO of the area when it is set and the open network uses the newer
// storm-water model (USESWMM5), else KNOTENNO: the node's object number, 0
// when the area has none.
int32_t DrainAreaNode(CGraficObjwDB& Area);
