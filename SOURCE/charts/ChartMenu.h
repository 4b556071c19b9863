// The chart popup of the menu bar.
#pragma once

// Fills the 11th popup's table with the chart commands: first 20259, then
// one entry per element type with a chart definition.
void BuildChartMenu();
