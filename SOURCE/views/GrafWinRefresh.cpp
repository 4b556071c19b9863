// Showing the whole network after it was opened.
#include "SOURCE/views/GrafWinRefresh.h"

#include "SOURCE/base/Trace.h"

int ZoomToBorderDefault()
{
    TraceMsg(1, "ZoomToBorderDefault: there is no graphic window to zoom yet; the view is kept\n");
    return -1;
}
