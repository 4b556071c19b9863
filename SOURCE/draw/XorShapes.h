// Stateless XOR shapes on the main graphic window in the rubber colour:
// lines, rectangles, the corner marks of a selection and the band around
// a line. Each is drawn in the inverting mode, so the same call a second
// time removes it. Coordinates are GSS (device units, y up).
#pragma once

#include "platform/kit/KitTypes.h"

class CWorldPoint;

// The rubber colour: 9 on a light-on-dark picture or a background of 9,
// else the picture foreground.
int RubberColorIdx();

void DrawXorLine(int x1, int y1, int x2, int y2);
// Between the points' integer device positions.
void DrawXorLineWP(const CWorldPoint& a, const CWorldPoint& b);
// Through the two points (h = x, v = y).
void DrawXorSegment(const PNT* points);
// The rectangle x1, y1, x2, y2, hollow.
void DrawXorRect(const int* rect);
// The same with a pen of width 2.
void DrawXorRectThick(int x1, int y1, int x2, int y2);
// Filled squares from -3 to +3 around the corners (x2, y1), (x1, y1),
// (x1, y2), (x2, y2).
void DrawXorCornerMarks(int x1, int y1, int x2, int y2);
// The closed outline of the band of half width w around the line; with
// acrossX the outline lies w + 4 units left and right of it, else above
// and below.
void DrawXorBand(int x1, int y1, int x2, int y2, int acrossX, int w);
// The selection mark of a device rectangle: its corner marks.
void DrawSelectionMark(int x1, int y1, int x2, int y2);
