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
