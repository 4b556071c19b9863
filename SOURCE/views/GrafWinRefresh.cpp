// Showing the whole network after it was opened.
#include "SOURCE/views/GrafWinRefresh.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/views/Zoom.h"

#include "platform/kit/Window.h"

int ZoomToBorderDefault()
{
    if (!xvt_vobj_is_valid(gApplWin.GrafWin)) {
        TraceMsg(1, "ZoomToBorderDefault: there is no graphic window to zoom yet; the view is kept\n");
        return -1;
    }
    return ZoomToBorder(0);
}
