// The tank and gas-holder symbols.
#include "SOURCE/elements/TankSymbol.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHollow = 1;
constexpr int kSolid = 2;
constexpr int kContentsColor = 3;
constexpr int kMarkColor = 2;
constexpr int kInactiveColor = 8;

bool OnScreen()
{
    return gModes.OutDev == 1 && !gModes.OptnPreview;
}

// The top of the window in view units.
int WindowTop()
{
    DblRect win;
    gApplWin.WinRect.GetDblRect(&win);
    return DevInt(std::max(win.y1, win.y2));
}

void Pen(int colorIdx)
{
    SetDrawPen(gSize.LineWidth, 1, ColorOfIndex(colorIdx));
}

void Line(int x1, int y1, int x2, int y2)
{
    PNT q[2];
    q[0].h = x1;
    q[0].v = y1;
    q[1].h = x2;
    q[1].v = y2;
    HcDevDrawPolyline(NULL_WIN, 2, q);
}

// The half chord of a circle of radius r at height dy from its centre.
int HalfChord(int r, int dy)
{
    const double d = double(r) * r - double(dy) * dy;
    return d > 0 ? int(std::sqrt(d)) : 0;
}

float Clamp01(float v)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

} // namespace

void DrawTankSymbol(int erase, int active, int x, int y, int w, int h, float level, float mark)
{
    const int small = DevInt(double(float(gUserSizes.MiniBeh) * gSize.PixPerMm * gSize.SymScalX) / 2);
    const int p = w > small ? w / 8 : 0;
    const int top = y + h / 2;
    const int bottom = y - h / 2;
    const int left = x - w / 2;
    const int right = x + w / 2;
    const int winTop = WindowTop();
    int contents = erase ? gColors.PictBg : active ? kContentsColor : kInactiveColor;
    int outline = erase ? gColors.PictBg : active ? gColors.PictFg : kInactiveColor;
    int markColor = erase ? gColors.PictBg : !active ? kInactiveColor : OnScreen() ? kMarkColor : gColors.PictFg;

    const int fillTop = std::min(bottom + int(float(h) * level), winTop);
    const int fillBottom = std::min(bottom, winTop);
    if (OnScreen() || gOptnPrn.PolyFill) {
        SetDrawBrush(active && !erase ? kSolid : kHollow, ColorOfIndex(contents));
        if (erase)
            SetDrawBrush(kSolid, ColorOfIndex(contents));
        int r[4] = {left + p, fillBottom, right - p, fillTop};
        if (OnScreen()) {
            r[1] -= gSize.UnitY;
            r[2] += std::max(1, gSize.UnitX);
        }
        HcDevDrawRect(NULL_WIN, r);
    } else {
        Pen(contents);
        Line(left + p, fillTop, right - p, fillTop);
    }
    const int markY = std::min(bottom + int(float(h) * mark), winTop);
    Pen(markColor);
    Line(left + p, markY, left + p + w / 4, markY);
    Line(right - p, markY, right - p - w / 4, markY);

    PNT vessel[8];
    const int xs[8] = {left, left, left + p, left + p, right - p, right - p, right, right};
    const int ys[8] = {top - p, top, top, bottom, bottom, top, top, top - p};
    for (int i = 0; i < 8; ++i) {
        vessel[i].h = xs[i];
        vessel[i].v = ys[i];
    }
    Pen(outline);
    SetDrawBrush(kHollow, ColorOfIndex(outline));
    HcDevDrawPolyline(NULL_WIN, 8, vessel);
}

void DrawTankSymbolOnPart(int erase, int active, const StrPartGeom& part, float level, float mark)
{
    const int size = 2 * part.mSymHalf;
    DrawTankSymbol(erase, active, part.mMidX, part.mMidY, size, size, level, mark);
}

void DrawGasHolderSymbol(int erase, int x, int y, int w, float level, float mark, int* radius)
{
    // A level or mark outside 0..1 would give a chord of no real length.
    level = Clamp01(level);
    mark = Clamp01(mark);
    const int r = w / 2 + w / 4;
    const int outline = erase ? gColors.PictBg : gColors.PictFg;
    const int markColor = erase ? gColors.PictBg : OnScreen() ? kMarkColor : gColors.PictFg;
    const int winTop = WindowTop();
    const int yl = y + int(2.0f * float(r) * level) - r;
    if (OnScreen()) {
        SetDrawBrush(kSolid, ColorOfIndex(gDrawColors.Brush));
        HcDevDrawCircle(NULL_WIN, x, y, r);
        SetAllDrawColors(1, gColors.PictBg);
        const int rect[4] = {x - r, yl, x + r, y + r};
        HcDevDrawRect(NULL_WIN, rect);
    } else {
        const int v = HalfChord(r, yl - y);
        const int cy = std::min(yl, winTop);
        Line(x - v, cy, x + v, cy);
    }
    Pen(outline);
    SetDrawBrush(kHollow, ColorOfIndex(outline));
    HcDevDrawCircle(NULL_WIN, x, y, r);
    const int ym = y + int(2.0f * float(r) * mark) - r;
    const int v = HalfChord(r, ym - y);
    const int my = std::min(ym, winTop);
    Pen(markColor);
    Line(x - v, my, x, my);
    Line(x, my, x + v, my);
    if (radius)
        *radius = r;
}
