// The plot font and formatted texts at a float position.
#include "SOURCE/draw/DrwTxText.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"

#include <cstdarg>
#include <cstdio>

void DrwTxSetPlotFont(WINDOW win, float dirX, float dirY, int colorIdx, int bold, int italic, int underline, int align)
{
    const float points = gModes.OptnPreview ? gUserSizes.ScalPrint / 100.0f * gUserSizes.PltFach : gUserSizes.SigFach;
    const int size = int(PtToMm(points) + 0.5f);
    if (align == 0)
        align = gOptnGraf.FachCPos ? 3 : 2;
    DrwTxSetFontGrafWinEx(win, size, 1, dirX, dirY, align, colorIdx, bold, italic, underline);
}

int DrwTxPrintfAt(float x, float y, const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return HcDevDrawText(NULL_WIN, DevInt(double(x)), DevInt(double(y)), gKyxDrwTx.Align, text);
}
