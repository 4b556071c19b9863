// The cadastre grid over the network: column and row lines of the sheets,
// turned with the grid's row direction, and the sheet names in the middle
// of each sheet. The state is recomputed from the view at every drawing.
#include "SOURCE/views/KataSheet.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StaticDbfs.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kTxtSheetsTooSmall = 1689;
constexpr double kMinSheetMm = 5;
constexpr int kMaxLines = 32767;
constexpr double kMaxDev = 32767;
constexpr int kDashed = 3;
constexpr int kSolid = 1;

// The grid as the view shows it now.
struct KataGridState {
    float Xv = 0; // the grid origin in view coordinates
    float Yv = 0;
    double Wv = 0; // sheet width and height in view units
    double Hv = 0;
    double Tan = 0; // tangent of the row direction and its inverse
    double InvTan = 0;
    double Sin = 0; // sine and cosine of the row direction
    double Cos = 1;
    int Color = 0;
};
KataGridState sgGrid;

const GenFileParams* Grid()
{
    return gNetzMngr ? gNetzMngr->GenData() : nullptr;
}

void SetDirection(KataGridState& s, double dx, double dy)
{
    const double l = std::sqrt(dx * dx + dy * dy);
    s.Sin = l != 0 ? dy / l : 0;
    s.Cos = l != 0 ? dx / l : 0;
    s.Tan = dx != 0 ? dy / dx : 0;
    s.InvTan = dy != 0 ? dx / dy : 0;
    if (s.Sin == 0 || s.Cos == 0) {
        s.Sin = 0;
        s.Cos = 1;
        s.Tan = 0;
    }
}

// A column line straight onto the graphic window (the output devices do
// not get it); recorded in GSS units.
void DrawColumnLine(WINDOW win, double xb, int bottom, double xt, int top)
{
    const PNT gss[2] = {{bottom, DevInt(std::min(xb, kMaxDev))}, {top, DevInt(std::min(xt, kMaxDev))}};
    RecordDrawCall("KataGridColumn (" + std::to_string(gss[0].h) + "," + std::to_string(gss[0].v) + ") (" +
                   std::to_string(gss[1].h) + "," + std::to_string(gss[1].v) + ")");
    if (win == NULL_WIN)
        return;
    PNT kit[2];
    HcDevPointsToXvt(win, gss, kit, 2);
    xvt_dwin_draw_polyline(win, kit, 2);
}

// A row line through the device manager, so that it reaches every output.
void DrawRowLine(WINDOW win, int left, double yl, int right, double yr)
{
    const PNT gss[2] = {{DevInt(std::min(yl, kMaxDev)), left}, {DevInt(std::min(yr, kMaxDev)), right}};
    (void)HcDevDrawPolyline(win, 2, gss);
}

void SetGridTools(WINDOW win, int color)
{
    if (win != NULL_WIN) {
        const COLOR c = COLOR(xColorMap[size_t(color) & 15]);
        const CBRUSH brush{PAT_SOLID, c};
        xvt_dwin_set_cbrush(win, &brush);
        CPEN pen = CurrentPen();
        pen.color = c;
        xvt_dwin_set_cpen(win, &pen);
        xvt_dwin_set_back_color(win, COLOR(xColorMap[size_t(gColors.PictBg) & 15]));
    }
    HcDevSetPenPattern(win, kDashed);
    HcDevSetPenWidth(win, 1);
    SetAllDrawColors(1, color);
}

void DrawColumns(WINDOW win, const CWRect& r, const KataGridState& s)
{
    const double eb = s.Tan != 0 ? (s.Yv - r.y1) * s.Tan : 0;
    const double et = s.Tan != 0 ? (s.Yv - r.y2) * s.Tan : 0;
    const double step = s.Wv * std::sqrt(1 + s.Tan * s.Tan);
    double x = s.Xv;
    for (int i = 0; i < kMaxLines; ++i, x += step) {
        if (std::max(x + et, x + eb) > r.x1)
            DrawColumnLine(win, x + eb, r.bottom, x + et, r.top);
        if (std::min(x + et, x + eb) >= r.x2)
            break;
    }
}

void DrawRows(WINDOW win, const CWRect& r, const KataGridState& s)
{
    const double el = s.Tan != 0 ? (r.x1 - s.Xv) * s.Tan : 0;
    const double er = s.Tan != 0 ? (r.x2 - s.Xv) * s.Tan : 0;
    const double step = s.Hv * std::sqrt(1 + s.Tan * s.Tan);
    double y = s.Yv;
    for (int i = 0; i < kMaxLines; ++i, y -= step) {
        if (std::min(y + el, y + er) < r.y2)
            DrawRowLine(win, r.left, y + el, r.right, y + er);
        if (std::max(y + el, y + er) <= r.y1)
            break;
    }
}

// The name of sheet n: its entry in the cadastre name table, else its number.
std::string SheetName(long n)
{
    if (n <= gKatasterCount && size_t(n) <= gKatasterNames.size())
        return gKatasterNames[size_t(n - 1)].data();
    return std::to_string(n);
}

} // namespace

void UpdateKataGrid()
{
    if (IsOnlineMapShown() || gGeoNetwork) {
        DrawLatitudeLines();
        return;
    }
    const GenFileParams* g = Grid();
    if (!g)
        return;
    KataGridState& s = sgGrid;
    s.Wv = g->KATA_DELTX * gWorldView.Scalx;
    s.Hv = g->KATA_DELTY * gWorldView.Scaly;
    WorldToDevF(float(g->KATA_X0), float(g->KATA_Y0), &s.Xv, &s.Yv, 0);
    const double mm = gSize.PixPerMm;
    if (mm != 0 && (s.Wv / mm < kMinSheetMm || s.Hv / mm < kMinSheetMm)) {
        if (gModes.OutDev == 1)
            StatusBarTextIdKeep(kTxtSheetsTooSmall);
        return;
    }
    s.Color = gColors.PictFg;
    SetDirection(s, g->KataLeg, g->KATA_Y1);
    DrawKataGrid();
    if (gOptnGraf.KatNo)
        DrawKataSheetNames();
}

void DrawKataGrid()
{
    const WINDOW win = gApplWin.GrafWin;
    const CWRect& r = gApplWin.WinRect;
    SetGridTools(win, sgGrid.Color);
    DrawColumns(win, r, sgGrid);
    DrawRows(win, r, sgGrid);
    HcDevSetPenPattern(win, kSolid);
}

void DrawKataSheetNames()
{
    const GenFileParams* g = Grid();
    if (!g || g->BLAETTER_R <= 0)
        return;
    const KataGridState& s = sgGrid;
    const int a = int(s.Wv / 6);
    if (gSize.PixPerMm > float(a) || s.Hv <= 0)
        return;
    DrwTxSetFontGrafWin(gApplSetup.VfFach, float(a), float(s.Cos), float(s.Sin), 2, s.Color, 0, 0);
    (void)MeasurePlotText("0", nullptr, nullptr, nullptr, nullptr);
    const double root = std::sqrt(1 + s.Tan * s.Tan);
    const double cosP = s.Tan != 0 ? 1 / root : 1;
    const double sinP = s.Tan != 0 ? s.Tan / root : 0;
    const double h = gKyxDrwTx.LineH;
    const CWRect& r = gApplWin.WinRect;
    long n = 1;
    for (int row = 1; row <= kMaxLines; ++row) {
        double y = 0;
        const double across = row * s.Hv - (s.Hv - h / 2) / 2;
        for (int k = 0; k < g->BLAETTER_R; ++k, ++n) {
            const double along = k * s.Wv + s.Wv / 2;
            const double x = along * cosP + s.Xv + across * sinP;
            y = s.Yv - across * cosP + along * sinP;
            if (r.x1 <= x && x <= r.x2 && y <= r.y2)
                (void)DrwTxPrintf(DevInt(x), DevInt(y), "%s", SheetName(n).c_str());
        }
        if (y < r.y1 - s.Hv)
            break;
    }
}
