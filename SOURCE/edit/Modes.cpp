// The interaction-mode record, and deleting and creating its modes.
#include "SOURCE/edit/Modes.h"

#include "SOURCE/base/Trace.h"

Modes gModes;

void DeleteOpModes()
{
    for (auto& mode : gModes.OpModes)
        mode.reset();
    gModes.CurOpMode = d_None;
}

int CreateOpModes()
{
    TraceMsg(0, "CreateOpModes: the interaction modes are not created: not available yet\n");
    return -1;
}
