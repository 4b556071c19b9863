// The drawing calls of graphic objects, recorded until the output devices
// exist.
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/NamedLineTyp.h"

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

void BuildHiLightCircle(int x, int y, int radius, int colorIndex, int filled)
{
    Rec("BuildHiLightCircle %d %d %d %d %d", x, y, radius, colorIndex, filled);
}

void UndoHighLight(int keep)
{
    if (gGraphxState.HiLiteOn)
        Rec("UndoHighLight %d", keep);
    gGraphxState.HiLiteOn = 0;
    if (!keep) {
        gGraphxState.HiLiteObj.Mngr = 0;
        gGraphxState.HiLiteObj.ObjNo = 0;
    }
}

void DrawSelectionMark(int x1, int y1, int x2, int y2)
{
    Rec("DrawSelectionMark %d %d %d %d", x1, y1, x2, y2);
}

void DrawRubberRect(int x1, int y1, int x2, int y2, int kind, int flag)
{
    Rec("DrawRubberRect %d %d %d %d %d %d", x1, y1, x2, y2, kind, flag);
}

void EraseRubberRect()
{
    Rec("EraseRubberRect");
}

int RubberColorIdx()
{
    return gColors.WhiteOnBlack || gColors.PictBg == 9 ? 9 : gColors.PictFg;
}

void DrawRubberRect(WINDOW, int x1, int y1, int x2, int y2, int colorIndex)
{
    Rec("DrawRubberRect %d %d %d %d colour %d", x1, y1, x2, y2, colorIndex);
}

void DrawRubberRectEx(WINDOW, int x1, int y1, int x2, int y2, int colorIndex, int filled)
{
    Rec("DrawRubberRectEx %d %d %d %d colour %d filled %d", x1, y1, x2, y2, colorIndex, filled);
}

void DrawRubberCross(WINDOW, int x1, int y1, int x2, int y2, int xc, int yc, int colorIndex)
{
    Rec("DrawRubberCross %d %d %d %d at %d %d colour %d", x1, y1, x2, y2, xc, yc, colorIndex);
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
    if (gDrawWin != NULL_WIN) {
        CPEN pen;
        pen.width = short(std::max(1, width));
        pen.style = style == 2 ? P_DOT : P_SOLID;
        pen.color = COLOR(colorValue);
        xvt_dwin_set_cpen(gDrawWin, &pen);
    }
}

int DrawLineWithLineType(WINDOW /*win*/, const PNT* points, int lineType, int width, float a, float b)
{
    Rec("DrawLineWithLineType (%d,%d) (%d,%d) %d %d %g %g", points[0].h, points[0].v, points[1].h, points[1].v,
        lineType, width, double(a), double(b));
    return -1;
}

int DrawPolylineWithLineType(WINDOW /*win*/, const PNT* /*points*/, int count, int lineType, int width)
{
    Rec("DrawPolylineWithLineType %d %d %d", count, lineType, width);
    return -1;
}

int DrawNamedLineTyp(WINDOW /*win*/, const PNT* /*points*/, int count, const char* lineTyp, int use, int penWidth)
{
    std::string lengths;
    for (int i = 0; lineTyp && i < 12; ++i)
        lengths.append(1, ' ').append(std::to_string(int(static_cast<unsigned char>(lineTyp[i]))));
    Rec("DrawNamedLineTyp %d use %d width %d pattern%s", count, use, penWidth, lengths.c_str());
    return -1;
}
