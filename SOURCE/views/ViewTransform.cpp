// The view transformation: the device geometry of the graphic window, of
// the print preview and the printer, and every size in device units.
// CalcViewTransform reads the window, lays out the sheet where one is
// shown, and derives pens, legend texts, symbols and margins from the
// device density and the user's size options. It never changes the
// world-to-device scale; the zoom does that.
#include "SOURCE/views/ViewTransform.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/DrawHooks.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/DinTitleBlock.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elemdlg/KnoSymbolSizes.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>

CViewTransform gPreviewView;

namespace {

constexpr float kPaperFactor[5] = {0.25f, 0.357f, 0.5f, 0.7094f, 1.0f};

// The cadastre sheet as previewed last: the window rectangle and the
// sheet, for the printer to lay the printed sheet out the same way.
CWRect sLastKataWin{GSS};
CWRect sLastKataSheet{GSS};

bool OnScreen()
{
    return gModes.OutDev == 1;
}

bool Printing()
{
    return gModes.OutDev == 0;
}

// Points to device units at the current density; 1 while it is unknown.
float PtToDev(float pt)
{
    return PointsToMm(pt, gSize.PixPerMm);
}

double Unit()
{
    return gNetzMngr && gNetzMngr->mLengthInMetres ? 1.0 : 0.001;
}

// Step 1: the client rectangle of the graphic window, in export units
// while an export draws. False without a window or with an empty one (a
// minimised window): the geometry is then kept as it was.
bool ReadWinRect()
{
    const WINDOW win = gApplWin.GrafWin;
    if (win == NULL_WIN) {
        TraceMsg(1, "CalcViewTransform: no graphic window, previous geometry kept\n");
        return false;
    }
    RCT r{};
    xvt_vobj_get_client_rect(win, &r);
    if (r.right - r.left <= 0 || r.bottom - r.top <= 0) {
        TraceMsg(1, "CalcViewTransform: graphic window of size %d x %d, previous geometry kept\n",
                 int(r.right - r.left), int(r.bottom - r.top));
        return false;
    }
    const int32_t f = gExport ? gExportFactor : 1;
    gApplWin.KyxWinRct = KitRct{r.top * f, r.left * f, r.bottom * f, r.right * f};
    return true;
}

// Step 2: the GSS height, fixed to the screen window's height until the
// start has finished.
void FixGssHeight()
{
    if (gApplState.InitFinished)
        return;
    const auto screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    if (screen == NULL_WIN)
        return;
    RCT r{};
    xvt_vobj_get_client_rect(screen, &r);
    if (r.bottom > 0)
        gApplWin.GSSyMax = r.bottom;
}

// Step 4: the whole client area in GSS coordinates.
void SetGrafRect()
{
    if (!OnScreen())
        return;
    const KitRct& k = gApplWin.KyxWinRct;
    gApplWin.GrafRect.Set(0, double(gApplWin.GSSyMax) - k.bottom, k.right, double(gApplWin.GSSyMax) + 1);
}

// Step 5: the screen outside the preview; with the geometry kept only
// the sizes. Gives the symbol scale.
float ScreenBranch(bool geometry)
{
    float s = gUserSizes.ScalStnd;
    gSize.SymScalX = gSize.SymScalY = s;
    gSize.PixPerMm = 3.7f;
    gSize.DevScalX = gSize.DevScalY = 1.0f;
    if (geometry) {
        gApplWin.WinRect = gApplWin.GrafRect;
        gApplWin.UseRect = gApplWin.WinRect;
    }
    if (gExport) {
        s = float(gExportFactor) * gUserSizes.ScalStnd;
        gSize.SymScalX = gSize.SymScalY = s;
    }
    gSize.LineUnitF = float(gSize.UnitX);
    gSize.LineUnitX = gSize.UnitX;
    gSize.LineUnitY = gSize.UnitY;
    gSize.LineWidth = std::max(1, DevInt(PtToDev(float(gUserSizes.Line))));
    return s;
}

void ScaleRect(CWRect& r, double f)
{
    r.Set(r.x1 * f, r.y1 * f, r.x2 * f, r.y2 * f);
}

// Each coordinate of r held inside the range of `limit` on its axis.
void ClampInto(CWRect& r, const CWRect& limit)
{
    r.Set(std::clamp(r.x1, limit.x1, limit.x2), std::clamp(r.y1, limit.y1, limit.y2),
          std::clamp(r.x2, limit.x1, limit.x2), std::clamp(r.y2, limit.y1, limit.y2));
}

// Step 6.3: a previewed cadastre sheet keeps its world extent; the
// printer lays it out the same way, scaled to the printed page.
void KataSheet(CWRect& w)
{
    CWRect& sheet = gApplWin.SheetRect;
    const double o = double(gSize.PixPerMm) * gKataData.OffsetMm;
    sheet.Set(sheet.x1 + o, sheet.y1 + o, sheet.x2 + o, sheet.y2 + o);
    if (Printing()) {
        const double h = sLastKataWin.yWidth();
        const double q = h != 0 ? sheet.yWidth() / h : 1.0;
        const double x2 = std::min(sheet.x1 + sLastKataSheet.xWidth() * q, sheet.x2);
        const double y2 = std::min(sheet.y1 + sLastKataSheet.yWidth() * q, sheet.y2);
        sheet.Set(sheet.x1, sheet.y1, x2, y2);
        w = sheet;
        ClampInto(w, gApplWin.GrafRect);
        return;
    }
    sLastKataWin = sheet;
    const CWRect& k = gKataData.SheetRect;
    double ax = 0, ay = 0, bx = 0, by = 0;
    CurDrawHooks().WorldToDev(k.x1, k.y1, &ax, &ay, 0);
    CurDrawHooks().WorldToDev(k.x2, k.y2, &bx, &by, 0);
    sheet.Set(sheet.x1, sheet.y1, sheet.x1 + std::fabs(bx - ax), sheet.y1 + std::fabs(by - ay));
    sLastKataSheet = sheet;
    w = sheet;
}

// Step 6.10: the legend strip at the right edge of the sheet.
void LegendStrip()
{
    ApplWin& a = gApplWin;
    if (!gOptnPrn.FullSheet && !gKataData.PreviewActive) {
        a.LegendLeft = float(a.SheetRect.x2 - gSize.LegendWidth);
        double x2 = a.LegendLeft;
        if (!Printing())
            x2 = std::trunc(std::clamp(x2, a.GrafRect.x1, a.GrafRect.x2));
        a.WinRect.Set(a.WinRect.x1, a.WinRect.y1, std::max(a.WinRect.x1, x2), a.WinRect.y2);
    } else {
        a.LegendLeft = float(a.SheetRect.x2);
    }
    a.UseRect.Set(a.UseRect.x1, a.UseRect.y1, std::max(a.UseRect.x1, double(a.LegendLeft)), a.UseRect.y2);
}

// Step 6: the sheet of the preview or the printer. Gives the symbol
// scale, and the print factor in f; false when the window is empty and
// the previous geometry was kept.
bool SheetBranch(float& s, double& f)
{
    ApplWin& a = gApplWin;
    CWRect w{GSS};
    float pix = gSize.PixPerMm;
    const CPrintRec* printer = gGrafPrinter;
    if (printer == nullptr) {
        TraceMsg(1, "CalcViewTransform: no printer record, previous geometry kept\n");
        return false;
    }
    if (a.GrafRect.xWidth() <= 0 || a.GrafRect.yWidth() <= 0) {
        TraceMsg(1, "CalcViewTransform: empty graphic window, previous sheet kept\n");
        return false;
    }
    printer->CalcSheet(Printing() ? 1 : 0, a.GrafRect, w, a.SheetRect, a.SheetBorder, gPreviewView, pix,
                       gUserSizes.ScalPrint);
    gSize.PixPerMm = pix;
    gOptnPrn.DevSize = printer->PaperClass();
    if (gExport) {
        for (CWRect* r : {&a.GrafRect, &w, &a.SheetRect, &a.SheetBorder})
            ScaleRect(*r, gExportFactor);
        gSize.PixPerMm *= float(gExportFactor);
    }
    if (gKataData.PreviewActive)
        KataSheet(w);
    a.WinRect = w;
    const double ws = a.SheetRect.xWidth();
    const double hs = a.SheetRect.yWidth();
    const double rx = ws / a.GrafRect.xWidth();
    const double ry = hs / a.GrafRect.yWidth();
    f = PrintScaleFactor(gUserSizes.ScalPrint);
    const double saved = a.SavedGSSyMax != 0 ? a.SavedGSSyMax : a.GSSyMax;
    const double c = (Printing() && saved != 0 ? std::max(ws, hs) / saved : std::min(rx, ry)) * f;
    s = float(gUserSizes.ScalPrnt * f);
    const double p = PaperFactor(gOptnPrn.DevSize);
    gSize.DevScalX = gSize.DevScalY = float(p * c);
    gSize.SymScalX = gSize.SymScalY = float(p * gUserSizes.ScalPrnt * c);
    gSize.LegendWidth = float(gUserSizes.HcLegen * double(gSize.PixPerMm) * f);
    a.UseRect = a.SheetRect;
    LegendStrip();
    gSize.LineUnitF = float(double(gSize.PixPerMm) * 0.2 + PtToDev(gUserSizes.PrnLine));
    gSize.LineUnitX = gSize.LineUnitY = std::max(1, int(gSize.LineUnitF));
    if (Printing())
        gSize.LineUnitF = float(gSize.LineUnitX);
    gSize.PrintPixPerMm = gSize.PixPerMm;
    gSize.LineWidth = std::max(1, DevInt(PtToDev(gUserSizes.PrnLine)));
    CalcInfoRect(&a.InfoRect, a.SheetRect, gSize.PixPerMm);
    return true;
}

// Step 8: legend text heights.
void LegendTexts(bool sheet)
{
    const double g = sheet ? PrintScaleFactor(gUserSizes.ScalPrint) : 1.0;
    const double t = gUserSizes.HcLegen / 55.0 * (gUserSizes.ScalTxHcLegen / 100.0) * g;
    const double p = gSize.PixPerMm;
    gSize.LegTextS = DevInt(p * 2.5 * t);
    gSize.LegTextM = DevInt(p * 3.7 * t);
    gSize.LegTextL = DevInt(p * 4.5 * t);
}

// Step 9: the plot-text blocks of nodes, house nodes and pipes; without
// an open network they keep their previous values.
void PlotTextSizes(float s)
{
    DrwTxResetScale();
    if (!gNetzMngr || !IsNetworkOpen())
        return;
    CalcKnoSymbolSizes(gNetzMngr->Obj(KNOMNGR), s, &gSize.KnoTextW, &gSize.KnoTextH, &gSize.KnoTextOff);
    CalcKnoSymbolSizes(gNetzMngr->Obj(HKNOMNGR), s, &gSize.HKnoTextW, &gSize.HKnoTextH, &gSize.HKnoTextOff);
    int w = 0;
    int h = 0;
    // The pipes' value texts over all records; while they cannot be
    // measured the block keeps its previous size (the trace says why).
    if (MeasurePlotTexts(LEIMNGR, &w, &h, gOptnGraf.FachCPos, gUserSizes.MaxKnoVorKomma, 0, nullptr) == 0) {
        gSize.PipeTextW = DevInt(w);
        gSize.PipeTextH = DevInt(h);
    }
}

} // namespace

void CalcWorldSymbolSizes(double m)
{
    const double scalx = gWorldView.Scalx > 0 ? gWorldView.Scalx : 0;
    const double r = std::min(double(gUserSizes.Fix) * Unit() * scalx / 2, m);
    gSize.FixHalf = DevInt(r);
    gSize.FixSize = DevInt(double(gSize.FixHalf) + gSize.FixHalf);
    const int32_t half = gSize.FixHalf;
    const int32_t k = DevInt(half / 3.0 + half / 3.0);
    const int32_t tri[8] = {-half, -k, half, -k, 0, DevInt(2.0 * half - k), -half, -k};
    std::copy(std::begin(tri), std::end(tri), gSize.FixTri);
    gFixSymSize = float(gSize.FixHalf);
    const double h = std::min(double(gUserSizes.xHaus) * Unit() * scalx / 2, m);
    gSize.HausHalfF = float(h);
    gSize.HausQuarterF = float(h / 2);
    const int32_t box[4] = {DevInt(-h), DevInt(-h / 2), DevInt(h), DevInt(h / 2)};
    std::copy(std::begin(box), std::end(box), gSize.HausBox);
    gSize.HausThird = DevInt((h + h) / 3);
    gSize.HausHalf = DevInt(h);
    gSize.HausSixth = gSize.HausHalf / 6;
    // The house objects draw and hit their symbol with these half sizes.
    gHauSymWidth = gSize.HausHalfF;
    gHauSymHeight = gSize.HausQuarterF;
}

namespace {

// Step 13: electric switches at the current scale.
void ShowSwitches()
{
    const bool electric = gNetzMngr && IsElectricMedium(gNetzMngr->Medium());
    const int n = ViewScaleDenominator(gWorldView.Scalx);
    const float limit = gOptn.DisableHAAboveScale;
    // Without a view the scale is unknown and counts as above every limit.
    const bool above = limit != 0 && (n == 0 || double(limit) < n);
    gSize.ShowSwitches = electric && gOptnGraf.ShowEltSwitches && !above ? 1 : 0;
}

// Step 14: margins around the fitted network, at most a quarter of the
// window's width.
void Margins(bool geometry)
{
    ApplWin& a = gApplWin;
    const int32_t q = (a.WinRect.right - a.WinRect.left) / 4;
    const int32_t ax = gOptnGraf.FachData ? gSize.KnoTextW : gSize.KnoSymW;
    const int32_t ay = gOptnGraf.FachData ? gSize.KnoTextH : gSize.KnoSymH;
    gSize.MarginX = DevInt(std::min(double(q), double(gSize.LineUnitF) * 5 + ax / 2));
    gSize.MarginY = DevInt(std::min(double(q), double(gSize.LineUnitF) * 5 + ay / 2));
    if (!geometry)
        return;
    CWRect& u = a.UseRect;
    u.Set(u.x1 + gSize.MarginX, u.y1 + gSize.MarginY, u.x2 - gSize.MarginX, u.y2 - gSize.MarginY);
}

} // namespace

float PaperFactor(int paperClass)
{
    return paperClass >= 0 && paperClass < 5 ? kPaperFactor[paperClass] : 1.0f;
}

double PrintScaleFactor(float printScale)
{
    return printScale > 5 ? (double(printScale) - 5.0) / 100.0 : 1.0;
}

int ViewScaleDenominator(double scalx)
{
    if (!(scalx > 0))
        return 0;
    const double n = double(gSize.PixPerMm) * (Unit() == 1.0 ? 1000.0 : 1000000.0) / scalx;
    if (!(n < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return std::max(0, int(n));
}

void CalcMmSymbolSizes(float s)
{
    const float p = gSize.PixPerMm;
    const UserSizes& u = gUserSizes;
    gSize.MiniKnoX = gSize.MiniKnoY = DevInt(s * u.MiniKno * p);
    gSize.SonderKno = DevInt(s * float(u.SonderKno) * p);
    gSize.FlagOff = DevInt(s * float(u.FlagOff) * p);
    gSize.HysRadius = DevInt(s * u.Hys * p / 2);
    gSize.HydRadius = DevInt(s * u.Hyd * (4.0f / 3.0f) * p / 2);
    gSize.BehX = gSize.BehY = DevInt(s * float(u.Beh) * p);
    gSize.MiniBehX = DevInt(s * float(u.MiniBeh) * p);
    gSize.MiniBehY = DevInt(s * float(u.MiniBeh / 2) * p);
    gSize.PumRadius = DevInt(s * float(u.Pum) * p / 2);
    gSize.PumRatio = 1.0f / 3.0f;
    gSize.ParalOff = float(u.ParalOff) * s * p;
    gSize.Arrow = DevInt(s * float(u.Arrow) * p);
}

void CalcViewTransform()
{
    const bool geometry = ReadWinRect();
    if (geometry)
        FixGssHeight();
    gSize.UnitX = gSize.UnitY = 1;
    MeasureGrafWinFont(gApplWin.GrafWin);
    if (geometry) {
        gApplWin.GrafRect.x1 = 0;
        gApplWin.GrafRect.SyncPixels();
        SetGrafRect();
    }
    const bool sheet = gModes.OptnPreview || !OnScreen();
    float s = 1.0f;
    double f = 1.0;
    if (!sheet)
        s = ScreenBranch(geometry);
    else if (!geometry || !SheetBranch(s, f))
        return;
    gOutputScale = gSize.PixPerMm;
    gWideLines = gSize.LineWidth > 1 ? 1 : 0;
    LegendTexts(sheet);
    PlotTextSizes(s);
    gSize.MaxUnit = std::max(gSize.UnitX, gSize.UnitY);
    gSize.ExtraOff = 0;
    CalcMmSymbolSizes(s);
    CalcWorldSymbolSizes(0.3 * gApplWin.WinRect.xWidth());
    ShowSwitches();
    Margins(geometry);
    if (OnScreen() && geometry)
        gSubWinMgr.SaveAllWinRects();
}
