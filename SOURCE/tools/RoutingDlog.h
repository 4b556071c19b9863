// The routing tool's choices: the mode of the routing dialog with its run
// into the routing protocol, and the check of the pipe-class limits of
// the pipe-class dialog.
#pragma once

#include <cstdint>

// The routing protocol's log type ("Routing.log").
inline constexpr int ROUTING_LOGTYPE = 20;

// Checks the twelve class limits in order: 0 when they are fine; 3478
// when the first is 0; 3479 when one is not smaller than the one before
// (its index into badIndex). A later 0 ends the list.
int CheckRoutPipeClasses(const int32_t* limits, int* badIndex);
// Runs routing mode 0 (shortest-path report), 1 (maximum flows) or 2
// (flow paths) into the routing protocol, which is shown at the end.
void RunRoutingMode(int mode);
