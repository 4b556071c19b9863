// The calculation front end's services whose owners are not built yet:
// the closure calculation refuses with a trace line. Clearing the time-dependent results resets the result
// tables.
#include "SOURCE/calcrun/CalcRun.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/ResultArchive.h"

#include <cstdlib>

int RunClosureCalc(int hours, int useText, int optionIndex, const char* text)
{
    if (useText && text && *text)
        hours = std::atoi(text);
    TraceMsg(0, "RunClosureCalc: the closure calculation over %d hours (option %d) is not available in this build\n",
             hours, optionIndex);
    return -1;
}

int ClearQelaResults()
{
    const int r = ResetResultTables(0);
    TraceMsg(0, "ClearQelaResults: the result tables of the time-dependent simulation %s\n",
             r == 0 ? "are deleted" : "could not be reset");
    return r;
}
