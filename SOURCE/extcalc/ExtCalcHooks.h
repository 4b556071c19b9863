// The hooks through which the calculation front end hands a network to an
// outside calculation program: write its input, start it, read and show
// its results. One set per program: the storm-water model (medium S) and
// the electrical program (media E and V); the transient gas simulation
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

struct GenFileParams;

int32_t SwmmWriteInput();
int32_t SwmmRun();
int32_t SwmmReadResults();
int32_t SwmmShowResults();

int32_t QzvWriteInput();
int32_t QzvReadResults();
int32_t QzvShowResults();

// Loads the design rain named by EULERNAME of the general parameters for
// a storm-water network that uses one; 0, or -1 when it cannot be loaded
// (so far always, logged).
int LoadDesignRain(const GenFileParams& Params);
