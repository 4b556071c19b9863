// The number format of a style's legend block, narrowed to the room the
// block leaves for its value column.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <string>

// The format narrowed by r characters: its width w and decimals d (the
// numbers behind the percent sign and behind the point) become w - r and
// max(0, d - r), written "%<w>.<d>lf"; below width 1 the general format
// "%g". The format is derived from the numbers only, never copied.
void NarrowLegendFormat(const char* format, int r, char* out, size_t size);

// Adds a text the legend draws into a window to the drawing record:
// "LegendText x y align rgb text", x and y in the window's y-up pixels,
// align 1 left or 4 right, rgb the colour's decimal red-green-blue value.
void RecordLegendText(int x, int y, int align, COLOR color, const std::string& text);
