// One segment drawn with a dash pattern: dashes and gaps of up to twelve
// lengths in points, walked from the segment's start along its direction.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

// Dash and gap lengths in points of the 12-byte pattern: solid (32767, 0)
// when the first dash or gap is 0, else the pairs up to the first pair of
// zeros. During an export outside the preview each length is multiplied by
// the export factor. The number of lengths (2, 4, ... 12).
int LineTypePattern(const uint8_t* pattern, int* out);
// The segment from points[0] to points[1] (h = x, v = y, y up) in the
// pattern (null: solid), with direction cosine and sine: each dash a
// two-point polyline, the pattern restarting at the segment's start.
// Lines of width 2 and more use a pen of that width, or parallel thin
// lines with the own-wide-lines option of the output. 0, or -1 when a dash
// could not be drawn (no window).
int DrawSegmentPattern(WINDOW win, const PNT* points, const uint8_t* pattern, int lineType, int width, float cosine,
                       float sine);
