// The plot-text state: the text state of the graphic window, the set-up and
// placing of a text block beside a point or a line, and the drawing,
// greeking or measuring of one line of it.
#include "SOURCE/draw/PlotTexts.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTextsInternal.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

int gTextStyle = 0;
PlotTx gPlotTx;

namespace plottx {

float CharWidthF()
{
    return gKyxDrwTx.PlotCharW > 0.0f ? gKyxDrwTx.PlotCharW : float(gSize.PlotCharW);
}

float LineHeightF()
{
    return gKyxDrwTx.PlotLineH > 0.0f ? gKyxDrwTx.PlotLineH : float(gSize.PlotLineH);
}

int TextWidth(const std::string& text)
{
    int w = 0;
    MeasurePlotText(text.c_str(), &w, nullptr, nullptr, nullptr);
    // Without a font to measure in (no window, no stroke font) a text is
    // taken as its characters times the plot character width.
    if (w == 0 && !text.empty())
        w = int(text.size()) * gSize.PlotCharW;
    return w;
}

} // namespace plottx

namespace {

using plottx::TextWidth;

// Device units as typographic points of the kit's fonts.
double DeviceToPoints(int units)
{
    const double perMm = gSize.PixPerMm > 0 ? gSize.PixPerMm : 1.0;
    return units / perMm / 25.4 * 72.0;
}

// The plot font on the graphic window in the direction, with the colour,
// the object's text style and the alignment it asks for.
void SetPlotFont(float cos, float sin, int colorIdx)
{
    DrwTxSetPlotFont(gApplWin.GrafWin, cos, sin, colorIdx, gTextStyle & 1, (gTextStyle >> 1) & 1,
                     (gTextStyle >> 2) & 1, gGraphxState.TextAlign);
}

// A text too small to read: a line of its width along the baseline.
void DrawTextAsLine(const char* text)
{
    const float w = float(TextWidth(text));
    const float c = gPlotTx.Cos;
    const float s = gPlotTx.Sin;
    const PNT points[2] = {
        {DevInt(gPlotTx.Y - s * w / 2 + 1.5), DevInt(gPlotTx.X - c * w / 2 + 0.5)},
        {DevInt(gPlotTx.Y + s * w / 2 + 1.5), DevInt(gPlotTx.X + c * w / 2 + 0.5)},
    };
    (void)HcDevDrawPolyline(NULL_WIN, 2, points); // nothing to draw on without a window
}

// Widens the measured extents by one text: with the decimal-separator
// alignment at the separator, else half the text on either side.
void MeasureTextLine(const char* text)
{
    const std::string whole = text;
    const size_t sep = whole.find(gDecimalSep);
    if (gKyxDrwTx.Align == 3 && sep != std::string::npos) {
        const int half = DevInt(plottx::CharWidthF() / 2);
        gPlotTx.ExtLeft = std::max(gPlotTx.ExtLeft, TextWidth(whole.substr(0, sep)) + half);
        gPlotTx.ExtRight = std::max(gPlotTx.ExtRight, TextWidth(whole.substr(sep + 1)) + half);
        return;
    }
    const int half = TextWidth(whole) / 2;
    gPlotTx.ExtLeft = std::max(gPlotTx.ExtLeft, half);
    gPlotTx.ExtRight = std::max(gPlotTx.ExtRight, half);
}

// The reference point of the next line, and the gap once after the first.
void AdvanceLine()
{
    gPlotTx.X += gPlotTx.StepX;
    gPlotTx.Y -= gPlotTx.StepY;
    if (gPlotTx.Gap == 0.0f)
        return;
    const int gx = int(std::fabs(gPlotTx.Sin) * gPlotTx.Gap + 0.5f);
    gPlotTx.X += gPlotTx.StepX <= 0 ? -gx : gx;
    gPlotTx.Y -= int(std::fabs(gPlotTx.Cos) * gPlotTx.Gap + 0.5f);
    gPlotTx.Gap = 0.0f;
}

} // namespace

void DrwTxSetFontGrafWinEx(WINDOW win, int height, int upright, float dirX, float dirY, int align, int colorIdx,
                           int bold, int italic, int underline)
{
    gKyxDrwTx.Size = height;
    gKyxDrwTx.DirX = dirX;
    gKyxDrwTx.DirY = dirY;
    gKyxDrwTx.Align = align;
    gKyxDrwTx.ColorIdx = colorIdx;
    gKyxDrwTx.Color = ColorOfIndex(colorIdx);
    gKyxDrwTx.Bold = bold;
    gKyxDrwTx.Italic = italic;
    gKyxDrwTx.Underline = underline;
    char line[160];
    std::snprintf(line, sizeof line, "DrwTxSetFontGrafWinEx %d %d %g %g %d %d %d %d %d", height, upright, dirX, dirY,
                  align, colorIdx, bold, italic, underline);
    RecordDrawCall(line);
    win = win != NULL_WIN ? win : gDrawWin;
    if (win == NULL_WIN)
        return;
    xvt_dwin_set_font_size(win, std::max(1L, long(DeviceToPoints(height) + 0.5)));
    xvt_dwin_set_font_style(win, (bold ? XVT_FS_BOLD : XVT_FS_NONE) | (italic ? XVT_FS_ITALIC : XVT_FS_NONE));
    xvt_dwin_set_fore_color(win, COLOR(gKyxDrwTx.Color));
}

void PlotTextSetup(int x, int y, int stepX, int stepY, float cos, float sin, float gap, float maxWidth, int boxFlag)
{
    int colorIdx = gGraphxState.ColorIdx;
    if (gOptnGraf.FachOnlyBlack && colorIdx != gColors.PictBg)
        colorIdx = gColors.PictFg;
    gPlotTx.X = x;
    gPlotTx.Y = y;
    gPlotTx.StepX = stepX;
    gPlotTx.StepY = stepY;
    gPlotTx.Cos = cos;
    gPlotTx.Sin = sin;
    gPlotTx.Gap = gap;
    gPlotTx.MaxWidth = maxWidth;
    gPlotTx.BoxFlag = boxFlag;
    gPlotTx.MaxChars = gSize.PlotLineH != 0 && gSize.PlotCharW > 0 ? int(maxWidth / float(gSize.PlotCharW) + 0.5f) : 0;
    char line[160];
    std::snprintf(line, sizeof line, "PlotTextSetup %d %d %d %d %g %g %g %g %d", x, y, stepX, stepY, cos, sin, gap,
                  maxWidth, boxFlag);
    RecordDrawCall(line);
    if (gModes.OptnPreview && gModes.OutDev == 1 && !gExport && gSize.PlotLineH < 4) {
        gPlotTx.Mode = 1;
        SetPlotFont(1.0f, 0.0f, colorIdx);
        return;
    }
    gPlotTx.Mode = 0;
    SetPlotFont(cos, sin, colorIdx);
    gKyxDrwTx.Color = gOptnGraf.FachOnlyBlack ? ColorOfIndex(gColors.PictFg) : gGraphxState.Color;
}

int PlotTextPlaceEx(int x, int y, float dirX, float dirY, int offset, int position, int symbolSize, float maxWidth,
                    int boxFlag)
{
    float dx = dirX;
    float dy = dirY;
    if (gGraphxState.TextVert) {
        dx = dirY;
        dy = -dirX;
    }
    const bool flip = dx <= 0.001f && (dx < -0.001f || dy < -0.001f);
    const bool cross = (dx < -0.001f && dy > 0.001f) || (dx > 0.001f && dy < -0.001f);
    const float ax = std::fabs(dx);
    const float ay = std::fabs(dy);
    const int w = DevInt(symbolSize + 2.0 * offset);
    const int d = DevInt(gSize.PlotLineSp / 2 + gSize.LineUnitF + w / 2 + 0.5);
    int gap = DevInt(w + 2.0 * gSize.LineUnitF + 0.5);
    if (gGraphxState.TextVert) {
        gap = 0;
        maxWidth = 0.0f;
    }
    int x0 = cross ? DevInt(x + ay * d + 0.5) : DevInt(x - ay * d + 0.5);
    int y0 = DevInt(y + ax * d + 0.5);
    const int h = gSize.PlotLineH;
    int stepX = DevInt(std::fabs(dy * h) + 0.5);
    if (cross)
        stepX = -stepX;
    const int stepY = DevInt(std::fabs(dx * h) + 0.5);
    if (position >= 1 && position <= 11) {
        const float r = float(gSize.PlotCharW * 8 * ((position + 1) / 2));
        const bool odd = position % 2 == 1;
        const float along = (odd == cross) ? -ax * r : ax * r;
        x0 = DevInt(x0 + along);
        y0 = DevInt(odd ? y0 + ay * r : y0 - r * ay);
    }
    PlotTextSetup(x0, y0, stepX, stepY, flip ? ax : dx, flip ? -dy : dy, float(gap), maxWidth, boxFlag);
    return 0;
}

int PlotTextPlace(int x, int y, float dirX, float dirY, int offset, int position, int symbolSize, float maxWidth)
{
    char line[160];
    std::snprintf(line, sizeof line, "PlotTextPlace %d %d %g %g %d %d %d %g", x, y, dirX, dirY, offset, position,
                  symbolSize, maxWidth);
    RecordDrawCall(line);
    return PlotTextPlaceEx(x, y, dirX, dirY, offset, position, symbolSize, maxWidth, 1);
}

int PlotTextDraw(const char* text)
{
    int result = 0;
    if (gPlotTx.Mode == 1) {
        DrawTextAsLine(text);
    } else if (gPlotTx.Mode == 2) {
        MeasureTextLine(text);
    } else {
        RecordDrawCall(std::string("PlotTextDraw ") + text);
        result = DrwTxDrawPlotText(gPlotTx.X, gPlotTx.Y, text, gPlotTx.MaxWidth, gPlotTx.BoxFlag);
    }
    AdvanceLine();
    return result;
}

void PlotTextShiftNormal(int* x, int* y, int amount)
{
    *x -= DevInt(amount * gPlotTx.Sin);
    *y += DevInt(amount * gPlotTx.Cos);
}

const PNT* GetPlotTextFrame()
{
    return gPlotTx.Frame;
}

int IsPipeTextBlock(CKyxDrawObj* obj)
{
    const bool pipe = !obj || obj->Typ() == plottx::kPipeTyp;
    return pipe && gOptnGraf.FachData && gOptnGraf.FachFillBg && gOptnGraf.FachFillBlock && gOptnGraf.FachFillFg ? 1
                                                                                                                : 0;
}

int IsPipeTextBlockOffset()
{
    return gOptnGraf.FachData && gOptnGraf.FachFillBg && gOptnGraf.FachFillBlock && !gOptnGraf.FachFillFg ? 1 : 0;
}
