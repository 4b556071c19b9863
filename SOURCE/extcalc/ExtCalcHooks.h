// The hooks through which the calculation front end hands a network to an
// outside calculation program: write its input, start it, read and show
// its results. The electrical program (media E and V) has its hooks here;
// the storm-water model (SwmmRun.h), the transient gas simulation
// (MeroxaRun.h) and the water-quality run (WaterQuality.h) have their own.
// Each hook takes no argument and returns a 32-bit status, 0 for success.
//
// The exchanges here are not built yet: every hook logs that its program
// cannot be run and returns -1, so that a calculation stops before it
// starts and no result is taken as read. The electrical program's run hook
// is QzvStartCalc (QzvRun.h); its read hook QzvReadResults reads the result
// file of the calculation kind and fails (1) when that file is missing or
// refused.
#pragma once

#include <cstdint>

int32_t QzvWriteInput();
int32_t QzvReadResults();
int32_t QzvShowResults();

