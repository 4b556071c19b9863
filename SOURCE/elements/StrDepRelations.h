// Circular relations between pipe-dependent objects and house pipes: a
// pipe-dependent object leads to its pipe, a house pipe to its start and
// end objects, which may be pipe-dependent objects again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>

class CCoreGraficObj;

// The objects visited by one walk, keyed by manager index x 1000000 +
// object number.
using CHATempMap = std::unordered_set<int64_t>;

// 1 when the walk from fromObj over linkedObj comes back to an object it
// has visited (or goes deeper than 31 steps). With tx each step appends a
// line to tx (never beyond buffsize bytes).
int HasCircularRelations(CHATempMap& map, CCoreGraficObj* fromObj, CCoreGraficObj* linkedObj, int recurseDepth,
                         char* tx, size_t buffsize);
// Empties tx; 1 when fromObj over linkedObj closes a circle, tx then
// describing the path.
int CheckCircularRelation(CCoreGraficObj* fromObj, CCoreGraficObj* linkedObj, char* tx, size_t buffsize);
