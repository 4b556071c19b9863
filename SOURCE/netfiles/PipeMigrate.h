// What the element classes use of the network files: the conversion of a
// pipe's old in-record fittings, spreading a new parallel pipe apart from
// the existing ones, and the flag of bulk reading.
#pragma once

#include <atomic>

class CStrObj;

// Set while data are read in bulk; the element classes then leave out
// their per-object repaints.
extern std::atomic<int> gBulkRead;
// Set while ConvertPipeFitting runs.
extern std::atomic<int> gConvertingFittings;

// Converts the old in-record fitting i (1..3: columns HS<i>TYP,
// HS<i>OFFSET, SCHIEB<i>NO) of pipe pipeNo into an on-pipe object of
// manager 11. On-pipe objects cannot be made yet: a fitting found is left
// in the record, the trace file says so, and the result is -1; 0 when the
// record holds no fitting i.
int ConvertPipeFitting(int pipeNo, int i);
// Spreads a new parallel pipe apart from the straight line between its
// nodes with two bends at a third and two thirds of the way, shifted to
// the side its parallel number gives. Nothing (0) for a pipe without
// parallel number, with bends or exchanging heat; -1 when a bend could
// not be made (none is left behind).
int SpreadParallelPipe(CStrObj* pipe);
