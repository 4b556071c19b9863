// The house index of the house-number tools: every house of the network
// under its house key (with its pressure zone where keys carry one), with
// the target a meter of that key is placed at.
#pragma once

#include "SOURCE/loadprof/MeterPlacing.h"

#include <map>
#include <string>

using CHouseIndex = std::multimap<std::string, MeterTarget>;

// Mode bit: every house's meter count (ZAEHLERANZ) starts again at 0.
inline constexpr int HOUSEINDEX_RESETCOUNT = 1;

// Fills Index from the houses in memory that are not deleted: each
// house's key is built anew (UpdateAllHouseKeys: houses whose key cannot
// be built are left out and the user is asked whether to go on); the
// first house of a key is its target. An empty index without a house
// table. 0, or -1 when the user cancels or stops, or a record cannot be
// read or written.
int BuildHouseIndex(CHouseIndex& Index, int Mode);

// The target of Key: the first entry, or null.
MeterTarget* FindHouseTarget(CHouseIndex& Index, const std::string& Key);
