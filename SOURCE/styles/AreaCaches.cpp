// The Voronoi and background-fill overlays, computed again for the new
// view.
#include "SOURCE/styles/AreaCaches.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/styles/BgFill.h"
#include "SOURCE/styles/Voronoi.h"

int ResetVoronoiCache()
{
    TraceMsg(2, "ResetVoronoiCache: the Voronoi areas follow the new view\n");
    ReapplyVoronoi();
    return 0;
}

int ResetBgFillCache()
{
    TraceMsg(2, "ResetBgFillCache: the background fill follows the new view\n");
    ReapplyBGFill();
    return 0;
}
