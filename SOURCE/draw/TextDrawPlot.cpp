// One line of text at a GSS reference point: alignment, the background box,
// and the way to the DXF export, the Windows font or the stroke font.
#include "SOURCE/draw/TextDraw.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/DxfExport.h"
#include "SOURCE/maps/KyxDevDxf.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool PrintingOrPreview()
{
    return gModes.OutDev != 1 || gModes.OptnPreview;
}

// The height at which GSS y turns into kit y: GSSyMax, before the GSS
// system is fixed the window's client height.
int FlipHeight(WINDOW win)
{
    if (gApplWin.GSSyMax != 0 || win == NULL_WIN)
        return gApplWin.GSSyMax;
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    return client.bottom - client.top;
}

void ReplaceAll(std::string& s, const std::string& what, const std::string& by)
{
    for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + by.size()))
        s.replace(p, what.size(), by);
}

// How far the reference point moves back along the direction for the
// alignment: the part before the decimal separator (bounded by half the
// maximum width on either side), the whole width, or half of it.
float AlignShift(const char* text, float w, float maxWidth)
{
    const KyxDrwTx& s = gKyxDrwTx;
    if (s.Align == 3) {
        if (const char* sep = std::strchr(text, gDecimalSep)) {
            const std::string left(text, size_t(sep - text));
            float shift = 0;
            MeasurePlotText(left.c_str(), nullptr, nullptr, &shift, nullptr);
            if (maxWidth != 0) {
                const float h = maxWidth / 2;
                shift = std::max(std::min(shift, h), w - h);
            }
            return shift;
        }
    }
    return s.Align == 4 ? w : w / 2;
}

void DrawBackgroundBox(int x, int y, float w, float h)
{
    const KyxDrwTx& s = gKyxDrwTx;
    h += 2;
    const float d = s.UseWinFont ? -2.0f : 0.0f;
    const PNT p0{int32_t(y + int(d * s.DirX + 0.5f)), int32_t(x - int(d * s.DirY + 0.5f))};
    const int ax = DevInt(double(-s.DirY * h));
    const int ay = DevInt(double(s.DirX * h));
    const PNT p1{int32_t(p0.v + ay), int32_t(p0.h + ax)};
    const PNT p3{int32_t(p0.v + DevInt(double(s.DirY * w + 0.5f))), int32_t(p0.h + DevInt(double(s.DirX * w + 0.5f)))};
    const PNT p2{int32_t(p3.v + ay), int32_t(p3.h + ax)};
    const int32_t bg = ColorOfIndex(gColors.PictBg);
    SetDrawPen(1, 0, bg);
    SetDrawBrush(2, bg);
    const PNT poly[4] = {p0, p1, p2, p3};
    HcDevDrawPolygon(s.Win, 4, poly);
    SetDrawBrush(1, s.Color);
    SetDrawPen(1, 0, s.Color);
}

int ExportPlotText(int x, int y, const char* text)
{
    double wx = 0;
    double wy = 0;
    gDxfDevToDrawing(x, double(gApplWin.GSSyMax) - y, &wx, &wy);
    const std::string out = ExportText(text);
    return DxfWriteText(wx, wy, 0.0, ExportTextHeight(), out.c_str(), ExportTextAngle(), gKyxDrwTx.ColorIdx) == 1 ? 0
                                                                                                              : -1;
}

int DrawWinFontText(int x, int y, const char* text)
{
    const KyxDrwTx& s = gKyxDrwTx;
    const uint32_t c = uint32_t(s.Color);
    SetTextColor(s.Hdc, ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
    SetBkMode(s.Hdc, TRANSPARENT);
    return TextOutA(s.Hdc, x, FlipHeight(s.Win) - y, text, int(std::strlen(text))) ? 0 : -1;
}

int DrawStrokeText(int x, int y, const char* text)
{
    const KyxDrwTx& s = gKyxDrwTx;
    if (PrintingOrPreview())
        HcDevSetPenWidth(s.Win, 1);
    x += DevInt(double(-s.DirY * float(gSize.LineUnitX) + 0.5f));
    y += DevInt(double(s.DirX * float(gSize.LineUnitX) + 0.5f));
    std::string oem(text);
    AnsiUmlautsToOem(oem.data());
    const int result = DrawVectorText(oem.c_str(), int16_t(x), int16_t(y));
    if (PrintingOrPreview())
        HcDevSetPenWidth(s.Win, 1);
    return result;
}

} // namespace

std::string ExportText(const char* text)
{
    std::string out(text ? text : "");
    OemUmlautsToAnsi(out.data());
    ReplaceAll(out, "\xAE", "(R)");
    std::replace(out.begin(), out.end(), '\n', ' ');
    std::replace(out.begin(), out.end(), '\r', ' ');
    return out;
}

double ExportTextAngle()
{
    return TextAngle(gKyxDrwTx.DirX, gKyxDrwTx.DirY, gKyxDrwTx.Upright) / 10.0;
}

double ExportTextHeight()
{
    const double scale = gWorldView.Scalx != 0.0 ? gWorldView.Scalx : 1.0;
    return gKyxDrwTx.Size / scale * 0.5;
}

int DrwTxDrawPlotText(int x, int y, const char* text, float maxWidth, int boxFlag)
{
    if (!text || !*text)
        return 0;
    const KyxDrwTx& s = gKyxDrwTx;
    float w = 0;
    float h = 0;
    if (s.Align != 1 || boxFlag || gExport)
        MeasurePlotText(text, nullptr, nullptr, &w, &h);
    if (s.Align != 1) {
        const float shift = AlignShift(text, w, maxWidth);
        x = DevInt(double(float(x) - s.DirX * shift + 0.5f));
        y = DevInt(double(float(y) - s.DirY * shift + 0.5f));
    }
    RecordDrawCall("DrwTxDrawPlotText " + std::to_string(x) + " " + std::to_string(y) + " " + text);
    if (boxFlag && gOptnGraf.FachFillBg && !gExport)
        DrawBackgroundBox(x, y, w, h);
    if (gExport)
        return ExportPlotText(x, y, text);
    if (s.UseWinFont)
        return DrawWinFontText(x, y, text);
    return DrawStrokeText(x, y, text);
}
