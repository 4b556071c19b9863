// The Voronoi and background-fill overlays. The Voronoi areas are computed
// again for the new view; the background fill is not built yet, so it has
// no cache to drop.
#include "SOURCE/styles/AreaCaches.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/styles/Voronoi.h"

int ResetVoronoiCache()
{
    TraceMsg(2, "ResetVoronoiCache: the Voronoi areas follow the new view\n");
    ReapplyVoronoi();
    return 0;
}

int ResetBgFillCache()
{
    TraceMsg(2, "ResetBgFillCache: no background fill, nothing reset\n");
    return -1;
}
