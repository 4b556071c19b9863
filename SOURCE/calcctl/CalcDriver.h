// The calculation driver: one steady-state solver pass over the open
// network, with the state it keeps around the solver call and its trace
// output (the parameter dump, the array dump, the inflow check and the
// ages of the measured values).
#pragma once

#include "calc/CCALC/CalcData.h"

#include <atomic>
#include <cstdint>

class CLogFile;
struct GenFileParams;

// The work record of the run in progress; null outside the solver call.
extern CCalcData* gActiveCalcData;
// The solver runs (see CalcControl.h); the table caches must stay put.
// Set by the limit check when it logged a violation.
extern int gCalcLimitFlag;
// Positive node inflows and magnitudes of negative ones before the run.
extern double gInflowBefore;
extern double gWithdrawalBefore;

// Runs one solver pass: 0 when the solver ran and its results are back in
// the tables, -1 when the pass failed (the last calculation then counts as
// failed for CalcFailed).
int ExecCalc();
// The calculation log BER.TXT while a pass runs, else null.
CLogFile* GetCalcLog();
// Mode 0 sums the node inflows before the run and keeps a copy of them;
// mode 1 writes the nodes whose negative inflow changed into the
// balancing log. 0, or -1 when the copy cannot be had.
int CheckInflowSigns(CCalcData& Cd, int Mode);
// The age in seconds of each measuring point's time stamp at the time of
// the calculation (2147483647 when either does not parse) and its
// exclusion bit.
void PrepareMeasureAges(CCalcData& Cd);
// The parameter dump at trace level 2 and above.
void DumpCalcParams(CCalcData& Cd, GenFileParams& Prefs);
// The array dump at trace level 1 and above (not in fire-flow mode).
void TraceCalc(CCalcData& Cd, const char* Label, int LabelNo, const char* Text, long Number);
