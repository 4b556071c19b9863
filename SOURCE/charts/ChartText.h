// Fonts and colours the chart's layout and axes share.
#pragma once

#include "platform/kit/KitTypes.h"

// Font sizes of the chart's texts and of its titles, in points.
inline constexpr int kChartTextSize = 8;
inline constexpr int kChartTitleSize = 10;
inline constexpr COLOR kChartBlack = 0x000000;
// Help lines: red, green and blue 160.
inline constexpr COLOR kChartGrey = 0xA0A0A0;
