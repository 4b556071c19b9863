// The charts cached by the chart objects of the network.
#pragma once

// Drops the cached charts of every chart object (manager 45), so that each
// builds its chart anew from the latest data at its next draw. Gives the
// number dropped.
int FreeAllChartObjs();
