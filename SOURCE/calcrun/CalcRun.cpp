// The calculation front end's services before the calculation exists:
// the simulation time is a plain value, every operation that needs the
// calculation, its log table or the event tables refuses with a trace line.
#include "SOURCE/calcrun/CalcRun.h"

#include "SOURCE/base/Trace.h"

#include <cstdio>
#include <cstdlib>

int DoCalc()
{
    TraceMsg(0, "DoCalc: the network calculation is not available in this build\n");
    return -1;
}

int RunClosureCalc(int hours, int useText, int optionIndex, const char* text)
{
    if (useText && text && *text)
        hours = std::atoi(text);
    TraceMsg(0, "RunClosureCalc: the closure calculation over %d hours (option %d) is not available in this build\n",
             hours, optionIndex);
    return -1;
}

int QelaSimulate()
{
    TraceMsg(0, "QelaSimulate: the time-dependent simulation is not available in this build\n");
    return -1;
}

int CalcNetwork()
{
    TraceMsg(0, "CalcNetwork: the network calculation is not available in this build\n");
    return -1;
}

int ClearQelaResults()
{
    TraceMsg(0, "ClearQelaResults: the time-dependent results are not available in this build\n");
    return -1;
}
