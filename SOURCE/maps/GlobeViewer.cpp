// The globe viewer without its application: the connection's "cannot be
// created" path and the camera height.
#include "SOURCE/maps/GlobeViewer.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/maps/GEarthConnect.h"

namespace {

// The progress timer of the map window; -1 when none was ever started.
long gGlobeTimerId = -1;

} // namespace

void* GlobeConnect()
{
    const CGEarthConnect connect;
    return connect.mApp;
}

// Deciding which map view serves is no request for the globe view: a
// missing application is not the user's concern then.
int IsGlobeViewerAvailable()
{
    const CGEarthConnect probe(false);
    return probe.mApp ? 1 : 0;
}

double GlobeCameraHeight(double scaleNumber, double flightHeightScale)
{
    double height = scaleNumber / 2;
    if (flightHeightScale != 0)
        height *= flightHeightScale / 100;
    return height;
}

int GlobeMapZoom(const RCT*, RCT*)
{
    if (!GlobeConnect()) {
        TraceMsg(0, "GlobeMapZoom: the globe viewer is not available on this system; no map\n");
        return -1;
    }
    return 0;
}

int GlobeMapTimer(long timerId)
{
    if (timerId != gGlobeTimerId || gGlobeTimerId == -1)
        return 0;
    return GlobeConnect() ? 1 : -1;
}

void GlobeMapPaint()
{
    // Nothing was ever captured: there is no application to capture from.
}

void GlobeMapFree()
{
    gGlobeTimerId = -1;
}
