// The chart data held by the chart objects of the network.
#pragma once

// Frees the chart data of all chart objects, so that they gather it anew
// from the latest results. Chart objects hold no chart data in this build:
// there is nothing to free; the call is traced. Gives the number freed.
int FreeAllChartObjs();
