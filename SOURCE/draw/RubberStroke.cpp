// The remembered rubber line and cross-hair: one record each for the run,
// initially erased.
#include "SOURCE/draw/RubberStroke.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/XorMode.h"

#include <cstdio>

namespace {

struct Line {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct Stroke {
    WINDOW win = NULL_WIN;
    int colorIndex = 0;
    Line line;
    int erased = 1;
};

// The cross keeps its vertical line in the form of a rubber line and a copy
// of its horizontal line.
struct Cross {
    Stroke vertical;
    Line horizontal;
};

Stroke sStroke;
Cross sCross;

void DrawOnce(WINDOW win, int colorIndex, const Line& l)
{
    const XorScope xor_(win, colorIndex, PAT_SOLID);
    const PNT p[2] = {PNT{l.y1, l.x1}, PNT{l.y2, l.x2}};
    (void)HcDevDrawPolyline(win, 2, p); // no window: only recorded
}

void DrawCrossOnce(const Cross& c)
{
    DrawOnce(c.vertical.win, c.vertical.colorIndex, c.vertical.line);
    DrawOnce(c.vertical.win, c.vertical.colorIndex, c.horizontal);
}

void Rec(const char* format, auto... args)
{
    char line[160];
    std::snprintf(line, sizeof line, format, args...);
    RecordDrawCall(line);
}

} // namespace

void DrawRubberStroke(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex)
{
    Rec("DrawRubberStroke %d %d %d %d colour %d", x1, y1, x2, y2, colorIndex);
    const DrawRecordPause quiet;
    EraseRubberStroke();
    sStroke = Stroke{win, colorIndex, Line{x1, y1, x2, y2}, 0};
    DrawOnce(win, colorIndex, sStroke.line);
}

void DrawRubberStrokeInGrafWin(int x1, int y1, int x2, int y2, int colorIndex)
{
    DrawRubberStroke(gApplWin.GrafWin, x1, y1, x2, y2, colorIndex);
}

void EraseRubberStroke()
{
    if (sStroke.erased)
        return;
    RecordDrawCall("EraseRubberStroke");
    const DrawRecordPause quiet;
    DrawOnce(sStroke.win, sStroke.colorIndex, sStroke.line);
    sStroke.erased = 1;
}

int RubberStrokeShown()
{
    return sStroke.erased ? 0 : 1;
}

void DrawRubberCross(WINDOW win, int x1, int y1, int x2, int y2, int xc, int yc, int colorIndex)
{
    Rec("DrawRubberCross %d %d %d %d at %d %d colour %d", x1, y1, x2, y2, xc, yc, colorIndex);
    const DrawRecordPause quiet;
    EraseRubberCross();
    sCross = Cross{Stroke{win, colorIndex, Line{xc, y1, xc, y2}, 0}, Line{x1, yc, x2, yc}};
    DrawCrossOnce(sCross);
}

void EraseRubberCross()
{
    if (sCross.vertical.erased)
        return;
    const DrawRecordPause quiet;
    DrawCrossOnce(sCross);
    sCross.vertical.erased = 1;
}
