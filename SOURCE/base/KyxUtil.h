// Small helpers: zero tests, points and millimetres, the length unit of
// the open network, the test whether objects of a type may be created or
// changed, the geometric helpers of the mouse and drawing code, and a
// byte-order routine.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <cstdint>

class CWorldPoint;

// The output scale factor of the current view or print, and the current
// plot-text size; the drawing code sets them, the helpers here read them.
extern float gOutputScale;
extern float gPlotTextSize;

int IsAllZero(const void* bytes, size_t count);
// points / 72 * 25.4 * scale; a scale of 0 gives 1.
float PointsToMm(float points, float scale);
float PtToMm(float points);
// millimetres / scale / 25.4 * 72 with the output scale; a scale of 0 gives 1.
float MmToPt(float mm);
const char* LengthUnitText(int metres);
const char* GetLengthUnitName();

// 1 when objects of the element type may be handled in the access mode
// (bits OBJ_ACCESS_CREATE, _DATA, _GRAPHICS), else 0 after the refusal's
// message unless quiet.
int CanEditObjType(int type, uint32_t mode, int quiet);

int PointsClose(const CWorldPoint& a, const CWorldPoint& b);
void MakeRectFromCorners(RCT& out, const CWorldPoint& a, const CWorldPoint& b);
// Greater y, smaller y, smaller x, greater x.
void MakeSelectBoxFromCorners(int out[4], const CWorldPoint& a, const CWorldPoint& b);
// Snaps the end to horizontal, vertical or the slope's direction.
CWorldPoint& ConstrainLineEnd(const CWorldPoint& start, CWorldPoint& end, float slope);
void SetStdDrawColors();
int DrawLineDev(const CWorldPoint& a, const CWorldPoint& b);
void DrawLineMidText(const CWorldPoint& a, const CWorldPoint& b, const char* text);
void SwapBytes4(void* value);
