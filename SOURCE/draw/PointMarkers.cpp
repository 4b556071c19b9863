// Point markers on a window, in GSS coordinates.
#include "SOURCE/draw/PointMarkers.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"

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

} // namespace

void DrawPointMarker(WINDOW win, int x, int y, int kind, float scale)
{
    if (kind < kMarkerCircle || kind > kMarkerDiagonalCross)
        return;
    const int d = int(PointsToMm(gUserSizes.ChartLineSymbol / 2, scale));
    const COLOR fill = WhiteFilled(kind) ? COLOR(ColorOfIndex(1)) : CurrentBrush().color;
    SetWinBrush(win, fill, PAT_SOLID);
    Shape(win, x, y, d, kind);
    SetWinBrush(win, fill, PAT_HOLLOW);
}
