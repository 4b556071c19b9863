// Maximum-flow determination: for every node that feeds consumers, how
// much could be drawn there before the pressure falls below the node's
// lower limit PLIMITLOW. The answer goes into the node fields QMAX (the
// largest draw), QRESERV (the draw on top of today's) and QMAXERR (the
// node-by-node search did not converge), and into a reserve per consumer.
//
// Two procedures drive ordinary steady-state calculations and reach into
// each through the calculation callback: all candidates held at their
// limits together, in cycles that release the nodes which would need a
// feed to stay there; or one node at a time held at its limit, with a
// bisection over its draw when that makes another node fall below its own
// limit. The routing dialog chooses between them.
#pragma once

#include "calc/CCALC/CalcData.h"

#include <cstdint>

// Working marks in the nodes' state words: a consumer hangs on the node
// (candidate), and the all-at-once procedure released the node.
inline constexpr uint32_t kMaxFlowCandidate = 0x1000;
inline constexpr uint32_t kMaxFlowReleased = 0x2000;

// All candidates at their limits in the same calculation, repeated in
// cycles while nodes have to be released.
void DetermineMaxFlowAll();
// One candidate at a time at its limit, with a bisection over its draw
// when another node falls below its own limit; then the consumers'
// reserves.
void DetermineMaxFlowPerNode();
// Marks the candidate nodes: useSelection gets gOptnTool.UseSelection,
// count the number of marked nodes that are not deleted. 0, or -1 (text
// 2767) when the consumer table has no objects.
int MarkMaxFlowNodes(int* useSelection, int* count);
// True when the last calculation broke a limit: another node fell below
// its limit, the calculation failed, or it left a value range.
bool MaxFlowLimitViolated();
// The calculation callbacks of the two procedures (phase 0 before the
// solver, phase 1 after it).
void MaxFlowAllCallback(CCalcData* Cd, int Phase);
void MaxFlowNodeCallback(CCalcData* Cd, int Phase);
