// The height-interpolation overlay. It is not built yet, so it has no
// cache to drop.
#include "SOURCE/tools/HeightInterpolation.h"

#include "SOURCE/base/Trace.h"

int ResetHeightInterpolation()
{
    TraceMsg(2, "ResetHeightInterpolation: no height interpolation, nothing reset\n");
    return -1;
}
