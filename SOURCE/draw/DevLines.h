// Lines on the current output device: the pen pattern, the straight line
// between two device points and the gap that connection lines keep from
// the boxes they join.
#pragma once

#include "SOURCE/draw/DrawTools.h"
#include "platform/kit/KitTypes.h"

// Gap in device units between a box and a connection line drawn to it.
extern int gConnectGap;
// The current pen pattern: 0 and 1 solid, 2 dotted, 3 dashed.
extern int gPenPattern;

// HcDevSetPenPattern (DrawTools.h) keeps the pattern of the last line
// type here: 2 dotted, 3 dashed, 1 every other.
// The straight line from (x1, y1) to (x2, y2) as a two-point polyline,
// coordinates clamped to the device's range; the polyline's result.
int DrawDevRect(double x1, double y1, double x2, double y2);
