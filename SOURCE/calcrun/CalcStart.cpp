// The start of the steady-state calculation.
#include "SOURCE/calcrun/CalcStart.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcSwitches.h"
#include "SOURCE/shell/TaskWinEvents.h"

int CalcStartLocked()
{
    TraceMsg(0, "CalcStartLocked (shift %d, control %d)\n", gMenuShift, gMenuControl);
    return CalcCommand();
}
