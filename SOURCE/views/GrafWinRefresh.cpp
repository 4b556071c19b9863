// Whole-window requests to the graphic window; recorded in the drawing
// record until the graphic window exists.
#include "SOURCE/views/GrafWinRefresh.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/OutputDevice.h"

void InvalidateGrafWin()
{
    RecordDrawCall("InvalidateGrafWin");
}

int ZoomToBorderDefault()
{
    TraceMsg(1, "ZoomToBorderDefault: there is no graphic window to zoom yet; the view is kept\n");
    return -1;
}
