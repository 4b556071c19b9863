// Least forms of the tooltip timer and the layout pass of the sub-window
// manager.
#include "SOURCE/views/ViewCommands.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/SubWinMgr.h"

int ProcessHintTimer(long TimerId)
{
    if (TimerId == -1 || TimerId != gHintInfo.TimerID)
        return 0;
    TraceMsg(1, "ProcessHintTimer(%ld): the tooltip window is not available yet\n", TimerId);
    return 1;
}

