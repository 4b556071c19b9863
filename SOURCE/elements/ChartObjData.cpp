// The chart data held by the chart objects.
#include "SOURCE/elements/ChartObjData.h"

#include "SOURCE/base/Trace.h"

int FreeAllChartObjs()
{
    TraceMsg(2, "FreeAllChartObjs: chart objects hold no chart data\n");
    return 0;
}
