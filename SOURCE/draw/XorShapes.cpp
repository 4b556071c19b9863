// Stateless XOR shapes in the rubber colour on the main graphic window.
#include "SOURCE/draw/XorShapes.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/XorMode.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/shell/OptionVars.h"

#include <string>

namespace {

PNT Pt(int x, int y)
{
    return PNT{y, x};
}

void Line(int x1, int y1, int x2, int y2, PAT_STYLE brush)
{
    const WINDOW win = gApplWin.GrafWin;
    const XorScope xor_(win, RubberColorIdx(), brush);
    const PNT p[2] = {Pt(x1, y1), Pt(x2, y2)};
    (void)HcDevDrawPolyline(win, 2, p); // no window: only recorded
}

// A hollow rectangle with the pen width, which is 0 again afterwards.
void Rect(const int* rect, int penWidth)
{
    const WINDOW win = gApplWin.GrafWin;
    if (penWidth)
        HcDevSetPenWidth(win, penWidth);
    {
        const XorScope xor_(win, RubberColorIdx(), PAT_HOLLOW);
        (void)HcDevDrawRect(win, rect);
    }
    if (penWidth)
        HcDevSetPenWidth(win, 0);
}

} // namespace

int RubberColorIdx()
{
    return gColors.WhiteOnBlack || gColors.PictBg == 9 ? 9 : gColors.PictFg;
}

void DrawXorLine(int x1, int y1, int x2, int y2)
{
    Line(x1, y1, x2, y2, PAT_SOLID);
}

void DrawXorLineWP(const CWorldPoint& a, const CWorldPoint& b)
{
    Line(a.IntX(), a.IntY(), b.IntX(), b.IntY(), PAT_SOLID);
}

void DrawXorSegment(const PNT* points)
{
    Line(points[0].h, points[0].v, points[1].h, points[1].v, PAT_HOLLOW);
}

void DrawXorRect(const int* rect)
{
    Rect(rect, 0);
}

void DrawXorRectThick(int x1, int y1, int x2, int y2)
{
    const int rect[4] = {x1, y1, x2, y2};
    Rect(rect, 2);
}

void DrawXorCornerMarks(int x1, int y1, int x2, int y2)
{
    const WINDOW win = gApplWin.GrafWin;
    HcDevSetPenWidth(win, 2);
    {
        const XorScope xor_(win, RubberColorIdx(), PAT_SOLID);
        const int corners[4][2] = {{x2, y1}, {x1, y1}, {x1, y2}, {x2, y2}};
        for (const auto& c : corners) {
            const int square[4] = {c[0] - 3, c[1] - 3, c[0] + 3, c[1] + 3};
            (void)HcDevDrawRect(win, square);
        }
    }
    HcDevSetPenWidth(win, 0);
}

void DrawXorBand(int x1, int y1, int x2, int y2, int acrossX, int w)
{
    const WINDOW win = gApplWin.GrafWin;
    const int d = w + 4;
    const int dx = acrossX ? d : 0;
    const int dy = acrossX ? 0 : d;
    const PNT outline[5] = {Pt(x1 + dx, y1 + dy), Pt(x2 + dx, y2 + dy), Pt(x2 - dx, y2 - dy), Pt(x1 - dx, y1 - dy),
                            Pt(x1 + dx, y1 + dy)};
    HcDevSetPenWidth(win, 2);
    {
        const XorScope xor_(win, RubberColorIdx(), PAT_HOLLOW);
        (void)HcDevDrawPolyline(win, 5, outline);
    }
    HcDevSetPenWidth(win, 0);
}

void DrawSelectionMark(int x1, int y1, int x2, int y2)
{
    RecordDrawCall("DrawSelectionMark " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) +
                   " " + std::to_string(y2));
    const DrawRecordPause quiet;
    DrawXorCornerMarks(x1, y1, x2, y2);
}
