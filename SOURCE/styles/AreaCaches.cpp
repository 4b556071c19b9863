// The Voronoi and background-fill overlays. They are not built yet, so
// they have no cache to drop.
#include "SOURCE/styles/AreaCaches.h"

#include "SOURCE/base/Trace.h"

int ResetVoronoiCache()
{
    TraceMsg(2, "ResetVoronoiCache: no Voronoi areas, nothing reset\n");
    return -1;
}

int ResetBgFillCache()
{
    TraceMsg(2, "ResetBgFillCache: no background fill, nothing reset\n");
    return -1;
}
