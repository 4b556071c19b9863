// The full tanks of the time-dependent simulation: a tank at its top level
// takes no more water. The pipes through which the network would fill it
// are shut for the calculation (a closed end for that flow direction),
// while the pipes through which it gives water stay open, and a shut pipe
// opens again once the network at its other end falls below the tank's
// head. The shut pipes are a working set of the running simulation.
#pragma once

#include <cstdint>

// Whether pipe number PipeNo (of the pipe manager) is shut because it would
// fill a full tank; always false outside a time-dependent run.
bool PipeShutByFullTank(int32_t PipeNo);

// Before the calculation of a time: the pipes of tanks that are no longer
// full are opened again.
void OpenPipesOfTanksNotFull();

// After a calculation: shuts the open pipes that fill a full tank and opens
// the shut ones whose other end lies below the tank's head. The number of
// pipes changed: when it is not 0 the time is calculated again.
int UpdateFullTankPipes();

// Empties the working set (at the start and the end of a simulation).
void ClearFullTankPipes();
