// Networks of version 6 drew a pipe's bends as nodes; opened with the
// option 6To7, every chain of pipes joined at such bend nodes becomes one
// pipe with curve points, the pipe valves of the chain move onto it, and
// every parallel pipe without curve points gets the two that hold it at
// the parallel distance.
#pragma once

#include <cstdint>

class CKnoObj;
class CStrObj;

// Set by the conversion when a bend node cannot be converted; read after
// it for message 2332.
extern int gBendMsgFlag;

// 0 nothing to do (no option 6To7, a curve-point table exists, no bend
// node and no parallel pipe to spread) or declined (text 2336); -1 when
// the pipe valves have no table of their own (text 2331) or the node
// connection list cannot be built; else the result of ConvertBendKnos.
// Message 2332 when some bend nodes stayed nodes.
int Migrate6To7Bends();
// Merges every chain of pipes at convertible bend nodes into one new pipe
// with curve points, moves the chain's pipe valves onto it and gives the
// parallel pipes their curve points. 1 done; -1 (or the failing step's
// own result) after a step failed: what was converted before stays, the
// tables are flushed.
int ConvertBendKnos();
// 1 when node is a bend node that can become a curve point: the pipes at
// it agree in DM, RAU, ZETA, MATERIAL and ROHRTYP (texts without regard
// to case), two objects or none are attached, no inflow and no status
// texts. A bend node that fails is marked (MarkKnoNotConvertible); 0.
int IsConvertibleBendKno(CKnoObj* node);
// KNICK false and SYMBOL 8 on the node's record and object, the node
// redrawn and the bend-message flag set.
void MarkKnoNotConvertible(CKnoObj* node);
// Walks from start over the pipes of the chain while the current node is
// a convertible bend: each pipe's valves become pipe-valve records (SNUM
// the pipe's place in the chain, negative when it ends at the next node),
// its length is added to *length and the pipe is deleted; a node left
// without attached objects becomes a curve-point record (KNICKNO =
// *counter) and is deleted. The walk ends at a node that is no bend, at
// the stop node or where no pipe goes on; *end gets that node and *link
// the first pipe taken. 0, or -1 when a record cannot be appended.
int CollapseBendChain(CKnoObj* start, CKnoObj* stop, CKnoObj** end, CStrObj** link, double* length,
                      int* counter);
// The two curve points of a parallel pipe at the parallel distance from
// the straight line between its nodes. 0 done or nothing to do (not
// parallel, curve points already there, a heat exchanger, or outside an
// open the curve points in memory differ from their records); -1 when the
// curve-point type has no table or a curve point cannot be made.
int AddParallelKnis(CStrObj* pipe);
