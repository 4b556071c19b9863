// The calculation manager's entry point. The steady-state solver behind it
// is not part of this build: every run is refused with a trace line, the
// status word 1 and the result -1, so that no caller takes the unchanged
// arrays for results.
#include "calc/CCALC/CalcData.h"

#include "SOURCE/base/Trace.h"

int bermanc(CCalcData* cd, GenFileParams*, int)
{
    TraceMsg(0, "bermanc: the calculation manager is not available in this build\n");
    if (cd)
        cd->status = 1;
    return -1;
}
