// The consumption distribution: the driver that runs one of its three
// modes, and the spatial mode, which gives meters the house of their house
// key and houses and meters the nearest network node (or the nearer end
// node of the nearest pipe).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CQuadMap;

// A house of the house map: its object number in the house manager and
// the meters placed at it in this run, which stand one under the other.
struct VerBraHouse {
    int32_t House = 0;
    int32_t Placed = 0;
};
// The house map of one run: house key (compared exactly) to its house.
using CVerBraHouseMap = std::map<std::string, VerBraHouse>;

// The mode as the network log names it: "1 STREET_HAU_NO", "2 SPACIAL",
// "3 PIPE_LOAD_AVERAGE"; "" for another value.
const char* VerBraModeText(int Mode);

// The driver: needs meters and nodes (-1 after the requirement's message
// otherwise), logs the mode in the network log and runs the mode of
// VerBraMode; the mode's result (0 for an unknown mode).
int RunVerBra();

// The spatial mode: 0; -1 when cancelled, when the house map is stopped
// or when the spatial index cannot be built; otherwise a step's result.
int AssignMetersAndHouses();

// Fills Map from the houses that are neither deleted nor hidden, each
// under its rebuilt key (the first house of a key keeps it); with
// ResetMeterCount every house's ZAEHLERANZ starts again at 0. With
// UseNeighborHouses a composite house number (12-16, 12a) adds the keys
// of its numbers. -1 when cancelled or a record cannot be written,
// otherwise 1 when the user stops after the report of houses without key,
// else 0.
int BuildHouseMap(CVerBraHouseMap& Map, int ResetMeterCount);

// The meter step: every meter (the selected ones with UseSelection) to the
// house of its key, counted there, placed beside it and given its node.
// 0, or -1 when cancelled or a record cannot be written.
int AssignMetersToHouses(CVerBraHouseMap& Map, CQuadMap& Index, int* WithoutNode, int* KeyFailures,
                         int* WithoutHouse);

// The house step: every house (the selected ones with UseSelection) to the
// node its house pipes reach, else the nearest node of Index. 0, or -1
// when cancelled or a record cannot be written.
int AssignHousesToNodes(CQuadMap& Index, int* WithoutNode);

// The house numbers tried for a meter whose house number N is missing, in
// order: N, then N + u and N - u (when not below 0) for u up to Range on
// both sides of the street (steps of 2, up to 2 x Range) or, when the
// numbers run up one side and back the other, steps of 1 up to Range.
std::vector<int> NeighborHouseNos(int N, int Range, int OppositeLast);

// With AssignByPressZone asks whether to go on (text 3901): 1 when the
// user cancels, else 0.
int ConfirmPressZoneAssign();
