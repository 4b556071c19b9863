// The chart window of the network optimisation (window type 10): the best
// and the average value of the running optimisation over its counter, one
// chart each.
#pragma once

class CChartWin;

// Opens the window with its two charts, or, when it is open, clears both
// charts' points unless the network parameter IRESTART asks to go on from
// the earlier run. A failed step is an assertion and leaves the window as
// far as it got.
void OpenCalcStatusChart();
// Redraws the window when it is open: 0, -1 when it is not.
int RefreshCalcStatusChart();
// The open optimisation chart window, or null.
CChartWin* CalcStatusChartWin();
