// The inverting draw-mode scope.
#include "SOURCE/draw/XorMode.h"

#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/Draw.h"

XorScope::XorScope(WINDOW win, int colorIndex, PAT_STYLE brush) : mWin(win), mColorIndex(colorIndex)
{
    Brush(brush);
    HcDevSetPenColor(win, colorIndex);
    if (win != NULL_WIN)
        xvt_dwin_set_draw_mode(win, M_XOR);
}

XorScope::~XorScope()
{
    if (mWin != NULL_WIN)
        xvt_dwin_set_draw_mode(mWin, M_COPY);
}

void XorScope::Brush(PAT_STYLE pattern)
{
    if (mWin == NULL_WIN)
        return;
    const CBRUSH brush{pattern, COLOR(ColorOfIndex(mColorIndex))};
    xvt_dwin_set_cbrush(mWin, &brush);
}
