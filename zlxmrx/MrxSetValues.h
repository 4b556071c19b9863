// Transient gas simulation: the set values of the nodes at a clock time,
// read from the time-dependent stores. The steady initial state and every
// time step call SRABEM (with the clock time less DTPROF) and then SRABEF,
// so that a node's flow time function takes the place of its hourly
// profile.
#pragma once

#include "zlxmrx/MrxData.h"

#include <span>

// Sets the flow (kg/s) of every node 1..NKNOT to its hourly profile value
// of the hour slot of the clock time (s), the profile repeating every day,
// or to 0 for a node without a profile. flows is indexed by node position.
void SRABEM(const MrxData& d, float time, std::span<float> flows);

// Evaluates the time function of every node that has one at the clock time
// (s): the first point's value up to its time, linear between neighbouring
// points, the last point's value after the last. A flow function writes
// the node's flow (kg/s), a pressure function its pressure (Pa); other
// nodes are left as they are.
void SRABEF(const MrxData& d, float time, std::span<float> flows, std::span<float> pressures);
