// The calculation's progress display: what the kernel, the state
// estimation and the genetic optimisation report while they run, turned
// into progress lines of the status window and points of the optimisation
// chart, and the user's request to stop handed back to them.
#pragma once

#include "calc/CCALC/Berker.h"

#include <cstdint>

// Shows one report. Reports without a new best solution come through at
// most every 250 ms; the others are dropped untouched (Cancel included).
// A null record or one of another size is an assertion and is ignored;
// so is an iteration report whose sub-network lies outside
// 0 .. max(netm, 200) - 1. Otherwise Cancel becomes the status window's
// cancel state. Runs on the user-interface thread only.
void CalcStatusCallback(CalcStatusParams* Params);
// One status-window line of the kernel (class, level, text).
void KernelStatusLine(int32_t kind, int level, const char* text);
// Installs both into the solver for a run.
void InstallKernelStatusHooks();
// The best value and its counter of the optimisation that runs (the
// general parameters hold no field for them): what the reports carried
// last as a new best.
struct CalcStatusBest {
    double Value = 0;
    int32_t Count = 0;
};
const CalcStatusBest& CalcStatusBestSoFar();
// Forgets the time of the last report and the best value: the next report
// is shown whenever it comes.
void ResetCalcStatusCallback();
