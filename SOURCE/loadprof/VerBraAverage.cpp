// The pipe-load averaging, before it is built.
#include "SOURCE/loadprof/VerBraAverage.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/loadprof/MeterStrNums.h"

int VerBraToPipesAverage(const CTTime& Time)
{
    TraceMsg(0, "VerBraToPipesAverage: the distribution of consumptions onto the pipes at %s is not available in "
                "this build; the pipes keep their loads\n",
             Time.FormatRel());
    return -1;
}

void ReleaseVerBraCaches()
{
    ResetMeterStrNums();
}
