// The overview map window's recorded picture of the network.
#include "SOURCE/views/MapWinPict.h"

#include "SOURCE/base/Trace.h"

int FreeMapWinPict()
{
    TraceMsg(2, "FreeMapWinPict: no map picture is held\n");
    return 0;
}
