// The remembered rubber rectangle and rubber circle: one record each for
// the run, initially erased.
#include "SOURCE/draw/RubberRect.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/draw/XorMode.h"
#include "platform/kit/Draw.h"

#include <cstdio>

namespace {

struct RubberRectRec {
    WINDOW win = NULL_WIN;
    int filled = 0;
    int colorIndex = 0;
    int rect[4] = {};
    int ellipse = 0;
    int erased = 1;
};

struct RubberCircleRec {
    WINDOW win = NULL_WIN;
    int colorIndex = 0;
    int radius = 0;
    int x = 0, y = 0;
    int erased = 1;
};

RubberRectRec sRect;
RubberCircleRec sCircle;

void Rec(const char* format, auto... args)
{
    char line[160];
    std::snprintf(line, sizeof line, format, args...);
    RecordDrawCall(line);
}

// The pen width stays 3 afterwards, as the next rubber band wants it.
void DrawOnce(const RubberRectRec& r)
{
    HcDevSetPenWidth(r.win, 3);
    const XorScope xor_(r.win, r.colorIndex, r.filled ? PAT_SOLID : PAT_HOLLOW);
    if (!r.ellipse) {
        (void)HcDevDrawRect(r.win, r.rect); // no window: only recorded
        return;
    }
    if (r.win == NULL_WIN)
        return;
    RCT box{};
    RctToXvt(r.win, r.rect, &box);
    xvt_dwin_draw_oval(r.win, &box);
}

void DrawOnce(const RubberCircleRec& c)
{
    if (c.win == NULL_WIN)
        return;
    const XorScope xor_(c.win, c.colorIndex, PAT_HOLLOW);
    RCT box{};
    CenterRadiusToXvtRect(c.win, &box, c.x, c.y, c.radius);
    gDevManager.DrawOval(c.win, &box);
}

void NewRect(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex, int filled, int ellipse)
{
    const DrawRecordPause quiet;
    EraseRubberRect();
    sRect = RubberRectRec{win, filled, colorIndex, {x1, y1, x2, y2}, ellipse, 0};
    DrawOnce(sRect);
}

} // namespace

void DrawRubberRect(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex)
{
    Rec("DrawRubberRect %d %d %d %d colour %d", x1, y1, x2, y2, colorIndex);
    NewRect(win, x1, y1, x2, y2, colorIndex, 0, 0);
}

void DrawRubberRectInGrafWin(int x1, int y1, int x2, int y2, int colorIndex)
{
    DrawRubberRect(gApplWin.GrafWin, x1, y1, x2, y2, colorIndex);
}

void DrawRubberRectEx(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex, int filled)
{
    Rec("DrawRubberRectEx %d %d %d %d colour %d filled %d", x1, y1, x2, y2, colorIndex, filled);
    NewRect(win, x1, y1, x2, y2, colorIndex, filled, 0);
}

void DrawRubberRectExInGrafWin(int x1, int y1, int x2, int y2, int colorIndex, int filled)
{
    DrawRubberRectEx(gApplWin.GrafWin, x1, y1, x2, y2, colorIndex, filled);
}

void DrawRubberRect(int x1, int y1, int x2, int y2, int kind, int flag)
{
    Rec("DrawRubberRect %d %d %d %d %d %d", x1, y1, x2, y2, kind, flag);
    NewRect(gApplWin.GrafWin, x1, y1, x2, y2, kind, flag, 0);
}

void DrawRubberOval(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex)
{
    Rec("DrawRubberOval %d %d %d %d colour %d", x1, y1, x2, y2, colorIndex);
    NewRect(win, x1, y1, x2, y2, colorIndex, 0, 1);
}

void EraseRubberRect()
{
    RecordDrawCall("EraseRubberRect");
    if (sRect.erased)
        return;
    const DrawRecordPause quiet;
    DrawOnce(sRect);
    sRect.erased = 1;
}

void ForgetRubberRect()
{
    sRect.erased = 1;
}

int RubberRectShown()
{
    return sRect.erased ? 0 : 1;
}

void DrawRubberCircle(WINDOW win, int x, int y, int radius, int colorIndex)
{
    Rec("DrawRubberCircle %d %d %d colour %d", x, y, radius, colorIndex);
    const DrawRecordPause quiet;
    EraseRubberCircle();
    sCircle = RubberCircleRec{win, colorIndex, radius, x, y, 0};
    DrawOnce(sCircle);
}

void DrawRubberCircleInGrafWin(int x, int y, int radius, int colorIndex)
{
    DrawRubberCircle(gApplWin.GrafWin, x, y, radius, colorIndex);
}

void EraseRubberCircle()
{
    if (sCircle.erased)
        return;
    const DrawRecordPause quiet;
    DrawOnce(sCircle);
    sCircle.erased = 1;
}
