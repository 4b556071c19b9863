// The step callback of the transient gas exchange: the steady-state pass
// stays as it is.
#include "SOURCE/extcalc/MeroxaCallback.h"

#include "SOURCE/base/Trace.h"

void MeroxaCalcCallback(CCalcData* /*Cd*/, int Phase)
{
    if (Phase != 0)
        return;
    TraceMsg(0, "MeroxaCalcCallback: the transient gas simulation runs as an outside calculation of its own; "
                "this pass is calculated unchanged\n");
}
