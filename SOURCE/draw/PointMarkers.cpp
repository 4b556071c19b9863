// Point markers on a window, in GSS coordinates, or on a native device
// context in its pixels.
#include "SOURCE/draw/PointMarkers.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/NativeDraw.h"


namespace {

bool WhiteFilled(int kind)
{
    return kind >= 13 && kind <= 16;
}

PNT Pt(int x, int y)
{
    return PNT{DevInt(y), DevInt(x)};
}

void Lines(WINDOW win, const PNT (&a)[2], const PNT (&b)[2])
{
    (void)HcDevDrawPolyline(win, 2, a);
    (void)HcDevDrawPolyline(win, 2, b);
}

void Shape(WINDOW win, int x, int y, int d, int kind)
{
    switch (kind) {
    case 8:
    case 13: {
        const WINDOW out = win != NULL_WIN ? win : gDrawWin;
        if (out == NULL_WIN)
            return;
        RCT box{};
        CenterRadiusToXvtRect(out, &box, x, y, d);
        gDevManager.DrawOval(out, &box);
        return;
    }
    case 9:
    case 14: {
        const PNT p[4] = {Pt(x - d, y - d), Pt(x, y + d), Pt(x + d, y - d), Pt(x - d, y - d)};
        (void)HcDevDrawPolygon(win, 4, p);
        return;
    }
    case 10:
    case 15: {
        const int r[4] = {x - d, y - d, x + d, y + d};
        (void)HcDevDrawRect(win, r);
        return;
    }
    case 11:
    case 16: {
        const PNT p[5] = {Pt(x - d, y), Pt(x, y + d), Pt(x + d, y), Pt(x, y - d), Pt(x - d, y)};
        (void)HcDevDrawPolygon(win, 5, p);
        return;
    }
    case 12:
        Lines(win, {Pt(x - d, y), Pt(x + d, y)}, {Pt(x, y - d), Pt(x, y + d)});
        return;
    case 17:
        Lines(win, {Pt(x - d, y - d), Pt(x + d, y + d)}, {Pt(x - d, y + d), Pt(x + d, y - d)});
        return;
    default:
        return;
    }
}

// A line on a native context, its end moved one pixel on in its
// direction so that the context draws the last pixel too.
void NativeLine(HDC dc, POINT a, POINT b)
{
    const auto step = [](int d) { return d > 0 ? 1 : d < 0 ? -1 : 0; };
    const POINT line[2] = {a, POINT{b.x + step(b.x - a.x), b.y + step(b.y - a.y)}};
    (void)Polyline(dc, line, 2);
}

// The shapes on a native context, whose y grows downward.
void NativeShape(HDC dc, int x, int y, int d, int kind)
{
    switch (kind) {
    case 8:
    case 13:
        (void)Ellipse(dc, x - d, y - d, x + d, y + d);
        return;
    case 9:
    case 14: {
        const POINT p[4] = {{x - d, y + d}, {x, y - d}, {x + d, y + d}, {x - d, y + d}};
        (void)Polygon(dc, p, 4);
        return;
    }
    case 10:
    case 15:
        (void)Rectangle(dc, x - d, y - d, x + d, y + d);
        return;
    case 11:
    case 16: {
        const POINT p[5] = {{x - d, y}, {x, y + d}, {x + d, y}, {x, y - d}, {x - d, y}};
        (void)Polygon(dc, p, 5);
        return;
    }
    case 12:
        NativeLine(dc, {x - d, y}, {x + d, y});
        NativeLine(dc, {x, y - d}, {x, y + d});
        return;
    case 17:
        NativeLine(dc, {x - d, y - d}, {x + d, y + d});
        NativeLine(dc, {x - d, y + d}, {x + d, y - d});
        return;
    default:
        return;
    }
}

int MarkerHalfSize(float scale)
{
    return int(PointsToMm(gUserSizes.ChartLineSymbol / 2, scale));
}

} // namespace

void DrawPointMarker(HDC dc, WINDOW win, int x, int y, int kind, float scale)
{
    if (!dc) {
        DrawPointMarker(win, x, y, kind, scale);
        return;
    }
    if (kind < kMarkerCircle || kind > kMarkerDiagonalCross)
        return;
    const HBRUSH old = SelectObject(dc, GetStockBrush(WhiteFilled(kind) ? WHITE_BRUSH : BLACK_BRUSH));
    NativeShape(dc, x, y, MarkerHalfSize(scale), kind);
    (void)SelectObject(dc, old);
}

void DrawPointMarker(WINDOW win, int x, int y, int kind, float scale)
{
    if (kind < kMarkerCircle || kind > kMarkerDiagonalCross)
        return;
    const int d = MarkerHalfSize(scale);
    const COLOR fill = WhiteFilled(kind) ? COLOR(ColorOfIndex(1)) : CurrentBrush().color;
    SetWinBrush(win, fill, PAT_SOLID);
    Shape(win, x, y, d, kind);
    SetWinBrush(win, fill, PAT_HOLLOW);
}
