// The calculation-kind switches and the Calculate command of the
// calculation mode.
#include "SOURCE/calcrun/CalcSwitches.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/edit/UndoLock.h"

int CalcSwitch1 = 0;
int CalcSwitch2 = 0;
int CalcSwitch3 = 0;
int CalcSwitch4 = 0;
int CalcSwitch5 = 0;
int CalcSwitch6 = 0;
int gCalcSynchronous = 1;

int CalcCommand()
{
    CUndoLock lock;
    const int result = DoCalc();
    TraceMsg(1, "CalcCommand: %d\n", result);
    return result;
}
