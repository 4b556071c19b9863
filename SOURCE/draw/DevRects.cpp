// Rectangle helpers in device units.
#include "SOURCE/draw/DevRects.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>

void WorldRectToDev(int* out, float x1, float y1, float x2, float y2)
{
    const float in[4] = {x1, y1, x2, y2};
    FloatsToDevInts(out, in, 4);
}

void FloatsToDevInts(int* out, const float* values, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = DevInt(double(values[i]));
}

void CopyInts(int* out, const int* values, int count)
{
    std::copy(values, values + std::max(count, 0), out);
}

void InflateRectUnits(int* rect, int n, int minSize)
{
    // In doubles, so that a rectangle at the edge of the range is clamped
    // instead of wrapping.
    const double dx = double(n) * gSize.UnitX;
    const double dy = double(n) * gSize.UnitY;
    const double x1 = rect[0] - dx;
    const double y1 = rect[1] - dy;
    rect[0] = DevInt(x1);
    rect[1] = DevInt(y1);
    rect[2] = DevInt(std::max(rect[2] + dx, x1 + minSize));
    rect[3] = DevInt(std::max(rect[3] + dy, y1 + minSize));
}

void InflateRectUnitsNoMin(int* rect, int n)
{
    InflateRectUnits(rect, n, 0);
}

void InflateFloatRectUnits(float* rect, int n)
{
    const float dx = float(n * gSize.UnitX);
    const float dy = float(n * gSize.UnitY);
    rect[0] -= dx;
    rect[1] -= dy;
    rect[2] += dx;
    rect[3] += dy;
}

void OffsetFloatRectWP(float* rect, const CWorldPoint& p)
{
    rect[0] = float(rect[0] + p.x);
    rect[2] = float(rect[2] + p.x);
    rect[1] = float(rect[1] + p.y);
    rect[3] = float(rect[3] + p.y);
}

void UnionFloatRect(float* rect, const float* other)
{
    rect[0] = std::min(rect[0], other[0]);
    rect[1] = std::min(rect[1], other[1]);
    rect[2] = std::max(rect[2], other[2]);
    rect[3] = std::max(rect[3], other[3]);
}

void GrowRectByRect(int* tlbr, const int* rect)
{
    tlbr[1] = std::min(tlbr[1], rect[0]);
    tlbr[2] = std::min(tlbr[2], rect[1]);
    tlbr[3] = std::max(tlbr[3], rect[2]);
    tlbr[0] = std::max(tlbr[0], rect[3]);
}
