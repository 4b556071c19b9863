// The calculation callback of the critical-pipe analysis: the pipe under
// test is closed inside the calculation's own data, never in the tables.
#pragma once

#include <cstdint>

struct CCalcData;

// The number (from 1, the pipe's number in the pipe manager) of the pipe
// under test; the analysis sets it before each of its calculations.
extern int32_t gCriticalPipeNo;

// Phase 0 (inputs in the solver arrays, solver not run yet): sets bit 0
// (closed) of the link word sni[gCriticalPipeNo - 1], the pipes being the
// first links; every other bit and word stays. Other phases, and a number
// outside the run's links, change nothing.
void CriticalPipesCalcCallback(CCalcData* Cd, int Phase);

// Installs CriticalPipesCalcCallback as the calculation callback; the one
// it replaces is not kept.
void InstallCriticalPipesCallback();
