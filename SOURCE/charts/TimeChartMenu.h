// The chart popup of the menu bar: the profile chart, one entry per result
// type's time chart, closing and opening all chart windows and the option
// that opens the time charts after results were read.
#pragma once

// Command numbers of the popup's own entries.
inline constexpr int kProfileChartCmd = 20259;
inline constexpr int kFirstTimeChartCmd = 20600;
inline constexpr int kCloseChartWinsCmd = 20620;
inline constexpr int kOpenAllTimeChartsCmd = 20621;
inline constexpr int kOpenAllOptionCmd = 20622;

// Fills the chart popup's table.
void BuildTimeChartMenu();
