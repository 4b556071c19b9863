// The calculation job state and the driver's timers.
#include "SOURCE/calcctl/CalcJobTimers.h"

int gCalcJobState = 0;

int ProcessArchiveTimer(long)
{
    return 0;
}
