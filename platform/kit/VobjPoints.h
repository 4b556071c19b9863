// Points between the coordinate systems of two windows.
#pragma once

#include "platform/kit/KitTypes.h"

// Turns count points given in the client coordinates of window from into
// the client coordinates of window to. The screen window's coordinates are
// the screen's; a window that is not known leaves the points unchanged.
void xvt_vobj_translate_points(WINDOW from, WINDOW to, PNT* points, int count);
