// The plot legend: the order of the sheet decorations and of the blocks of
// the legend column, the sheet frame and the fold marks.
#include "SOURCE/draw/PlotLegend.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DinTitleBlock.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/LegendMetrics.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotLegendText.h"
#include "SOURCE/draw/ScaleBar.h"
#include "SOURCE/draw/SymbolLegend.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elemdlg/SheetLogos.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/GrafWinPict.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/MapWin.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace plotlegend;

namespace {

constexpr int kTxtVersion = 1613;
constexpr float kFoldMarkMm = 5;

bool OnScreen()
{
    return gModes.OutDev == 1;
}

bool CadastreSheet()
{
    return gKataData.PreviewActive != 0;
}

// The sheet, on the screen cut to the graphic area.
CWRect ClippedSheet()
{
    CWRect r = gApplWin.SheetRect;
    if (OnScreen() && !gExport)
        r.Intersect(gApplWin.GrafRect);
    return r;
}

void ClipTo(const CWRect& r)
{
    const int rect[4] = {DevInt(r.x1), DevInt(r.y1), DevInt(r.x2), DevInt(r.y2)};
    (void)HcDevClip(gApplWin.GrafWin, rect);
}

// The program's version below the sheet's lower left corner.
void DrawVersionStamp()
{
    SetSize(gSize.LegTextS);
    const CWRect& s = gApplWin.SheetRect;
    float x = float(s.x1) + C() / 2;
    float y = float(s.y1) - C();
    if (CadastreSheet()) {
        x = float(s.x1);
        y -= gSize.PixPerMm * gKataData.OffsetMm / 2;
    }
    const CWRect& g = gApplWin.GrafRect;
    if (x >= g.x1 && x <= g.x2 && y >= g.y1 && y <= g.y2)
        Text(x, y, FmtText(kTxtVersion, gVersionText));
}

// The print legend of the colour legend: the column below the cursor down
// to the lower limit.
void LayPrintLegend(float lower)
{
    const Column c = GetColumn();
    SetSize(gSize.LegTextS);
    PrintLegend& p = gPrintLegend;
    p.Left = DevInt(c.L + c.m);
    p.Right = DevInt(c.Right - c.m);
    p.Top = gLegendY;
    p.Bottom = DevInt(lower);
    p.PosX = p.Left;
    p.PosY = gLegendY;
    p.LineH = std::max(1, DevInt(C()));
    p.CharW = std::max(1, DevInt(CharW()));
    p.Size = std::max(10, p.Right - p.Left);
    p.TopOff = p.LineH;
    p.SideOff = 0;
    p.Indent = DevInt(c.m);
    p.Gap = p.LineH;
    p.TextSize = float(gSize.LegTextS);
    p.TextPoints = gSize.PixPerMm > 0 ? p.TextSize / gSize.PixPerMm / 25.4f * 72.0f : p.TextSize;
}

void DrawColourLegend(float lower)
{
    LayPrintLegend(lower);
    gLegendY = gStyleMngr.DrawStyleLegend(gApplWin.GrafWin, 1, 0, 0, nullptr);
}

void DrawScaleBarBlock()
{
    const Column c = GetColumn();
    SetSize(gSize.LegTextM);
    const float y = float(gLegendY) - 3 * C();
    gLegendY = DevInt(y);
    DrawScaleBar(c.L, y, c.Right, y, 0, 0);
    AcrossColumn(float(gLegendY));
}

void DrawLegendColumn(float lower)
{
    if (!gOptnPrn.InfoOnBottom) {
        DrawNetInfoBlock(0);
        AcrossColumn(float(gLegendY));
    }
    DrawGenParamsBlock();
    DrawSheetLogos(gDrawWin != NULL_WIN ? gDrawWin : gApplWin.GrafWin);
    if (gOptnPrn.MassLegen)
        DrawScaleBarBlock();
    if (gOptnGraf.FachData && gOptnPrn.FachLegend)
        DrawValueTextSample();
    if (gOptnGraf.MapPrn)
        DrawMapOnSheet();
    if (gOptnPrn.EbTitel)
        DrawProjectList();
    if (gOptnPrn.SymLeg)
        (void)DrawSymbolLegend(); // a missing table is reported there
    if (gOptnPrn.ColorLeg)
        DrawColourLegend(lower);
    if (gOptnPrn.InfoOnBottom) {
        CWRect clip = ClippedSheet();
        ClipTo(clip);
        gLegendY = DevInt(lower);
        AcrossColumn(lower);
        DrawNetInfoBlock(0);
    }
}

// A diagnostic ruler three lines above the sheet's lower edge: a tick
// every device millimetre (every fifth one character high), the
// centimetres every 10 mm and the world x every 20 mm.
void DrawMillimetreRuler()
{
    SetSize(gSize.LegTextL);
    const float c = C();
    const float mm = gSize.PixPerMm;
    const float y = float(gApplWin.SheetRect.y1) + 3 * c;
    const float right = float(gApplWin.SheetRect.x2);
    if (mm <= 0 || !Visible(y))
        return;
    Text(0, y + 1.2f * c, "cm");
    Text(0, y + 2.4f * c, "m/km");
    char text[64];
    for (int i = 0; i < 100000 && float(i) * mm <= right; ++i) {
        const float x = float(i) * mm;
        (void)DrawDevLineF(x, y, x, y + (i % 5 == 0 ? c : c / 2));
        if (i > 0 && i % 10 == 0) {
            std::snprintf(text, sizeof text, "%d", i / 10);
            Text(x, y + 1.2f * c, text, 2);
        }
        if (i > 0 && i % 20 == 0) {
            std::snprintf(text, sizeof text, "%0f", DevToWorldX(x));
            Text(x, y + 2.4f * c, text, 2);
        }
    }
}

// While the plan is printed the sheet's decorations go to the print
// device: its drawing window stands in for the graphic window, whose
// handle every block of the legend draws with, until the legend is done.
class CPrintDeviceAsGrafWin {
public:
    CPrintDeviceAsGrafWin() : mSaved(gApplWin.GrafWin)
    {
        if (!OnScreen() && !gExport && gDrawWin != NULL_WIN)
            gApplWin.GrafWin = gDrawWin;
    }
    ~CPrintDeviceAsGrafWin() { gApplWin.GrafWin = mSaved; }
    CPrintDeviceAsGrafWin(const CPrintDeviceAsGrafWin&) = delete;
    CPrintDeviceAsGrafWin& operator=(const CPrintDeviceAsGrafWin&) = delete;

private:
    WINDOW mSaved;
};

void DrawSheetDecorations();

} // namespace

void DrawPlotLegend()
{
    const CPrintDeviceAsGrafWin device;
    DrawSheetDecorations();
}

namespace {

void DrawSheetDecorations()
{
    const CWRect& sheet = gApplWin.SheetRect;
    gLegendY = DevInt(sheet.y2);
    const int fg = gColors.PictFg;
    SetDrawColors(1, gColors.PictBg, fg, fg, fg, -1);
    ClearGrafWinClip();
    CWRect clip = ClippedSheet();
    ClipTo(clip);
    if (gOptnPrn.Frame || CadastreSheet())
        DrawSheetFrame();
    float lower = float(gOptnGraf.DinLegend ? gApplWin.InfoRect.y2 : sheet.y1);
    if (gOptnPrn.InfoOnBottom) {
        DrawNetInfoBlock(1);
        lower += float(sheet.y2) - float(gLegendY);
        gLegendY = DevInt(sheet.y2);
    }
    clip.Set(clip.x1, std::max(clip.y1, double(lower)), clip.x2, clip.y2, clip.GetType());
    ClipTo(clip);
    if (gOptnPrn.FoldMarkers)
        DrawFoldMarks();
    if (CadastreSheet())
        DrawCadastreFrame();
    if (gOptnPrn.Frame || gTraceLevel == 0)
        DrawVersionStamp();
    if (CadastreSheet() || !(gOptnPrn.Legend || gOptnGraf.DinLegend || gOptnGraf.UseLegendPict))
        return;
    if (gOptnPrn.Legend)
        DrawLegendColumn(lower);
    if (gOptnGraf.DinLegend) {
        ClearGrafWinClip();
        DrawDinTitleBlock(gApplWin.GrafWin, gApplWin.SheetRect, gSize.PixPerMm);
    }
    if (gOptnGraf.UseLegendPict) {
        ClearGrafWinClip();
        DrawLegendPicture();
    }
}

} // namespace

void DrawSheetFrame()
{
    const WINDOW win = gApplWin.GrafWin;
    SetDrawColors(1, -1, -1, gColors.PictFg, -1, 0);
    const CWRect sheet = ClippedSheet();
    const CWRect& g = gApplWin.GrafRect;
    const bool beyond = g.x1 < gApplWin.SheetRect.x1 || g.y1 < gApplWin.SheetRect.y1 ||
                        g.x2 > gApplWin.SheetRect.x2 || g.y2 > gApplWin.SheetRect.y2;
    if (beyond || !OnScreen()) {
        const int rect[4] = {DevInt(sheet.x1), DevInt(sheet.y1), DevInt(sheet.x2), DevInt(sheet.y2)};
        (void)HcDevDrawRect(win, rect);
    }
    const float L = gApplWin.LegendLeft;
    if (!CadastreSheet() && gOptnPrn.Legend && (L < g.x2 || !OnScreen() || gExport))
        (void)DrawDevLineF(L, float(sheet.y1), L, float(sheet.y2));
    SetDrawColors(1, -1, gColors.PictFg, -1, -1, 1);
    if (gTraceLevel >= 2)
        DrawMillimetreRuler();
}

namespace {

// One fold mark at `pos` along the height (marks from the left and the
// right edge) or along the width (from the bottom and the top edge).
void FoldMark(bool alongHeight, float pos, float w, float h, float len)
{
    if (alongHeight) {
        (void)DrawDevLineF(0, pos, len, pos);
        (void)DrawDevLineF(w - len, pos, w, pos);
    } else {
        (void)DrawDevLineF(pos, 0, pos, len);
        (void)DrawDevLineF(pos, h - len, pos, h);
    }
}

} // namespace

void DrawFoldMarks()
{
    const int paper = gOptnPrn.DevSize;
    if (OnScreen() || paper < 0 || paper > 3)
        return;
    RCT client{};
    xvt_vobj_get_client_rect(gApplWin.GrafWin, &client);
    const float w = float(client.right - client.left);
    const float h = float(client.bottom - client.top);
    const float mm = gSize.PixPerMm;
    const float len = kFoldMarkMm * mm;
    const bool portrait = gApplWin.SheetRect.xWidth() < gApplWin.SheetRect.yWidth();
    const float firstLen = portrait ? h : w;
    const float secondLen = portrait ? w : h;
    const bool a3 = paper == 3;
    const float first = (a3 ? 125.0f : 210.0f) * mm;
    const float step = (a3 ? 105.0f : 190.0f) * mm;
    const int lastI = paper == 3 ? 1 : paper == 1 ? 2 : paper == 0 ? 4 : 1000;
    for (int i = 0; i <= lastI; ++i) {
        float pos = first + float(i) * step;
        if ((paper == 1 && i == 2) || (paper == 0 && i == 4))
            pos = firstLen - step;
        if (pos >= firstLen)
            break;
        FoldMark(portrait, pos, w, h, len);
    }
    const int second = paper == 0 ? 2 : (paper == 1 || paper == 2) ? 1 : 0;
    for (int i = 1; i <= second; ++i) {
        const float pos = float(i) * 270.0f * mm;
        if (pos < secondLen)
            FoldMark(!portrait, pos, w, h, len);
    }
}
