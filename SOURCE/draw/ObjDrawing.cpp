// The drawing state and tools of graphic objects.
#include "SOURCE/draw/ObjDrawing.h"

#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "platform/kit/Draw.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cstdio>
#include <string>

int gRecordingPicture = 0;
int gWideLines = 0;
DrawState gDrawState;
GraphxState gGraphxState;

namespace {

void Rec(const char* format, auto... args)
{
    char line[200];
    std::snprintf(line, sizeof line, format, args...);
    RecordDrawCall(line);
}

} // namespace

int IsScreenDrawing()
{
    return gModes.OutDev == 1 && !gExport ? 1 : 0;
}

void DrwTxSetStyle(int styleFlags)
{
    // Bold, italic and underline for the object's next texts; its value
    // texts clear them again once they are drawn.
    gTextStyle = styleFlags & 7;
    Rec("DrwTxSetStyle %d", styleFlags);
}

void DrwTxSetSize(float size)
{
    Rec("DrwTxSetSize %g", double(size));
}

void SetDrawBrush(int pattern, int32_t colorValue)
{
    Rec("SetDrawBrush %d %08x", pattern, unsigned(colorValue));
    // Pattern 1 is hollow, every other one solid.
    if (gDrawWin != NULL_WIN) {
        const CBRUSH brush{pattern == 1 ? PAT_HOLLOW : PAT_SOLID, COLOR(colorValue)};
        xvt_dwin_set_cbrush(gDrawWin, &brush);
    }
}

void SetDrawPen(int width, int style, int32_t colorValue)
{
    Rec("SetDrawPen %d %d %08x", width, style, unsigned(colorValue));
    // Through the program's current pen, so that drawing which saves and
    // restores that pen (the value texts) gives back this one and not an
    // older one.
    if (gDrawWin != NULL_WIN)
        SetWinPen(gDrawWin, COLOR(colorValue), std::max(1, width), style == 2 ? P_DOT : P_SOLID);
}
