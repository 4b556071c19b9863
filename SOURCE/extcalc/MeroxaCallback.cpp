// The step callback of the transient gas simulation: refused until the
// exchange exists.
#include "SOURCE/extcalc/MeroxaCallback.h"

#include "SOURCE/base/Trace.h"

void MeroxaCalcCallback(CCalcData* /*Cd*/, int Phase)
{
    if (Phase != 0)
        return;
    TraceMsg(0, "MeroxaCalcCallback: the exchange with the transient gas simulation is not available; "
                "no simulation step is taken\n");
}
