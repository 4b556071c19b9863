// Node drawing: the box of a standard node with its name, the data box
// with its value texts, mini nodes, the node symbols, flag boxes on a
// leader line, the marks of given pressure and inflow, the height gauge of
// water networks and the short-circuit mark of electric networks. Sizes
// are device units of the current output, every computed size clamped
// through DevInt before it is drawn.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kColorMarkPress = 2;
constexpr int kColorInflow = 5;
constexpr int kColorGauge = 4;
constexpr int kColorInactive = 9;
constexpr int kColorCross = 10;
constexpr int kShortIcon = 700;
constexpr int kShortIconRoom = 32;
constexpr double kFlagUnit = 3.7;

std::atomic<int> sgNoIconTraced{0};

struct Box {
    int x1, y1, x2, y2;
};

Box BoxAround(double cx, double cy, double hw, double hh)
{
    return Box{DevInt(cx - hw), DevInt(cy - hh), DevInt(cx + hw), DevInt(cy + hh)};
}

void DrawRect(const Box& b)
{
    const int r[4] = {b.x1, b.y1, b.x2, b.y2};
    HcDevDrawRect(NULL_WIN, r);
}

void DrawClosed(const Box& b)
{
    const PNT p[5] = {{b.y1, b.x1}, {b.y2, b.x1}, {b.y2, b.x2}, {b.y1, b.x2}, {b.y1, b.x1}};
    HcDevDrawPolyline(NULL_WIN, 5, p);
}

void Line(int x1, int y1, int x2, int y2)
{
    const PNT p[2] = {{y1, x1}, {y2, x2}};
    HcDevDrawPolyline(NULL_WIN, 2, p);
}

// The brightness rule of texts on a filled box: white (1) on dark colours.
int ContrastIndex(int32_t color)
{
    const int r = int((uint32_t(color) >> 16) & 0xFF);
    const int g = int((uint32_t(color) >> 8) & 0xFF);
    const int b = int(uint32_t(color) & 0xFF);
    return 3 * r + 5 * g + b < 1147 ? 1 : 0;
}

bool OnScreen()
{
    return gModes.OutDev == 1 && !gModes.OptnPreview && !gExport;
}

void Hollow()
{
    SetDrawBrush(1, ColorOfIndex(gColors.PictBg));
}

void PenIndex(int colorIdx)
{
    SetDrawPen(gSize.LineWidth, 0, ColorOfIndex(colorIdx));
}

// The point of the segment a..b nearest to p.
void NearestOnSegment(const CWorldPoint& a, const CWorldPoint& b, double& x, double& y)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    x = a.x + t * dx;
    y = a.y + t * dy;
}

} // namespace

int CKnoObj::IsFilledBox()
{
    if (!gOptnGraf.FachFilled)
        return 0;
    if (!(OnScreen() || gOptnPrn.PolyFill))
        return 0;
    const int code = SymbolCode();
    if (gOptnGraf.NewSymbols && code >= 1 && code <= 6)
        return 0;
    return HasErrMark() ? 0 : 1;
}

void CKnoObj::SetupDrawTools()
{
    CStuffedPntObj::SetupDrawTools();
    const int32_t color = ColorValue();
    SetDrawPen(gSize.LineWidth, 0, color);
    const int code = SymbolCode();
    const bool newSymbol = gOptnGraf.NewSymbols && code >= 1 && code <= 7;
    const int filled = IsFilledBox();
    if (gOptnGraf.FachFillBg && !filled && !newSymbol)
        SetDrawBrush(2, ColorOfIndex(gColors.PictBg));
    else
        SetDrawBrush(filled ? 2 : 1, color);
}

int CKnoObj::DrawShape(int erase)
{
    const bool icon = HasErrMark() && gOptnGraf.DrawInvalidConnectIcon;
    if (icon && !sgNoIconTraced.exchange(1))
        TraceMsg(1, "Node %d: the invalid-connection icon is not drawn yet\n", int(ArrNo()));
    if (DisplayClass() == 0 && !HasStateMark() && SymbolCode() == 0)
        return 0;
    const int code = SymbolCode();
    if (code != 0 && gOptnGraf.NewSymbols) {
        if (DrawSymbol(code, erase))
            return 0;
    } else if (gOptnGraf.AllNodesAsCircle && DisplayClass() == 3 && DrawSymbol(7, erase)) {
        return 0;
    }
    const int onlyBlack = gOptnGraf.FachOnlyBlack;
    const int filled = IsFilledBox();
    if (filled)
        gOptnGraf.FachOnlyBlack = 0;
    const int cls = DisplayClass();
    if (cls == 3 || cls == 5) {
        DrawBox(erase, nullptr, 0, !filled);
        if (!erase && !HasState(KNOSTATE_DISCONNECT)) {
            if (cls == 5)
                DrawDataBox(nullptr);
            else
                DrawNameInBox(nullptr);
        }
        if (!filled)
            DrawBox(erase, nullptr, 0, 0);
    } else if (cls == 2) {
        DrawMini(erase);
    }
    if (gOptnGraf.KStateBox) {
        if (HasState(KNOSTATE_FLOWUNKNOWN | KNOSTATE_PRESSFIXED))
            DrawStateFrame(2, kColorMarkPress, erase);
        if (HasState(KNOSTATE_INFLOW))
            DrawStateFrame(4, kColorInflow, erase);
    }
    if (gOptnGraf.EbHpBar)
        DrawHeightGauge(erase);
    DrawShortMark(erase);
    gOptnGraf.FachOnlyBlack = onlyBlack;
    Hollow();
    return 0;
}

int CKnoObj::DrawSymbol(int code, int erase)
{
    const int r = std::max(0, SymWidth());
    const int x = DevInt(mPos.x);
    const int y = DevInt(mPos.y);
    if (code >= 10 && code <= 19) {
        DrawFlag(code, 3, erase);
        return 1;
    }
    if (code >= 20 && code <= 49) {
        if (!gOptnGraf.FachData || DisplayClass() < SizeClass())
            return 0;
        if (!IsBar()) {
            if (DisplayClass() == 2) {
                DrawMini(erase);
            } else if (DisplayClass() == 3) {
                DrawBox(erase, nullptr, 3, 0);
                if (!erase)
                    DrawNameInBox(nullptr);
            }
        }
        DrawFlag(code, 5, erase);
        return 1;
    }
    if (code == 5) {
        const CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
        if (!data || data->mKnoDisplayClass == 0)
            return 1;
        const int q = gSize.KnoSymW / 2;
        const PNT tri[4] = {{y, x + q / 4}, {y + q / 2, x + q / 4 + q / 2}, {y - q / 2, x + q / 4 + q / 2}, {y, x + q / 4}};
        SetDrawBrush(2, erase ? ColorOfIndex(gColors.PictBg) : ColorValue());
        HcDevDrawPolygon(NULL_WIN, 4, tri);
        Line(x + q / 4, y + q / 2, x + q / 4, y - q / 2);
        Line(x, y, x + q, y);
        SetupDrawTools();
        return 1;
    }
    if (code < 1 || code > 7)
        return 0;
    if (DisplayClass() < 3)
        return 0;
    const int32_t fill = erase ? ColorOfIndex(gColors.PictBg) : ColorValue();
    switch (code) {
    case 1:
        Hollow();
        HcDevDrawCircle(NULL_WIN, x, y, r);
        break;
    case 2:
        Hollow();
        HcDevDrawCircle(NULL_WIN, x, y, r);
        SetDrawBrush(2, fill);
        HcDevDrawPie(NULL_WIN, x, y, r, 2250, 450);
        break;
    case 3: {
        Hollow();
        HcDevDrawCircle(NULL_WIN, x, y, r);
        const int d = int(std::sqrt(double(r) * r / 2.0));
        Line(x - d, y - d, x + d, y + d);
        break;
    }
    case 4:
        Hollow();
        HcDevDrawCircle(NULL_WIN, x, y, r);
        SetDrawBrush(2, fill);
        HcDevDrawPie(NULL_WIN, x, y, r, 1350, 2250);
        HcDevDrawPie(NULL_WIN, x, y, r, 3150, 450);
        break;
    case 6:
        SetDrawBrush(2, fill);
        HcDevDrawCircle(NULL_WIN, x, y, r);
        break;
    case 7:
        Hollow();
        HcDevDrawCircle(NULL_WIN, x, y, r);
        if (!erase)
            DrawNameInBox(nullptr);
        break;
    default:
        return 0;
    }
    SetupDrawTools();
    return 1;
}

void CKnoObj::DrawBox(int erase, const float* offset, int cls, int noFill)
{
    double cx = mPos.x + (offset ? offset[0] : 0);
    double cy = mPos.y + (offset ? offset[1] : 0);
    if (cls == 0)
        cls = DisplayClass();
    double hw = SymWidth();
    double hh = SymHeight();
    if (offset) {
        const bool house = MngrIndex() == HKNOMNGR;
        hw = (cls == 3 ? gSize.KnoSymW : house ? gSize.HKnoTextW : gSize.KnoTextW) / 2;
        hh = (cls == 3 ? gSize.KnoSymH : house ? gSize.HKnoTextH : gSize.KnoTextH) / 2;
    }
    const Box b = BoxAround(cx, cy, hw, hh);
    const int filled = IsFilledBox();
    if (!filled && !noFill)
        Hollow();
    const CDrawAttribs* attribs = DrawAttribs();
    const int own = attribs && attribs->LineType() != 0;
    if (own && !filled && !erase) {
        const int code = SymbolCode();
        if (gOptnGraf.FachFillBg && !(gOptnGraf.NewSymbols && code >= 1 && code <= 7))
            DrawRect(b);
        const PNT p[5] = {{b.y1, b.x1}, {b.y2, b.x1}, {b.y2, b.x2}, {b.y1, b.x2}, {b.y1, b.x1}};
        DrawPolylineWithLineType(NULL_WIN, p, 5, attribs->LineType(), gSize.LineWidth);
        return;
    }
    if (OnScreen() && gOptnGraf.Kno3D && HasState(KNOSTATE_ACTIVE) && !erase) {
        if (filled)
            DrawRect(b);
        const int inner[4] = {b.x1 + gSize.UnitX, b.y1 + gSize.UnitY, b.x2 - gSize.UnitX, b.y2 - gSize.UnitY};
        HcDevDraw3DRect(NULL_WIN, inner);
        SetupDrawTools();
        if (!filled) {
            Hollow();
            DrawRect(b);
        }
    } else {
        DrawRect(b);
    }
    // A filled box with a line type or style of its own gets its outline
    // again in the picture foreground.
    if (own && filled && !erase) {
        PenIndex(gColors.PictFg);
        DrawClosed(b);
        SetupDrawTools();
    }
    if (HasState(KNOSTATE_DISCONNECT)) {
        PenIndex(filled && !erase ? ContrastIndex(ColorValue()) : erase ? gColors.PictBg : kColorCross);
        Line(b.x1, b.y1, b.x2, b.y2);
        Line(b.x1, b.y2, b.x2, b.y1);
        PenIndex(gColors.PictFg);
    }
}

void CKnoObj::DrawNameInBox(const float* offset)
{
    CKyxDbObj* db = HasDB() ? DB() : nullptr;
    if (!db || !db->HasFile() || RecNo() >= db->RecCount())
        return;
    const int active = HasState(KNOSTATE_ACTIVE);
    int color = kColorInactive;
    if (active)
        color = IsFilledBox() ? ContrastIndex(ColorValue()) : ColorIndex();
    char name[256] = {};
    GetName(name);
    TrimBlanks(name);
    HcDevSetTextColor(NULL_WIN, color);
    const int cx = DevInt(mPos.x + (offset ? offset[0] : 0));
    const int cy = DevInt(mPos.y + (offset ? offset[1] : 0) - gSize.LineHeight / 2.0);
    HcDevDrawText(NULL_WIN, cx, cy, 0, name);
}

void CKnoObj::DrawDataBox(const float* offset)
{
    CKyxDbObj* db = HasDB() ? DB() : nullptr;
    if (!db || !db->HasFile() || RecNo() >= db->RecCount() || !HasState(KNOSTATE_ACTIVE))
        return;
    HcDevSetTextColor(NULL_WIN, IsFilledBox() ? ContrastIndex(ColorValue()) : ColorIndex());
    const bool house = MngrIndex() == HKNOMNGR;
    const int w = house ? gSize.HKnoTextW : gSize.KnoTextW;
    const int textOff = house ? gSize.HKnoTextOff : gSize.KnoTextOff;
    // The offset gives the middle of the first line's characters; the
    // texts stand on their base line, half a character height lower, so
    // that the lines fill the box from its top down and stay inside it.
    const int textH = gSize.PlotTextH > 0 ? gSize.PlotTextH : gSize.PlotLineH;
    const int cx = DevInt(mPos.x + (offset ? offset[0] : 0));
    const int top = DevInt(mPos.y + (offset ? offset[1] : 0) + textOff) - textH / 2;
    const float limit = gOptnGraf.FitKnoSize ? 0.0f : float(std::max(0, w - gSize.CharWidth));
    PlotObjectTextsAt(this, cx, top, 0, limit, 0);
}

void CKnoObj::FlagPlace(int code, int cls, float* offset, int* w, int* h)
{
    int n = code;
    while (n > 9)
        n -= 10;
    int dx = 1;
    int dy = 1;
    switch (n) {
    case 2: dx = 1; dy = 0; break;
    case 3: dx = 1; dy = -1; break;
    case 4: dx = 0; dy = -1; break;
    case 5: dx = -1; dy = -1; break;
    case 6: dx = -1; dy = 0; break;
    case 7: dx = -1; dy = 1; break;
    case 8: dx = 0; dy = 1; break;
    default: break;
    }
    const bool house = MngrIndex() == HKNOMNGR;
    const int bw = cls == 3 ? gSize.KnoSymW : house ? gSize.HKnoTextW : gSize.KnoTextW;
    const int bh = cls == 3 ? gSize.KnoSymH : house ? gSize.HKnoTextH : gSize.KnoTextH;
    if (w)
        *w = bw;
    if (h)
        *h = bh;
    if (mFlagOffX != 0 || mFlagOffY != 0) {
        const double unit = gSize.PixPerMm / kFlagUnit;
        offset[0] = float(DevInt(mFlagOffX * unit));
        offset[1] = float(DevInt(mFlagOffY * unit));
        return;
    }
    offset[0] = float(DevInt(dx * (SymWidth() + bw / 2.0 + gSize.FlagOff)));
    offset[1] = float(DevInt(dy * (SymHeight() + bh / 2.0 + gSize.FlagOff)));
}

float* CKnoObj::FlagRect(float* out)
{
    if (!HasFlagBox())
        return nullptr;
    const int code = SymbolCode();
    if (code >= 20 && (!gOptnGraf.FachData || DisplayClass() < SizeClass()))
        return nullptr;
    float offset[2];
    int w = 0;
    int h = 0;
    FlagPlace(code, code < 20 ? 3 : 5, offset, &w, &h);
    const double cx = mPos.x + offset[0];
    const double cy = mPos.y + offset[1];
    out[0] = float(cx - w / 2.0);
    out[1] = float(cy - h / 2.0);
    out[2] = float(cx + w / 2.0);
    out[3] = float(cy + h / 2.0);
    return out;
}

int CKnoObj::HitFlag(const CWorldPoint* p)
{
    float r[4];
    if (!p || !FlagRect(r))
        return 0;
    return p->x >= r[0] && p->x <= r[2] && p->y >= r[1] && p->y <= r[3] ? 1 : 0;
}

void CKnoObj::DrawFlag(int code, int cls, int erase)
{
    float offset[2];
    int w = 0;
    int h = 0;
    FlagPlace(code, cls, offset, &w, &h);
    if (!erase)
        SetupDrawTools();
    double nx = mPos.x;
    double ny = mPos.y;
    const double bx = mPos.x + offset[0];
    const double by = mPos.y + offset[1];
    if (auto* bar = dynamic_cast<CPwrBusObj*>(this); bar && IsBar()) {
        nx = bx;
        ny = by;
        NearestOnSegment(bar->mPos, bar->mSecondPos, nx, ny);
    }
    // The leader runs from the node's box to the flag box's edge.
    const double dx = bx - nx;
    const double dy = by - ny;
    const double len = std::hypot(dx, dy);
    if (len > 0) {
        const double ux = dx / len;
        const double uy = dy / len;
        const auto edge = [](double hw, double hh, double ux, double uy) {
            const double tx = ux != 0 ? hw / std::fabs(ux) : 1e30;
            const double ty = uy != 0 ? hh / std::fabs(uy) : 1e30;
            return std::min(tx, ty);
        };
        const double from = IsBar() ? 0.0 : edge(SymWidth(), SymHeight(), ux, uy);
        const double to = len - edge(w / 2.0, h / 2.0, ux, uy);
        if (to > from) {
            if (erase)
                PenIndex(gColors.PictBg);
            Line(DevInt(nx + ux * from), DevInt(ny + uy * from), DevInt(nx + ux * to), DevInt(ny + uy * to));
            if (erase)
                SetupDrawTools();
        }
    }
    DrawBox(erase, offset, cls, gOptnGraf.FachFillBg);
    if (!erase) {
        if (cls == 5)
            DrawDataBox(offset);
        else
            DrawNameInBox(offset);
    }
}

void CKnoObj::DrawMini(int erase)
{
    const int half = gSize.MiniKnoX / 2;
    const Box b = BoxAround(mPos.x, mPos.y, half, half);
    if (half < 3 * gSize.LineWidth) {
        DrawRect(b);
        return;
    }
    if (OnScreen() && gOptnGraf.Kno3D && !HasState(KNOSTATE_ACTIVE) && !erase) {
        DrawRect(b);
        const int inner[4] = {b.x1 + gSize.UnitX, b.y1 + gSize.UnitY, b.x2 - gSize.UnitX, b.y2 - gSize.UnitY};
        HcDevDraw3DRect(NULL_WIN, inner);
        SetupDrawTools();
        return;
    }
    DrawRect(b);
}

void CKnoObj::DrawStateFrame(int factor, int colorIdx, int erase)
{
    const double grow = double(factor) * gSize.LineWidth;
    const bool point = DisplayClass() == 0;
    const double hw = (point ? 0 : SymWidth()) + grow;
    const double hh = (point ? 0 : SymHeight()) + grow;
    Hollow();
    if (gModes.OptnPreview)
        SetupDrawTools();
    else
        PenIndex(erase ? gColors.PictBg : colorIdx);
    Hollow();
    DrawClosed(BoxAround(mPos.x, mPos.y, hw, hh));
    SetupDrawTools();
}

void CKnoObj::DrawHeightGauge(int erase)
{
    if (!gNetzMngr || !IsWaterMedium(gNetzMngr->Medium()) || !IsShown() || DisplayClass() == 0)
        return;
    CKyxDbObj* db = HasDB() ? DB() : nullptr;
    if (!db || !db->HasFile() || RecNo() >= db->RecCount())
        return;
    const double k = DisplayClass() >= 3 ? 1.0 : 0.4;
    const double wt = gSize.CharWidth;
    const double ht = gSize.LineHeight;
    const int x = DevInt(mPos.x);
    const int xl = DevInt(mPos.x + SymWidth() + 1.5 * k * wt);
    const int xr = DevInt(xl + 2 * k * wt);
    const int yb = DevInt(mPos.y);
    const int yt = DevInt(mPos.y + 12 * k * ht);
    if (xl >= 32766 || yb >= 32766 || x >= 32767)
        return;
    if (erase) {
        PenIndex(gColors.PictBg);
        SetDrawBrush(2, ColorOfIndex(gColors.PictBg));
    } else {
        PenIndex(gColors.PictFg);
        const bool fill = !gModes.OptnPreview || gOptnPrn.PolyFill;
        SetDrawBrush(fill ? 2 : 1, ColorOfIndex(kColorGauge));
    }
    Line(DevInt(mPos.x + SymWidth()), yb, xl, yb);
    const PNT outline[4] = {{yt, xl}, {yb, xl}, {yb, xr}, {yt, xr}};
    HcDevDrawPolyline(NULL_WIN, 4, outline);
    double full = gUserSizes.HPBar;
    if (full == 0)
        full = gMaxKnoHP.load();
    if (full != 0) {
        double geoh = 0;
        if (Manager() && Manager()->mFldMap)
            geoh = dGetFld((*Manager()->mFldMap)[CFldMap::kGeoH]);
        const double hp = dGetFld(KNOFLDHP);
        const int yh = DevInt((yt - yb) * geoh / full + yb);
        const int yp = DevInt((yt - yb) * hp / full + yb);
        const int inset = OnScreen() ? gSize.LineWidth : 0;
        const int r[4] = {xl + inset, std::min(yh, yp), xr - inset, yh};
        if (r[3] > r[1])
            HcDevDrawRect(NULL_WIN, r);
    }
    if (gOptnGraf.HPBarScala && full != 0) {
        const int step = gUserSizes.HPBarStep != 0 ? gUserSizes.HPBarStep : 50;
        for (int v = 10; v <= full; v += 10) {
            const int level = DevInt((yt - yb) * double(v) / full + yb);
            const bool major = v % step == 0;
            if (DisplayClass() < 3) {
                if (major)
                    Line(xl, level, xr, level);
                continue;
            }
            Line(xl, level, major ? DevInt(xr + 2 * wt) : xr, level);
            if (major && !erase) {
                char text[16];
                std::snprintf(text, sizeof text, "%3d", v);
                HcDevDrawText(NULL_WIN, DevInt(xr + 2 * wt), DevInt(level - ht / 2), 1, text);
            }
        }
        if (!erase)
            HcDevDrawText(NULL_WIN, DevInt(xr + 2 * wt), yb, 1, "m");
    }
    SetupDrawTools();
}

void CKnoObj::DrawShortMark(int erase)
{
    if (!gNetzMngr || !IsElectricMedium(gNetzMngr->Medium()))
        return;
    CKyxDbObj* db = HasDB() ? DB() : nullptr;
    if (!db || !db->HasFile() || RecNo() >= db->RecCount() || !GetLogical(KNOFLDISSHORT))
        return;
    // Window pixels: the icon's upper left corner lies half the symbol
    // rectangle right of the node and 32 pixels above the symbol's lower
    // edge.
    const int w = 2 * std::max(0, SymWidth());
    const int h = 2 * std::max(0, SymHeight());
    const int x = DevInt(mPos.x);
    const int y = DevInt(mPos.y);
    const int iconTop = DevInt(y - h / 2.0 + kShortIconRoom);
    if (!erase) {
        HcDevDrawIcon(NULL_WIN, DevInt(x + w / 2.0), iconTop, kShortIcon);
        return;
    }
    // The symbol rectangle moved by half its size and grown by the icon's
    // room at its far corner; it reaches up to the icon's top as well, so
    // that no part of the icon stays behind beside a small symbol.
    const int r[4] = {x, DevInt(double(y) - h - kShortIconRoom), DevInt(double(x) + w + kShortIconRoom),
                      std::max(y, iconTop)};
    SetDrawBrush(2, ColorOfIndex(gColors.PictBg));
    PenIndex(gColors.PictBg);
    HcDevDrawRect(NULL_WIN, r);
    SetupDrawTools();
}

float* CKnoObj::RedrawRect(float* out)
{
    CStuffedPntObj::RedrawRect(out);
    float flag[4];
    if (FlagRect(flag)) {
        out[0] = std::min(out[0], flag[0]);
        out[1] = std::min(out[1], flag[1]);
        out[2] = std::max(out[2], flag[2]);
        out[3] = std::max(out[3], flag[3]);
    }
    return out;
}
