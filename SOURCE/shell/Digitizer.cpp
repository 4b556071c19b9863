// Polling the digitizer tablet.
#include "SOURCE/shell/Digitizer.h"

#include "SOURCE/base/Trace.h"

void DigiTimerPoll()
{
    TraceMsg(2, "DigiTimerPoll: the digitizer tablet is not available yet\n");
}
