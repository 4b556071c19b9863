// The calculation's progress display: what the hydraulic kernel shows every
// iteration, and the stop the user asks for there.
#pragma once

#include "calc/CCALC/Berker.h"

#include <cstdint>

// Shows the record's progress (at most every 250 ms unless `force` is set)
// and gives back the user's request to stop in its cancel field. A record
// of another size or with a sub-network outside 1 .. max(netm, 200) is not
// shown and not cancelled.
void ShowCalcStatus(CalcStatusParams& params);
// Calls of ShowCalcStatus since the program started.
int32_t CalcStatusUpdateCount();
// One status-window line of the kernel (class, level, text).
void KernelStatusLine(int32_t kind, int level, const char* text);
// Installs both into the solver for a run.
void InstallKernelStatusHooks();
