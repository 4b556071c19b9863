// The calculation step callback of the exchange with the transient gas
// simulation, set for a calculation with the command-line option CV.
#pragma once

struct CCalcData;

// Called by the solver in each pass (phase 0 after the inputs, phase 1
// before the results are copied back). The transient gas simulation runs
// as an outside calculation of its own (MeroxaRun.h) and gives a
// steady-state pass nothing to take over: at phase 0 the callback says so
// in the trace file and changes nothing, so the pass calculates as it
// would without it.
void MeroxaCalcCallback(CCalcData* Cd, int Phase);
