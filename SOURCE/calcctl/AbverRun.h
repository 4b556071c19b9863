// The balancing run before every solver run: the consumption records of
// consumers, consumption meters and houses become node inflows for the
// calculation time through their load profiles, measured data and
// measuring points are written into the network, and the result is summed
// up in gAbverStat and written as a report into Abver.log. Every failing
// step ends the run with -1.
#pragma once

#include "SOURCE/base/KyxTTime.h"

#include <cstdint>

class CLoadProfileEval;

// The entry of the calculation front end: 0, or -1 when the solver run must
// not start. Files of the temporary directory are opened by their full
// paths; the current directory of the process is never changed.
int AbverPreRun(const CTTime& Time);
// AbverPreRun of a relative time of that hour.
int AbverPreRunAtHour(int Hour);
// The run itself: evaluation time, load case, flow calculation disabled.
int RunAbver(const CTTime& Time, const char* LoadCase, int Disabled);
// Destroys the context kept between the steps of a time-dependent run.
void DeleteAbverEval();
// 1 while a time-dependent run keeps a context.
int HasKeptAbverEval();
// Number of records of the manager's table; 0 when it reports none.
int32_t AbverRecCount(uint16_t Mngr);
// Always 0.
int AbverCheckStat();
// The consumption check of the run (the nodes keeping an inflow of their
// own are asked about, then every node without pressure source loses its
// inflow): 0, or -1 when the user ends the run or clearing failed. Where
// consumers or meters exist but none carries a consumption, the nodes keep
// their inflows, the run says so once and the result is 1: the consumption
// passes do not run.
int AbverCheckConsumptions(CLoadProfileEval& Ctx, int32_t Nodes);
// The number of times a run prepared its context (the profiles loaded) in
// this program run.
int AbverPrepareCount();
