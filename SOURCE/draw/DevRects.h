// Rectangle helpers in device units: conversions of float values into
// device integers, growing rectangles by drawing units, and unions.
// Integer rectangles are x1, y1, x2, y2 (GSS, y up) unless said otherwise;
// float rectangles the same in single precision.
#pragma once

class CWorldPoint;

// Each float through DevInt.
void WorldRectToDev(int* out, float x1, float y1, float x2, float y2);
void FloatsToDevInts(int* out, const float* values, int count);
void CopyInts(int* out, const int* values, int count);
// Grown by n drawing units on every side, then each value clamped to the
// current device range; the grown rectangle is at least minSize wide and
// high.
void InflateRectUnits(int* rect, int n, int minSize);
void InflateRectUnitsNoMin(int* rect, int n);
// Grown by n drawing units on every side, without clamping.
void InflateFloatRectUnits(float* rect, int n);
// Moved by the point's view position.
void OffsetFloatRectWP(float* rect, const CWorldPoint& p);
// rect grows to the smallest rectangle that holds both.
void UnionFloatRect(float* rect, const float* other);
// tlbr (top, left, bottom, right, y up) grows to hold the GSS rectangle.
void GrowRectByRect(int* tlbr, const int* rect);
