// The current pen and brush and the tools that set them on a window.
#include "SOURCE/draw/DrawTools.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DevLines.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cstdint>
#include <string>

WINDOW gMessWinKitWin = NULL_WIN;

namespace {

CPEN gPen;
CBRUSH gBrush{PAT_SOLID, COLOR_BLACK};

// The window given, else the current drawing window.
WINDOW Target(WINDOW win)
{
    return win != NULL_WIN ? win : gDrawWin;
}

void ApplyPen(WINDOW win)
{
    if (Target(win) != NULL_WIN)
        xvt_dwin_set_cpen(Target(win), &gPen);
}

void ApplyBrush(WINDOW win)
{
    if (Target(win) != NULL_WIN)
        xvt_dwin_set_cbrush(Target(win), &gBrush);
}

// Colour indices come from tables and styles: only 0..15 address the map.
bool ValidIndex(int colorIndex)
{
    if (colorIndex >= 0 && colorIndex < int(xColorMap.size()))
        return true;
    InternalError("colour index 0..15", colorIndex, __FILE__, __LINE__);
    return false;
}

COLOR ColorAt(int colorIndex)
{
    return COLOR(xColorMap[size_t(colorIndex)]);
}

// The pen colour by index, recorded for the DXF device.
void PenColor(WINDOW win, int colorIndex)
{
    gGraphxState.ColorIdx = colorIndex;
    gGraphxState.Color = int32_t(ColorAt(colorIndex));
    gPen.color = ColorAt(colorIndex);
    ApplyPen(win);
}

} // namespace

const CPEN& CurrentPen()
{
    return gPen;
}

const CBRUSH& CurrentBrush()
{
    return gBrush;
}

WINDOW ToolWin()
{
    return gApplWin.GrafWin != NULL_WIN ? gApplWin.GrafWin : gDrawWin;
}

void HcDevSetPenColor(WINDOW win, int colorIndex)
{
    if (ValidIndex(colorIndex))
        PenColor(win, colorIndex);
}

void HcDevSetPenWidth(WINDOW win, int width)
{
    RecordDrawCall("HcDevSetPenWidth " + std::to_string(width));
    // The 16-bit pen takes at most 32767 whatever the coordinate range.
    int w = std::clamp(DevInt(double(width)), -32768, 32767);
    const WINDOW target = Target(win);
    const bool printed = gModes.OutDev == HcDev && target != gMessWinKitWin;
    const bool previewed = gModes.OptnPreview && target == gApplWin.GrafWin;
    if (gPen.style == P_SOLID && (printed || previewed)) {
        const int m = DevInt(PtToMm(gUserSizes.PrnLine));
        if (m >= w)
            w = std::min(m, 32767);
    }
    gPen.width = short(w);
    ApplyPen(win);
}

void HcDevSetPenPattern(WINDOW win, int lineType)
{
    gPenPattern = lineType == 2 || lineType == 3 ? lineType : 1;
    RecordDrawCall("HcDevSetPenPattern " + std::to_string(gPenPattern));
    gPen.style = lineType == 2 ? P_DOT : lineType == 3 ? P_DASH : P_SOLID;
    ApplyPen(win);
}

void SetAllDrawColors(int screen, int colorIndex)
{
    RecordDrawCall("SetAllDrawColors " + std::to_string(screen) + " " + std::to_string(colorIndex));
    SetDrawColors(screen, colorIndex, colorIndex, colorIndex, colorIndex, -1);
}

void SetDrawColors(int, int backIndex, int brushIndex, int penIndex, int foreIndex, int brushFill)
{
    const WINDOW win = ToolWin();
    if (backIndex != -1 && ValidIndex(backIndex) && win != NULL_WIN)
        xvt_dwin_set_back_color(win, ColorAt(backIndex));
    if (brushIndex != -1 && ValidIndex(brushIndex)) {
        gBrush.color = ColorAt(brushIndex);
        ApplyBrush(win);
    }
    if (penIndex != -1 && ValidIndex(penIndex))
        PenColor(win, penIndex);
    if (foreIndex != -1 && ValidIndex(foreIndex) && win != NULL_WIN)
        xvt_dwin_set_fore_color(win, ColorAt(foreIndex));
    if (brushFill != -1) {
        gBrush.pat = brushFill != 0 ? PAT_SOLID : PAT_HOLLOW;
        ApplyBrush(win);
    }
}

void SetGrafWinBrush(int, COLOR color, PAT_STYLE pattern)
{
    gBrush.color = color;
    gBrush.pat = pattern;
    ApplyBrush(ToolWin());
}

void SetWinBrush(WINDOW win, COLOR color, PAT_STYLE pattern)
{
    gBrush.color = color;
    gBrush.pat = pattern;
    ApplyBrush(win);
}

void SetWinPen(WINDOW win, COLOR color, int width, PEN_STYLE style)
{
    gPen.color = color;
    gPen.width = short(std::clamp(width, -32768, 32767));
    gPen.style = style;
    ApplyPen(win);
}

void SetFontIdOnWin(WINDOW win, XVT_FNTID fontId)
{
    char family[256] = {};
    if (!xvt_font_get_family(fontId, family, 255)) {
        AssertFailed("xvt_font_get_family(FontId, tx, d_String)", __FILE__, __LINE__);
        return;
    }
    xvt_dwin_set_font_family(win, family);
    xvt_dwin_set_font_size(win, xvt_font_get_size(fontId));
    xvt_dwin_set_font_style(win, XVT_FONT_STYLE_MASK(xvt_font_get_style(fontId)));
}

int ScaleLineWidth(int code)
{
    if (code == 0)
        return gSize.LineWidth;
    const bool screen = gModes.OutDev == 1 && !gModes.OptnPreview;
    const float factor = PtToMm(screen ? gUserSizes.SigLine : gUserSizes.PltLine);
    return int(float(code) * factor);
}
