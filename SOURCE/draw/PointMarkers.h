// Point markers: the symbols of marker lines, chart markers and list
// samples, drawn around a point on a window.
#pragma once

#include "platform/kit/KitTypes.h"
#include "platform/kit/NativeFont.h"

// Marker kinds: 8 circle, 9 triangle, 10 square, 11 diamond, 12 plus, 13
// to 16 the first four filled white, 17 diagonal cross; other kinds draw
// nothing.
inline constexpr int kMarkerCircle = 8;
inline constexpr int kMarkerDiagonalCross = 17;

// The marker of the kind around (x, y) (GSS) on win, of the chart-symbol
// size at scale: filled with the current brush colour, kinds 13 to 16
// with white; the brush is hollow afterwards.
void DrawPointMarker(WINDOW win, int x, int y, int kind, float scale);
// The same with a native device context (owner-drawn lists): around the
// kit pixel (x, y) with the context's pen, filled black, kinds 13 to 16
// white; each line reaches its last pixel. Without a context the window
// form on win.
void DrawPointMarker(HDC dc, WINDOW win, int x, int y, int kind, float scale);
