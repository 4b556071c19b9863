// The load cases of a batch run's options. Clearing the time-dependent
// results resets the result tables.
#include "SOURCE/calcrun/CalcRun.h"

#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/LoadCaseCalc.h"
#include "SOURCE/calcrun/ResultArchive.h"

int RunClosureCalc(int hours, int useText, int optionIndex, const char* text)
{
    int mode = 0;
    switch (optionIndex) {
    case CMDOPT_MAX:
        mode = kLoadCaseMax;
        break;
    case CMDOPT_MED:
        mode = kLoadCaseMed;
        break;
    case CMDOPT_MIN:
        mode = kLoadCaseMin;
        break;
    default:
        break;
    }
    return CalcLoadCase(hours, useText, mode, text);
}

int ClearQelaResults()
{
    const int r = ResetResultTables(0);
    TraceMsg(0, "ClearQelaResults: the result tables of the time-dependent simulation %s\n",
             r == 0 ? "are deleted" : "could not be reset");
    return r;
}
