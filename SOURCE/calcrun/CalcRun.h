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
// The load case of a batch run's option at `hours` o'clock (the integer
// value of `text` instead, when useText is set and text is not empty):
// options MAX, MED and MIN give their load cases, any other option the
// closure case. 0, or -1 when it did not run or its results could not be
// written; a failed solver run is told by CalcFailed.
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
// An entry of the calculation log table (element type 68, BerLog.h):
// module (0 IM, 1 EX, 2 SE), class (0 LIM .. 10 LOG), network number, the
// object (element type and number, 0 for none), target (0 none, 1 SR,
// 2 AR), source text and external code, then the message formatted into
// 1024 characters and stored as it is. 0; a table that cannot take the
// record drops it (traced once per run).
int AddBerLogEntry(int module, int cls, int netzNr, int elementType, int32_t objNo, int target, const char* source,
                   int extCode, const char* format, ...) __attribute__((format(printf, 9, 10)));
// A message of class cls without object, and one about object obj of
// element type objType (module SE): 0.
int AddBerLogMsg(int cls, const char* format, ...) __attribute__((format(printf, 2, 3)));
int AddBerLogObjMsg(int cls, int objType, int32_t obj, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// The solver's calculation-log writer (installed before a solver run): one
// formatted message, with object type 0 for a message without object.
int BerLogToTable(int cls, int objType, int32_t obj, const char* text);
// Before the solver runs: the calculation log table is open, made when the
// network has none, with room for the messages of one run, so that the
// solver's messages are written without moving the caches of any table
// while it runs.
void PrepareBerLogForSolver();
// Deletes the event records older than gOptn.DelEventsAfterDays and the
// calculation log records older than gOptn.DelBerLogDbf keeps them: 0.
int PurgeOldEvents();
// Clears the time-dependent results of the open network: 0, or -1.
int ClearQelaResults();
