// The profile chart along the current profile path: its rebuild from the
// window's definition, its default definition and the reversed path.
#pragma once

class CChartWin;

// Rebuilds the profile chart of the window from its definition. The
// profile lines along the path are not built yet: the trace file says so
// and the result is -1; the window shows its empty chart.
int RebuildSpatialChart(CChartWin* win);
// The default definition of the profile chart into the current settings;
// -1 while it is not held (the trace file says so).
int SetSpatialChartDefault();
// Reverses the order of the profile path's entries.
void ReverseProfilePath();
