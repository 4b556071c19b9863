// The Helmert fit. The fitting itself comes with the network coordinate
// transformation; until then every step refuses with a trace line, so no
// transformation is ever taken for fitted when it was not.
#include "SOURCE/maps/HelmertFit.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/HelmPointList.h"

namespace {

int NotFitted(const char* step, const CHelmPointList& list)
{
    TraceMsg(0, "Helmert fit: step %s over %d pairs not done: the fit is not available yet\n", step,
             int(list.HelmPairCount()));
    return -1;
}

} // namespace

int HelmertCentroids(CHelmPointList& list) { return NotFitted("centroids", list); }
int HelmertParameters(CHelmPointList& list) { return NotFitted("parameters", list); }
int HelmertResiduals(CHelmPointList& list) { return NotFitted("residuals", list); }
