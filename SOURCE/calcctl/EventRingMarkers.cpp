// The ring markers of the calculation's event list (see EventRingMarkers.h).
#include "SOURCE/calcctl/EventRingMarkers.h"

#include "SOURCE/base/Trace.h"

void DrawEventRingMarkers()
{
    TraceMsg(3, "DrawEventRingMarkers: the calculation keeps no event list of objects yet; no rings drawn\n");
}
