// Settings and counters of the pipe drawing.
#include "SOURCE/draw/PipeDrawing.h"

std::atomic<int> gShortCircuitLeis{0};
int gPipeDrawMode = 0;
