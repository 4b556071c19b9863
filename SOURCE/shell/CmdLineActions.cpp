// The batch actions of the command line after an outside calculation.
#include "SOURCE/shell/CmdLineActions.h"

#include "SOURCE/base/Trace.h"

int ScheduleCmdLineAction()
{
    TraceMsg(0, "ScheduleCmdLineAction: the command line's further actions are not available in this build\n");
    return -1;
}

int RunControlFileJobs()
{
    TraceMsg(0, "RunControlFileJobs: control files are not read in this build\n");
    return -1;
}
