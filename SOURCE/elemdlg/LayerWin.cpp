// The layer window. It is not built yet, so there is nothing to refresh.
#include "SOURCE/elemdlg/LayerWin.h"

#include "SOURCE/base/Trace.h"

int UpdateLayerWin()
{
    TraceMsg(1, "UpdateLayerWin: no layer window, nothing refreshed\n");
    return -1;
}
