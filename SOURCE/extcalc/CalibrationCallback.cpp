// The calibration callback, before the calibration exchange exists.
#include "SOURCE/extcalc/CalibrationCallback.h"

#include "SOURCE/base/Trace.h"

void CalibrationCalcCallback(CCalcData*, int Phase)
{
    if (Phase == 0)
        TraceMsg(0, "CalibrationCalcCallback: the calibration is not available in this build; "
                    "the run is not calibrated\n");
}
