// What other subsystems use of the calculation front end: the current time
// of the time-dependent simulation, the Calculate command and the levels of
// the calculation run below it, the calculation log table and the purges
// of events and time-dependent results.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/LogFile.h"

#include <cstdint>

// The current time of the time-dependent simulation, gQelaTime, is in
// LogFile.h beside the protocols that show it.

// The Calculate command's work: the checks, the parameter dialog, the run
// and its timing. 0 when the run was made or an outside run started; -1
// when it was refused, cancelled or failed before the run. A solver run
// that failed still gives 0: CalcFailed tells it.
int DoCalc();
// The Calculate command as a plain steady-state calculation without
// dialog, checks or balancing preparations and with the solver's
// iteration limit IMAX 0; the run state and IMAX are restored afterwards.
void PlainCalcCommand();
// The closure calculation over `hours` hours (the integer value of `text`
// instead, when useText is set and text is not empty): 0, or -1 when it
// did not run.
int RunClosureCalc(int hours, int useText, int optionIndex, const char* text);
// The time-dependent simulation of the open network: 0, or -1 when it did
// not run.
int QelaSimulate();
// One run of the open network as configured: inside the program
// (synchronous) or by the outside program of the medium in force, which
// then runs on after the return. 0 when the run was made (its own failures
// are reported, not returned) or the outside run started; -1 when refused
// or the start failed.
int CalcNetwork();
// One steady-state calculation at the network's calculation time (an empty
// one: relative 0 days and ZEITVON whole hours): the rules loop's result.
int CalcSteadyState();
// One calculation at time t with the control rules applied pass after pass
// (at most RULELOOPS further passes): 0, or -1 or the failing solver result.
int StartCalculationRulesLoop(const CTTime& t);
// One solver run at time t, or the start of one outside run: 0, or -1.
int CalcOnce(const CTTime& t);
// Empties the calculation log table for a run as the table's option says.
void ClearBerLogForRun();
// Adds an entry to the calculation log table (element type 68): 0, or -1
// when it was not added.
int AddBerLogEntry(int kind, int number, const char* format, ...) __attribute__((format(printf, 3, 4)));
// A message without object (kind 2) and a message about one object (type
// 1 a node, 69 a measuring station) in the calculation log table: 0, or -1
// when it was not added.
int AddBerLogMsg(int number, const char* format, ...) __attribute__((format(printf, 2, 3)));
int AddBerLogObjMsg(int number, int objType, int32_t obj, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The solver's calculation-log writer (installed before a solver run): one
// formatted message, with object type 0 for a message without object.
int BerLogToTable(int number, int objType, int32_t obj, const char* text);
// Removes events and archive records older than the configured days: 0, or
// -1 when nothing could be purged.
int PurgeOldEvents();
// Clears the time-dependent results of the open network: 0, or -1.
int ClearQelaResults();
