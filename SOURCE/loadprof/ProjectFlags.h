// The project flags of the consumption allocation as network tools use
// them: objects left out of the current project selection carry state bit
// 8, pipes bit 9; a pipe's usable connection node is an end node that is
// not left out. Also the per-entry counters of the allocation's list.
#pragma once

#include <cstdint>

class CCoreGraficObj;

inline constexpr uint32_t OBJSTATE_NOTINPROJECT = 0x100;
inline constexpr uint32_t OBJSTATE_LEINOTINPROJECT = 0x200;

// Marks the objects left out of the current project selection (none: the
// selection holds every object): 0, or -1 without a network.
int PrepareProjectFlags();
// The pipe's start node, else its end node, that is linked and not left
// out of the project selection; null when neither is.
CCoreGraficObj* LeiConnectKno(CCoreGraficObj* pipe);
// Clears the per-entry counters of the allocation's list.
void ClearAllocEntryCounts();
