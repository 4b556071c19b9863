// What the element classes use of the network files: spreading a new
// parallel pipe apart from the existing ones, and the flag of bulk reading.
#pragma once

#include <atomic>

class CStrObj;

// Set while data are read in bulk; the element classes then leave out
// their per-object repaints.
extern std::atomic<int> gBulkRead;
// Spreads a new parallel pipe apart from the others between its nodes:
// AddParallelKnis, the two curve points at the parallel distance. Nothing
// (0) for a pipe without parallel number, with curve points or exchanging
// heat; -1 when a curve point could not be made.
int SpreadParallelPipe(CStrObj* pipe);
