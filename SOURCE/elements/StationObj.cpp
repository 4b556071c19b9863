// The collapsed test of station objects, as far as it exists before the
// station class.
#include "SOURCE/elements/StationObj.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/CoreGraficObj.h"

int StationIsCollapsed(CCoreGraficObj* station)
{
    TraceMsg(2, "Station %d: collapsed view not known, station objects are not built yet\n",
             station ? int(station->ArrNo()) : 0);
    return 0;
}
