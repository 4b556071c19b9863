// The hooks through which the calculation front end hands a network to an
// outside calculation program: write its input, start it, read and show
// its results. One set per program: the storm-water model (medium S), the
// electrical program (media E and V) and the transient gas simulation; the
// water-quality run has its own (WaterQuality.h). Each hook takes no
// argument and returns a 32-bit status, 0 for success.
//
// The exchanges here are not built yet: every hook logs that its program
// cannot be run and returns -1, so that a calculation stops before it
// starts and no result is taken as read. The electrical program's hooks
// are QzvPrepareCalc (QzvPrepare.h), QzvStartCalc (QzvRun.h), the read
// hook QzvReadResults, which fails (1) when the result file of the
// calculation kind is missing or refused, and QzvShowResults
// (QzvResults.h).
#pragma once

#include <cstdint>

struct GenFileParams;

int32_t SwmmWriteInput();
int32_t SwmmRun();
int32_t SwmmReadResults();
int32_t SwmmShowResults();

int32_t QzvReadResults();

int32_t MeroxaWriteInput();
int32_t MeroxaRun();
int32_t MeroxaReadResults();

// Loads the design rain named by EULERNAME of the general parameters for
// a storm-water network that uses one; 0, or -1 when it cannot be loaded
// (so far always, logged).
int LoadDesignRain(const GenFileParams& Params);
