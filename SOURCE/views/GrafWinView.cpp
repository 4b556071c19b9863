// The graphic window's view state. The graphic window itself is not open
// in this program yet, so the transformation cannot be recomputed.
#include "SOURCE/views/GrafWinView.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/views/GrafWinSizes.h"

int gViewSecondPass = 0;
int gGrafWinRedrawPending = 0;

void CalcViewTransform()
{
    TraceMsg(1, "CalcViewTransform: no graphic window, view transformation kept\n");
    DblRect win;
    gApplWin.WinRect.GetDblRect(&win);
    CalcSymbolSizes(win.x2 > win.x1 ? win.x2 - win.x1 : win.x1 - win.x2);
}
