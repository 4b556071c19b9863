// The line-type drawer of drawing objects: a polyline in the 12-byte dash
// pattern an object names as its line type.
#pragma once

#include "platform/kit/KitTypes.h"

// Draws the count points (h = x, v = y, y up) as a polyline in the line
// type lineTyp (12 bytes of dash and gap lengths) when use is set, else
// solid, with the pen width penWidth. 0, or -1 when nothing could be
// drawn (no window).
int DrawNamedLineTyp(WINDOW win, const PNT* points, int count, const char* lineTyp, int use, int penWidth);
