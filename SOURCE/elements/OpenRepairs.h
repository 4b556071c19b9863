// The consistency of house connections after a network was read: pipe
// connections re-attached to their houses, house pipes whose end node does
// not fit detached from it.
#pragma once

#include <cstdint>

// Re-attaches and checks the pipe connections and the house pipes. Repairs
// is set to the number of repairs made. 0, or -1 when they could not be
// checked (not built yet: nothing is repaired, Repairs is 0 and the trace
// file says so).
int RepairHouseConnections(int32_t& Repairs);
