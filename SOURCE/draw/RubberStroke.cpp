// The remembered rubber line: one record for the run, initially erased.
#include "SOURCE/draw/RubberStroke.h"

#include "SOURCE/draw/DevShapes.h"

namespace {

// The inverting polyline brings its own pen, so the colour index is only
// kept with the line.
struct Stroke {
    WINDOW win = NULL_WIN;
    int colorIndex = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int erased = 1;
};
Stroke sStroke;

void DrawOnce(const Stroke& s)
{
    const PNT line[2] = {PNT{short(s.y1), short(s.x1)}, PNT{short(s.y2), short(s.x2)}};
    (void)HcDevDrawXorPolyline(s.win, 2, line); // no window: only recorded
}

} // namespace

void DrawRubberStroke(WINDOW win, int x1, int y1, int x2, int y2, int colorIndex)
{
    EraseRubberStroke();
    sStroke = Stroke{win, colorIndex, x1, y1, x2, y2, 0};
    DrawOnce(sStroke);
}

void EraseRubberStroke()
{
    if (sStroke.erased)
        return;
    DrawOnce(sStroke);
    sStroke.erased = 1;
}

int RubberStrokeShown()
{
    return sStroke.erased ? 0 : 1;
}
