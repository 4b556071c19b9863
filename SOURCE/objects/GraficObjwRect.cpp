// Rectangles of graphic objects: view and device rectangles, hit tests,
// the band and polygon tests and the view test.
#include "SOURCE/objects/GraficObjwRect.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/shell/ApplWin.h"
#include "SOURCE/shell/OptionVars.h"

#include <algorithm>
#include <utility>

namespace {

int* ToDev(int* out, const float* r)
{
    for (int i = 0; i < 4; ++i)
        out[i] = RectDevInt(r[i]);
    return out;
}

// One column c of the crossing lists against the rectangle's y range.
bool ColumnHasCornerInside(int c, int count, const int* X, const int* Y, int y1, int y2)
{
    int i = 1;
    while (i <= count && X[i] != c)
        ++i;
    int a = 0, b = 0, d = 0, e = 0;
    for (; i <= count && X[i] == c; ++i) {
        (Y[i] > y2 ? a : b)++;
        (Y[i] > y1 ? d : e)++;
    }
    return (a % 2 && b % 2) || (d % 2 && e % 2);
}

} // namespace

int32_t RectDevInt(float v)
{
    return DevInt(double(v));
}

int* CGraficObjwRect::Center(int* out)
{
    int r[4];
    DevRect(r);
    out[0] = (r[2] - r[0]) / 2 + r[0];
    out[1] = (r[3] - r[1]) / 2 + r[1];
    return out;
}

float* CGraficObjwRect::RectAt(float* out, const int* pos)
{
    float r[4];
    Rect(r);
    const float w = (r[2] - r[0]) / 2;
    const float h = (r[3] - r[1]) / 2;
    out[0] = float(pos[0]) - w;
    out[1] = float(pos[1]) - h;
    out[2] = w + float(pos[0]);
    out[3] = h + float(pos[1]);
    return out;
}

float* CGraficObjwRect::Rect(float* out)
{
    return CalcRect(out);
}

int* CGraficObjwRect::DevRectAt(int* out, const int* pos)
{
    float r[4];
    return ToDev(out, RectAt(r, pos));
}

int* CGraficObjwRect::DevRect(int* out)
{
    float r[4];
    return ToDev(out, Rect(r));
}

float* CGraficObjwRect::FrameRect(float* out)
{
    return CalcRect(out);
}

float* CGraficObjwRect::RedrawRect(float* out)
{
    return CalcRect(out);
}

int CGraficObjwRect::IsPointInRect(const CWorldPoint* p)
{
    int r[4];
    DevRect(r);
    const float x = float(p->x);
    const float y = float(p->y);
    return x >= float(r[0]) && y >= float(r[1]) && x <= float(r[2]) && y <= float(r[3]) ? 1 : 0;
}

int CGraficObjwRect::HitTest(const CWorldPoint* p)
{
    if ((gOptnDigi.Active || IsShown()) && IsVisible() && !IsSelLocked())
        return IsPointInRect(p);
    return 0;
}

int CGraficObjwRect::CrossesBand(int yHigh, int yLow, int xLow, int xHigh)
{
    int r[4];
    DevRect(r);
    const auto between = [](int v, int lo, int hi) { return v > lo && v < hi; };
    const bool x = between(r[0], xLow, xHigh) || between(r[2], xLow, xHigh);
    const bool y = between(r[1], yLow, yHigh) || between(r[3], yLow, yHigh);
    return x && y ? 1 : 0;
}

int CGraficObjwRect::CornerInPolygon(int byColumns, int count, const int* X, const int* Y)
{
    int r[4];
    DevRect(r);
    if (!byColumns) {
        std::swap(r[0], r[1]);
        std::swap(r[2], r[3]);
    }
    return ColumnHasCornerInside(r[0], count, X, Y, r[1], r[3]) ||
                   ColumnHasCornerInside(r[2], count, X, Y, r[1], r[3])
               ? 1
               : 0;
}

int CGraficObjwRect::IsInView()
{
    SetShown(0);
    if (!IsVisible())
        return IsShown();
    int r[4];
    DevRect(r);
    DblRect win;
    gApplWin.WinRect.GetDblRect(&win);
    const double left = win.x1 < win.x2 ? win.x1 : win.x2;
    const double right = win.x1 < win.x2 ? win.x2 : win.x1;
    const double bottom = win.y1 < win.y2 ? win.y1 : win.y2;
    const double top = win.y1 < win.y2 ? win.y2 : win.y1;
    if ((left >= r[0] && left >= r[2]) || (r[0] >= right && r[2] >= right) || (bottom >= r[1] && bottom >= r[3]) ||
        (r[1] >= top && r[3] >= top))
        return 0;
    if (CStationObj::IsInStation(r))
        return 0;
    SetShown(1);
    return IsShown();
}
