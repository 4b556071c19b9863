// What the element classes use of the network files: spreading a new
// parallel pipe apart from the existing ones, and the flag of bulk reading.
#pragma once

#include <atomic>

class CStrObj;

// Set while data are read in bulk; the element classes then leave out
// their per-object repaints.
extern std::atomic<int> gBulkRead;
// Spreads a new parallel pipe apart from the straight line between its
// nodes with two bends at a third and two thirds of the way, shifted to
// the side its parallel number gives. Nothing (0) for a pipe without
// parallel number, with bends or exchanging heat; -1 when a bend could
// not be made (none is left behind).
int SpreadParallelPipe(CStrObj* pipe);
