// The number of the current step of a time-dependent calculation, which
// the headers of the calculation protocol show counted from 1. The open
// network's general parameters hold it, above base; the program installs
// the question at start-up. Until then the step reads as 0.
#pragma once

using CalcStepHook = int (*)();
// Installs the question; null restores the default. Gives the one installed
// before (tests put it back).
CalcStepHook SetCalcStepHook(CalcStepHook hook);
