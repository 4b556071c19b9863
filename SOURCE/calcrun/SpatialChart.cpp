// The profile chart's services that the chart window calls.
#include "SOURCE/calcrun/SpatialChart.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ObjectRefList.h"

int RebuildSpatialChart(CChartWin*)
{
    TraceMsg(0, "RebuildSpatialChart: the profile lines are not available yet\n");
    return -1;
}

int SetSpatialChartDefault()
{
    TraceMsg(0, "SetSpatialChartDefault: the default profile definition is not available yet\n");
    return -1;
}

void ReverseProfilePath()
{
    const int n = gCurrentZlxlsObjList.mCount;
    for (int i = 0; i < n / 2; ++i) {
        const auto a = gCurrentZlxlsObjList.Entry(i);
        const auto b = gCurrentZlxlsObjList.Entry(n - 1 - i);
        if (a && b) {
            (void)gCurrentZlxlsObjList.SetEntry(i, *b);
            (void)gCurrentZlxlsObjList.SetEntry(n - 1 - i, *a);
        }
    }
}
