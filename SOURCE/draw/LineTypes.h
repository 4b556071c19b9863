// Polylines in user line types: dash patterns of the options' line-type
// table or of an object, marker lines, dashed helper lines, legend samples
// and the raised and sunken frames of text boxes. Points are GSS (h = x,
// v = y); lengths in points become device units at a scale, normally the
// screen's gSize.PixPerMm.
#pragma once

#include "platform/kit/KitTypes.h"
#include "platform/kit/NativeFont.h"

#include <cstdint>

class CWorldPoint;

// The polyline in line type n (0 solid, 1 .. 8 the table, 9 and above
// marker lines of marker kind n - 1) and width at the screen scale, at an
// explicit scale, or with an explicit 12-byte pattern. The pattern's phase
// runs on from segment to segment. 0, or -1 when something could not be
// drawn (no window).
int DrawPolylineWithLineType(WINDOW win, const PNT* points, int count, int n, int width);
int DrawPolylineLineTypeAt(WINDOW win, const PNT* points, int count, int n, int width, float scale);
int DrawPolylinePattern(WINDOW win, const PNT* points, int count, const uint8_t* pattern, int n, int width);
// The objects' two-point form: one segment with direction cosine a and sine b.
int DrawLineWithLineType(WINDOW win, const PNT* points, int n, int width, float a, float b);
// The line between the points' device positions in the colour index,
// dashed 10, 10 points.
int DrawDashedLineWP(WINDOW win, const CWorldPoint& a, const CWorldPoint& b, int colorIndex, int unused, int width);
// The legend sample of line type n from points[0] to points[1]: the
// pattern line, or for marker lines a solid line with one marker in the
// middle.
int DrawLineTypeSample(WINDOW win, const PNT* points, int n, int width, float scale);
// The sample of table entry index (0-based) on a native device context
// (owner-drawn lists) from (x1, y1) to (x2, y2) in its pixels, with the
// context's pen: the entry's dashes, their lengths in points at the
// output scale. An index above 7 names a marker kind: a solid line with
// that marker at ((x1 + x2) / 2, y1) at the screen scale. 0, or -1
// without a context or for a negative index.
int DrawLineTypeSampleDC(HDC dc, int x1, int y1, int x2, int y2, int index);

// The raised or sunken frame of width w around the GSS rectangle x1, y1,
// x2, y2: with inner and outer the band is filled in the pen colour; the
// outer bevel is light (colour 1) left and top and grey (8) right and
// bottom, the inner bevel the other way round. With first the rectangle
// is drawn before.
void Draw3DFrame(WINDOW win, const int* rect, int w, int inner, int outer, int first);
void Draw3DFrameRect(WINDOW win, const int* rect, int w, int inner, int outer);
