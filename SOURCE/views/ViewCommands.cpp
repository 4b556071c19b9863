// Least forms of the graphic window's view commands, the frontmost sub
// window and the layout pass of the sub-window manager.
#include "SOURCE/views/ViewCommands.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/SubWinMgr.h"

namespace {

int NotAvailable(const char* what)
{
    TraceMsg(1, "%s: the view change is not available yet\n", what);
    return -1;
}

} // namespace

int ZoomInStep()
{
    return NotAvailable("ZoomInStep");
}

int ZoomOutStep()
{
    return NotAvailable("ZoomOutStep");
}

int ZoomToBorder(int applyDirectly)
{
    TraceMsg(1, "ZoomToBorder(%d): the view change is not available yet\n", applyDirectly);
    return -1;
}

int PanViewCmd(int kind)
{
    TraceMsg(1, "PanViewCmd(%d): the view change is not available yet\n", kind);
    return -1;
}

int OnHScroll(int action, int pos, int preview)
{
    TraceMsg(1, "OnHScroll(%d, %d, %d): scrolling is not available yet\n", action, pos, preview);
    return -1;
}

int OnVScroll(int action, int pos, int preview)
{
    TraceMsg(1, "OnVScroll(%d, %d, %d): scrolling is not available yet\n", action, pos, preview);
    return -1;
}

int ProcessHintTimer(long TimerId)
{
    if (TimerId == -1 || TimerId != gHintInfo.TimerID)
        return 0;
    TraceMsg(1, "ProcessHintTimer(%ld): the tooltip window is not available yet\n", TimerId);
    return 1;
}

void CSubWinMgr::ArrangeAll()
{
    TraceMsg(1, "ArrangeAll: %d windows; the docked layout is not available yet\n", WinCount());
}
