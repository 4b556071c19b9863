// Settings and counters of the pipe drawing that the managers read.
#pragma once

#include <atomic>

// Pipes whose two ends lie on one drawing position and were therefore
// drawn without a line, counted while one manager draws.
extern std::atomic<int> gShortCircuitLeis;
// The pipe-drawing setting: above 0 every pipe sets up its own drawing
// tools (its line depends on more than its attributes).
extern int gPipeDrawMode;
