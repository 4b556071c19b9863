// The calculation step callback of the exchange with the transient gas
// simulation, set for a calculation with the command-line option CV.
#pragma once

struct CCalcData;

// Called by the solver in each pass (phase 0 after the inputs, phase 1
// before the results are copied back). The exchange is not built yet: at
// phase 0 it says so in the trace file and changes nothing, so no step of
// the gas simulation is ever taken as done.
void MeroxaCalcCallback(CCalcData* Cd, int Phase);
