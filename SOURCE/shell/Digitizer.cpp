// Polling the digitizer tablet.
#include "SOURCE/shell/Digitizer.h"

#include "SOURCE/base/Trace.h"

#include <cstdio>

void DigiTimerPoll()
{
    TraceMsg(2, "DigiTimerPoll: the digitizer tablet is not available yet\n");
}

int DigiDisplayText(const char* text)
{
    char line[40];
    std::snprintf(line, sizeof line, "%-38.38s\n", text ? text : "");
    TraceMsg(0, "DigiDisplayText: the tablet's serial line is not available, not sent: \"%.38s\"\n", line);
    return -1;
}
