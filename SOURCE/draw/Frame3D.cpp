// Raised and sunken frames of framed text boxes.
#include "SOURCE/draw/LineTypes.h"

#include "SOURCE/draw/DevRects.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Draw.h"

#include <algorithm>

namespace {

constexpr int kLight = 1; // white
constexpr int kShade = 8; // grey

// The rectangle grown by k drawing units, left < right and bottom < top.
struct Box {
    int left, bottom, right, top;
};

Box Outline(const int* rect, int k)
{
    int r[4] = {std::min(rect[0], rect[2]), std::min(rect[1], rect[3]), std::max(rect[0], rect[2]),
                std::max(rect[1], rect[3])};
    InflateRectUnitsNoMin(r, k);
    return {r[0], r[1], r[2], r[3]};
}

void Line(WINDOW win, int x1, int y1, int x2, int y2)
{
    const PNT p[2] = {PNT{y1, x1}, PNT{y2, x2}};
    (void)HcDevDrawPolyline(win, 2, p);
}

void Closed(WINDOW win, const Box& b)
{
    const PNT p[5] = {PNT{b.bottom, b.left}, PNT{b.top, b.left}, PNT{b.top, b.right}, PNT{b.bottom, b.right},
                      PNT{b.bottom, b.left}};
    (void)HcDevDrawPolyline(win, 5, p);
}

// Left and top edges in one colour (the top one unit longer), right and
// bottom edges, from one unit below the top, in the other.
void Bevel(WINDOW win, const Box& b, int upperLeft, int lowerRight)
{
    HcDevSetPenColor(win, upperLeft);
    Line(win, b.left, b.bottom, b.left, b.top);
    Line(win, b.left, b.top, b.right + gSize.UnitX, b.top);
    HcDevSetPenColor(win, lowerRight);
    Line(win, b.right, b.top - gSize.UnitX, b.right, b.bottom);
    Line(win, b.right, b.bottom, b.left, b.bottom);
}

} // namespace

void Draw3DFrame(WINDOW win, const int* rect, int w, int inner, int outer, int first)
{
    const int r = w / 2;
    if (first)
        (void)HcDevDrawRect(win, rect);
    const WINDOW out = win != NULL_WIN ? win : gDrawWin;
    SetWinBrush(win, CurrentBrush().color, PAT_HOLLOW);
    if (out != NULL_WIN)
        xvt_dwin_set_draw_mode(out, M_COPY);
    HcDevSetPenWidth(win, 1);
    if (inner && outer)
        for (int k = -r; k <= r; ++k)
            Closed(win, Outline(rect, k));
    if (outer)
        Bevel(win, Outline(rect, r), kLight, kShade);
    if (inner)
        Bevel(win, Outline(rect, -r), kShade, kLight);
}

void Draw3DFrameRect(WINDOW win, const int* rect, int w, int inner, int outer)
{
    Draw3DFrame(win, rect, w, inner, outer, 1);
}
