// The overview map's drawing: the map area and its factors, the marked
// part of the main view (a soft rectangle with dotted guide lines on the
// screen, a framed rectangle on the sheet) and the network in map form.
#include "SOURCE/views/MapWin.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinPict.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/MapWinPict.h"
#include "SOURCE/views/WinMetrics.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <array>
#include <cmath>

MapGeometry gMapGeom;
int32_t gLegendY = -32768;

namespace {

constexpr int kSurfaceColour = 3; // UI colour of the cleared map
constexpr int kCaptionColour = 5; // UI colour of the marked view and guides
constexpr int kMinViewSize = 8;
constexpr int32_t kNoLegendY = -32768;

// The marked view rectangle, x1 y1 x2 y2 in GSS of the drawing window.
using ViewRect = std::array<int, 4>;

int FrameWidth()
{
    int frameW = 0;
    GetFrameMetrics(nullptr, &frameW, nullptr, nullptr, nullptr, nullptr);
    return frameW;
}

void ScreenArea(WINDOW win)
{
    RCT c{};
    xvt_vobj_get_client_rect(win, &c);
    const float top = float(gApplWin.GSSyMax);
    gMapGeom.MapX1 = float(c.left);
    gMapGeom.MapY1 = top - float(c.bottom - 1);
    gMapGeom.MapX2 = float(c.right - FrameWidth());
    gMapGeom.MapY2 = top - float(c.top);
}

// The area in the legend column; false when it lies outside the sheet's
// drawing range and nothing is drawn.
bool SheetArea()
{
    const float mm = gSize.PrintPixPerMm;
    MapGeometry& g = gMapGeom;
    g.MapX1 = gApplWin.LegendLeft + mm;
    g.MapY2 = float(gLegendY - gSize.LegTextS);
    g.MapX2 = g.MapX1 + gSize.LegendWidth - 2 * mm;
    g.MapY1 = 2 * mm + (g.MapY2 - gSize.LegendWidth);
    gLegendY = int32_t(g.MapY1 - mm);
    const double top = gApplWin.GrafRect.y2;
    const auto inside = [top](float y) { return y > float(kNoLegendY) && y < top; };
    return inside(g.MapY2) || inside(g.MapY1);
}

void Shrink(int m)
{
    gMapGeom.MapX1 += float(2 * m);
    gMapGeom.MapY1 += float(2 * m);
    gMapGeom.MapX2 -= float(2 * m);
    gMapGeom.MapY2 -= float(2 * m);
}

// Map units per GSS unit from the network border; a border without extent
// gets factor 1 and is centred in the area.
void Factors()
{
    MapGeometry& g = gMapGeom;
    const CWRect& b = gNetzMngr->Data()->Border;
    g.Bx1 = b.x1;
    g.By1 = b.y1;
    const float width = g.MapX2 - g.MapX1;
    const float height = g.MapY2 - g.MapY1;
    if (b.xWidth() == 0) {
        g.MapFx = 1;
        g.Bx1 -= width / 2;
    } else {
        g.MapFx = float(width / b.xWidth());
    }
    if (b.yWidth() == 0) {
        g.MapFy = 1;
        g.By1 -= height / 2;
    } else {
        g.MapFy = float(height / b.yWidth());
    }
    if (gOptnGraf.XtoY)
        g.MapFx = g.MapFy = std::min(g.MapFx, g.MapFy);
}

// The main view's area with its margins in map units, grown by `grow` on
// the screen, each coordinate held to the area widened by m.
ViewRect MarkedView(int m, bool screen)
{
    const MapGeometry& g = gMapGeom;
    const CWRect& use = gApplWin.UseRect;
    const double mx = gSize.MarginX;
    const double my = gSize.MarginY;
    double x1 = (use.x1 - mx - g.Bx1) * g.MapFx + g.MapX1;
    double y1 = (use.y1 - my - g.By1) * g.MapFy + g.MapY1;
    double x2 = x1 + (2 * mx + use.xWidth()) * g.MapFx;
    double y2 = y1 + (2 * my + use.yWidth()) * g.MapFy;
    if (screen) {
        x1 -= gSize.UnitX;
        x2 += gSize.UnitX;
        y1 -= gSize.UnitY;
        y2 += gSize.UnitY;
    }
    const auto held = [m](double v, float lo, float hi) {
        return int(std::lround(std::clamp(v, double(lo) - m, std::max(double(lo) - m, double(hi) + m))));
    };
    return {held(x1, g.MapX1, g.MapX2), held(y1, g.MapY1, g.MapY2), held(x2, g.MapX1, g.MapX2),
            held(y2, g.MapY1, g.MapY2)};
}

// A side shorter than kMinViewSize is widened about its middle.
void Widen(int& lo, int& hi)
{
    if (hi - lo >= kMinViewSize)
        return;
    const int mid = lo + (hi - lo) / 2;
    lo = mid - kMinViewSize / 2;
    hi = lo + kMinViewSize;
}

// The blend of a path gradient from the edge (0) to the centre (1).
double Blend(double t)
{
    static constexpr double kPos[] = {0, 0.2, 0.3, 1.0};
    static constexpr double kFactor[] = {0, 0.7, 0.8, 1.0};
    for (size_t i = 1; i < std::size(kPos); ++i)
        if (t <= kPos[i])
            return kFactor[i - 1] + (kFactor[i] - kFactor[i - 1]) * (t - kPos[i - 1]) / (kPos[i] - kPos[i - 1]);
    return 1.0;
}

// One channel mixed in linear light (gamma correction).
unsigned Mix(unsigned from, unsigned to, double f)
{
    const auto lin = [](unsigned c) { return std::pow(c / 255.0, 2.2); };
    const double v = lin(from) + (lin(to) - lin(from)) * f;
    return unsigned(std::lround(std::pow(v, 1 / 2.2) * 255.0));
}

COLOR MixColour(COLOR from, COLOR to, double f)
{
    const auto r = [](COLOR c) { return (c >> 16) & 0xFF; };
    const auto gr = [](COLOR c) { return (c >> 8) & 0xFF; };
    const auto b = [](COLOR c) { return c & 0xFF; };
    return XVT_MAKE_COLOR(Mix(r(from), r(to), f), Mix(gr(from), gr(to), f), Mix(b(from), b(to), f));
}

// A rectangular path gradient: the surround colour at the edge, the
// centre colour in the middle, as nested rectangles from the edge in.
void FillPathGradient(WINDOW win, const RCT& r, COLOR centre, COLOR surround)
{
    const double hw = (r.right - r.left) / 2.0;
    const double hh = (r.bottom - r.top) / 2.0;
    const int steps = std::max(1, int(std::ceil(std::max(hw, hh))));
    CPEN none;
    none.pat = PAT_HOLLOW;
    xvt_dwin_set_cpen(win, &none);
    for (int i = 0; i < steps; ++i) {
        const double t = double(i) / steps;
        const RCT ring{short(r.top + t * hh), short(r.left + t * hw), short(std::ceil(r.bottom - t * hh)),
                       short(std::ceil(r.right - t * hw))};
        if (ring.bottom <= ring.top || ring.right <= ring.left)
            break;
        SetWinBrush(win, MixColour(surround, centre, Blend(t)), PAT_SOLID);
        xvt_dwin_draw_rect(win, &ring);
    }
}

// Four dotted lines across the whole map area along the marked view's
// edges.
void DrawGuides(WINDOW win, const ViewRect& v)
{
    const MapGeometry& g = gMapGeom;
    const COLOR colour = gColors.WhiteOnBlack ? COLOR_WHITE : COLOR(GetUIColor(kCaptionColour));
    SetWinPen(win, colour, 1, P_DOT);
    const int x1 = int(g.MapX1), x2 = int(g.MapX2), y1 = int(g.MapY1), y2 = int(g.MapY2);
    const PNT lines[4][2] = {{{short(y1), short(v[0])}, {short(y2), short(v[0])}},
                             {{short(y1), short(v[2])}, {short(y2), short(v[2])}},
                             {{short(v[1]), short(x1)}, {short(v[1]), short(x2)}},
                             {{short(v[3]), short(x1)}, {short(v[3]), short(x2)}}};
    for (const auto& line : lines)
        HcDevDrawPolyline(win, 2, line);
    SetWinPen(win, colour, 1, P_SOLID);
}

void DrawOnScreen(WINDOW win, ViewRect v)
{
    const int s = std::min(v[2] - v[0], v[3] - v[1]);
    if (s < kMinViewSize) {
        Widen(v[0], v[2]);
        Widen(v[1], v[3]);
    }
    const int top = gApplWin.GSSyMax;
    const RCT kitRect{short(top - v[3]), short(v[0]), short(top - v[1]), short(v[2])};
    const int ox = int(gMapGeom.MapX1);
    const int oy = int(gMapGeom.MapY1);
    if (s < kMinViewSize + 1)
        DrawMapNetwork(win, ox, oy, 0);
    const COLOR centre = s < kMinViewSize + 1 ? COLOR_WHITE : COLOR(GetUIColor(kCaptionColour));
    FillPathGradient(win, kitRect, centre, COLOR_WHITE);
    if (s >= kMinViewSize + 1)
        DrawMapNetwork(win, ox, oy, 0);
    DrawGuides(win, v);
}

void DrawOnSheet(WINDOW win, ViewRect v)
{
    const MapGeometry& g = gMapGeom;
    DrawMapNetwork(win, int(g.MapX1), int(g.MapY1), 1);
    const int area[4] = {DevInt(g.MapX1), DevInt(g.MapY1), DevInt(g.MapX2), DevInt(g.MapY2)};
    if (!gExport)
        HcDevClip(win, area);
    const int grow = DevInt(double(gSize.PixPerMm) * 2);
    const int rect[4] = {v[0] - grow, v[1] - grow, v[2] + grow, v[3] + grow};
    SetWinBrush(win, COLOR_WHITE, PAT_HOLLOW);
    HcDevSetPenWidth(win, 4 * gSize.LineUnitX);
    HcDevDrawRect(win, rect);
    HcDevSetPenWidth(win, 1);
    HcDevSetPenColor(win, 0);
    HcDevDrawRect(win, rect);
}

} // namespace

void DrawMap(WINDOW win, int onSheet)
{
    if (!gNetzMngr || !gNetzMngr->Data())
        return;
    if (onSheet) {
        if (!SheetArea())
            return;
    } else {
        ScreenArea(win);
    }
    const int m = DevInt(onSheet ? double(gSize.PrintPixPerMm) : double(gSize.NumCharW));
    Shrink(m);
    Factors();
    if (onSheet) {
        const MapGeometry& g = gMapGeom;
        const int frame[4] = {DevInt(g.MapX1), DevInt(g.MapY1), DevInt(g.MapX2), DevInt(g.MapY2)};
        SetWinBrush(win, COLOR_WHITE, PAT_HOLLOW);
        HcDevSetPenColor(win, 0);
        HcDevDrawRect(win, frame);
    } else {
        xvt_dwin_clear(win, COLOR(GetUIColor(kSurfaceColour)));
    }
    const ViewRect v = MarkedView(m, !onSheet);
    if (onSheet)
        DrawOnSheet(win, v);
    else
        DrawOnScreen(win, v);
}

void DrawMapOnSheet()
{
    if (!gOptnGraf.MapPrn)
        return;
    DrawMap(gApplWin.GrafWin, 1);
    ClearGrafWinClip();
    const int32_t y = gLegendY;
    if (y > kNoLegendY && y < gApplWin.GrafRect.y2)
        DrawDevLineF(gApplWin.LegendLeft, float(y), float(gApplWin.SheetRect.x2), float(y));
}
