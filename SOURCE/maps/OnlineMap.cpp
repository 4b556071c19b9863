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

int IsGlobeViewerAvailable()
{
    return 0;
}

int gOnlineMapMode = 0;

void OnlineMapViewChanged(const RCT*, const RCT*)
{
    TraceMsg(2, "OnlineMapViewChanged: no online map viewer\n");
}

void OnlineMapAttach(WINDOW)
{
    TraceMsg(1, "OnlineMapAttach: no online map viewer, nothing attached\n");
}

int OnlineMapTimer(long)
{
    return 0;
}

void OnlineMapDrawBackground(WINDOW)
{
    TraceMsg(2, "OnlineMapDrawBackground: no online map viewer, no background drawn\n");
}
