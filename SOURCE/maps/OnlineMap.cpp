// The online map. The globe viewer it was coupled with does not exist on
// this system, so the map cannot be refreshed.
#include "SOURCE/maps/OnlineMap.h"

#include "SOURCE/base/Trace.h"

WebOptions gWebOptions;

int RefreshOnlineMap()
{
    TraceMsg(1, "RefreshOnlineMap: no online map viewer, map not refreshed\n");
    return -1;
}
