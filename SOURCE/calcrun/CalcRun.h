// What other subsystems use of the calculation front end so far: the
// current time of the time-dependent simulation, the Calculate command,
// the calculation log table and the purges of events and time-dependent
// results. The calculation itself is not built yet: each operation that
// would need it says so in the trace file and returns -1.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/LogFile.h"

#include <cstdint>

// The current time of the time-dependent simulation, gQelaTime, is in
// LogFile.h beside the protocols that show it.

// Runs the calculation of the open network as the Calculate command does:
// 0, or -1 when it did not run.
int DoCalc();
// The closure calculation over `hours` hours (the integer value of `text`
// instead, when useText is set and text is not empty): 0, or -1 when it
// did not run.
int RunClosureCalc(int hours, int useText, int optionIndex, const char* text);
// The time-dependent simulation of the open network: 0, or -1 when it did
// not run.
int QelaSimulate();
// Starts the calculation of the open network (in the background with a
// status dialog when so set): 0, or -1 when it did not start.
int CalcNetwork();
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
// Deletes the event records older than gOptn.DelEventsAfterDays and the
// calculation log records older than gOptn.DelBerLogDbf keeps them: 0.
int PurgeOldEvents();
// Clears the time-dependent results of the open network: 0, or -1.
int ClearQelaResults();
