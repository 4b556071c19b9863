// The synchronous-calculation flag, the fire-flow job state and the
// Calculate command of the calculation mode.
#include "SOURCE/calcrun/CalcSwitches.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/edit/UndoLock.h"

int gCalcSynchronous = 1;
int gFireFlowJobState = 0;

int CalcCommand()
{
    CUndoLock lock;
    const int result = DoCalc();
    TraceMsg(1, "CalcCommand: %d\n", result);
    return result;
}
