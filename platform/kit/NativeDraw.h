// Pens, stock brushes, lines and filled figures on a window's native
// device context (NativeDcOf), with the rules of the Windows drawing
// calls the program's owner-drawn samples rely on:
// - a line from the current position to a point leaves out its last
//   pixel (LineTo, Polyline);
// - Rectangle and Ellipse fill the box left..right-1, top..bottom-1 with
//   the brush and outline it with the pen;
// - Polygon fills the closed figure with the brush and outlines it;
// - a new context draws with a black pen one pixel wide and a white brush.
// Pixels are set without anti-aliasing in copy mode, whatever draw mode
// the kit window is in. Coordinates are kit client pixels (y down).
#pragma once

#include "platform/kit/NativeFont.h"

struct NativePenObj;
struct NativeBrushObj;
using HPEN = NativePenObj*;
using HBRUSH = NativeBrushObj*;

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
};

// A rectangle of a native context: left, top, right, bottom (kit client
// pixels, y down).
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Pen styles of CreatePen.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_NULL = 5;
// Stock brushes of GetStockBrush.
inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;

// A pen of the style, width (0 counts as 1) and colour; null for an
// unknown style.
HPEN CreatePen(int style, int width, COLORREF color);
// Deletes a pen made here; false for null or an unknown handle. A pen
// still selected into a context is deselected from it.
bool DeleteObject(HPEN pen);
// One of the stock brushes (never deleted); null for another number.
HBRUSH GetStockBrush(int which);
// Select a pen or brush into the context: the previous one (null for the
// context's default).
HPEN SelectObject(HDC dc, HPEN pen);
HBRUSH SelectObject(HDC dc, HBRUSH brush);

// Moves the current position; the previous one through old when given.
bool MoveToEx(HDC dc, int x, int y, POINT* old);
// A line from the current position to (x, y), which becomes current.
bool LineTo(HDC dc, int x, int y);
bool Polyline(HDC dc, const POINT* points, int count);
bool Polygon(HDC dc, const POINT* points, int count);
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool Ellipse(HDC dc, int left, int top, int right, int bottom);
