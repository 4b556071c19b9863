// The start of the steady-state calculation.
#include "SOURCE/calcrun/CalcStart.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/shell/TaskWinEvents.h"

int CalcStartLocked()
{
    CUndoLock lock;
    TraceMsg(0, "CalcStartLocked (shift %d, control %d): the steady-state calculation is not available yet\n",
             gMenuShift, gMenuControl);
    return -1;
}
