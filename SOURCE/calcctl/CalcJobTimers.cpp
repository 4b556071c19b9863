// The calculation job state.
#include "SOURCE/calcctl/CalcJobTimers.h"

int gCalcJobState = 0;
