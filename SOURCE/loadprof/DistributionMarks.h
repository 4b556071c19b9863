// The distribution mark (bit 8 of an object's state word) of the
// consumption distribution tools: nodes that must not receive house
// connections, houses and meters at the ends of house pipes, and the end
// node of a pipe that a house connection goes to.
#pragma once

#include <cstdint>

class CCoreGraficObj;
class CStrObj;

inline constexpr uint32_t OBJSTATE_DISTRIBMARK = 0x100;

// Fills the node numbers of the place list and marks the nodes that must
// not receive house connections (pressure-fixed nodes, return-line nodes
// of thermal networks, the ends of transport pipes and of other links):
// 0, or -1 when the user cancels.
int PrepareDistributionMarks();
// Clears the mark of every meter and house, then marks the meters and
// houses at either end of a house pipe.
void MarkConnectedHouses();
// The end node of Pipe a house connection goes to: of two unmarked ends
// the start (AtStart nonzero) or the end node, else the unmarked one;
// null when both are marked.
CCoreGraficObj* ChooseHouseNode(CStrObj* Pipe, int AtStart);
