// Lines on the current output device: the pen pattern, the straight line
// between two device points and the gap that connection lines keep from
// the boxes they join.
#pragma once

#include "platform/kit/KitTypes.h"

// Gap in device units between a box and a connection line drawn to it.
extern int gConnectGap;
// The current pen pattern: 0 and 1 solid, 2 dotted, 3 dashed.
extern int gPenPattern;

// Sets the pen pattern of lineType (0, 1 and 4 on solid, 2 dotted, 3 dashed).
void HcDevSetPenPattern(WINDOW win, int lineType);
// The straight line from (x1, y1) to (x2, y2) as a two-point polyline,
// coordinates clamped to the device's range; the polyline's result.
int DrawDevRect(double x1, double y1, double x2, double y2);
