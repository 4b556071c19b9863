// The street index of the house-number tools: every pipe of the network
// under the key of its street (its street number, numeric when the
// options say so, with its pressure zone where keys carry one). It lives
// across runs until it is released.
#pragma once

#include "SOURCE/tools/HouseNumbers.h"

#include <cstdint>
#include <map>
#include <string>

// A pipe of a street with its house-number ranges.
struct StreetSegment {
    int32_t Pipe = 0; // 1-based record number
    CLeiHausNoRec Nos;
};

using CStreetIndex = std::multimap<std::string, StreetSegment>;

// The process-wide street index and whether it is built.
extern CStreetIndex gStreetIndex;
extern bool gStreetIndexBuilt;

// The street key of a street number as read: blanks trimmed at both ends,
// with StraNoIsNum its integer value printed with "%ld" ("007" is "7").
std::string StreetNoKey(const char* StreetNo);
// Mode flag of BuildStreetIndex: the keys without the pipes' pressure
// zones, so that the pipes of one street in several zones share the house
// numbers of its meters, whose ranges are keyed by street alone.
constexpr int STREETINDEX_NOZONE = 1;

// Fills Index from the pipes of the open network (pipes without street
// number are left out), each with its house-number ranges: 0, or -1 when
// the pipe table cannot be read.
int BuildStreetIndex(CStreetIndex& Index, int Mode);
// Empties the process-wide index and clears its flag.
void ReleaseStreetIndex();
