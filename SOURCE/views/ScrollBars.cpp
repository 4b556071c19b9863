// The graphic window's scroll bars and the sheet's scroll-bar controls:
// ranges, thumbs and positions from the view, and the controls' places.
#include "SOURCE/views/ScrollBars.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/MapWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"

#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kUnit = "KYXSCROL";
constexpr float kScale = float(SCROLL_RANGE_MAX);

WINDOW gSheetCtlH = NULL_WIN;
WINDOW gSheetCtlV = NULL_WIN;

SCROLL_TYPE BarType(int kind)
{
    return kind == kBarWinH ? HSCROLL : kind == kBarWinV ? VSCROLL : HVSCROLL;
}

void SetBar(WINDOW win, int kind, float c, float T, float V, bool vertical)
{
    if (win == NULL_WIN)
        return;
    const ScrollBarPlace place = CalcScrollBarPlace(c, T, V, vertical);
    const SCROLL_TYPE type = BarType(kind);
    (void)xvt_sbar_set_range(win, type, 0, SCROLL_RANGE_MAX);
    (void)xvt_sbar_set_proportion(win, type, place.thumb);
    (void)xvt_sbar_set_pos(win, type, place.pos);
}

struct BarInput {
    float cx = 0, Tx = 0, Vx = 0;
    float cy = 0, Ty = 0, Vy = 0;
};

// What the bars show, by view (normal or print preview) and by bar set.
BarInput BarInputs(const CWRect& border, int controls)
{
    const ApplWin& a = gApplWin;
    BarInput in;
    if (gModes.OptnPreview && !controls) {
        const CWRect& sb = a.SheetBorder;
        in.Tx = float(sb.xWidth() + 150);
        in.Ty = float(sb.yWidth() + 150);
        in.Vx = float(a.GrafRect.xWidth());
        in.Vy = float(a.GrafRect.yWidth());
        in.cx = float((a.GrafRect.x1 + a.GrafRect.x2) / 2 - sb.x1 + 75);
        in.cy = float((a.GrafRect.y1 + a.GrafRect.y2) / 2 - sb.y1 + 75);
        return in;
    }
    in.Tx = float(border.xWidth());
    in.Ty = float(border.yWidth());
    if (gModes.OptnPreview) {
        const CWRect& s = a.SheetRect;
        in.Vx = float(a.LegendLeft - s.x1 - 2 * gSize.MarginX);
        in.Vy = float(s.yWidth() - 2 * gSize.MarginY);
        in.cx = float((a.LegendLeft + s.x1) / 2 - border.x1);
        in.cy = float((s.y1 + s.y2) / 2 - border.y1);
        return in;
    }
    const CWRect& u = a.UseRect;
    in.Vx = float(u.xWidth());
    in.Vy = float(u.yWidth());
    in.cx = float((u.x1 + u.x2) / 2 - border.x1);
    in.cy = float((u.y1 + u.y2) / 2 - border.y1);
    return in;
}

} // namespace

ScrollBarPlace CalcScrollBarPlace(float c, float T, float V, bool vertical)
{
    float p = 0;
    if (T != 0) {
        const float share = V / T;
        if (share >= 0 && share < 0.95f)
            p = share * kScale;
    }
    float s = 16383;
    if (T != 0)
        s = (vertical ? (T - c) / T : c / T) * kScale;
    if (!std::isfinite(s))
        s = 16383;
    if (!std::isfinite(p))
        p = 0;
    ScrollBarPlace place;
    place.thumb = DevInt(p);
    place.pos = DevInt(std::max(DevInt(s), 0) - p / 2);
    return place;
}

void SetScrollBars(float hCentre, float hTotal, float hVisible, float vCentre, float vTotal, float vVisible,
                   WINDOW hWin, int hKind, WINDOW vWin, int vKind)
{
    SetBar(hWin, hKind, hCentre, hTotal, hVisible, false);
    SetBar(vWin, vKind, vCentre, vTotal, vVisible, true);
}

void UpdateGrafScrollBars(int controls)
{
    if (!IsNetworkOpen())
        return;
    const BarInput in = BarInputs(gNetzMngr->Data()->Border, controls);
    if (controls)
        SetScrollBars(in.cx, in.Tx, in.Vx, in.cy, in.Ty, in.Vy, gSheetCtlH, kBarCtl, gSheetCtlV, kBarCtl);
    else
        SetScrollBars(in.cx, in.Tx, in.Vx, in.cy, in.Ty, in.Vy, gApplWin.GrafWin, kBarWinH, gApplWin.GrafWin,
                      kBarWinV);
    FollowViewInMapWin();
}

void CalcScrollCtlRects(RCT* hRect, RCT* vRect, const CWRect& S, const CWRect* G, int visible)
{
    if (!hRect || !vRect)
        return;
    if (!visible) {
        *hRect = RCT{-120, 0, -100, 200};
        *vRect = RCT{0, -120, 200, -100};
        return;
    }
    const int b = int(xvt_vobj_get_attr(NULL_WIN, ATTR_CTL_HSCROLL_HEIGHT));
    const int w = int(xvt_vobj_get_attr(NULL_WIN, ATTR_CTL_VSCROLL_WIDTH));
    const double H = gApplWin.GSSyMax;
    if (!G) {
        hRect->top = DevInt(H - S.y1);
        hRect->left = DevInt(S.x1);
        vRect->top = DevInt(H - (S.y2 - 1));
        vRect->bottom = std::max(vRect->top + 1, DevInt(H - (S.y1 - 1)));
        vRect->left = DevInt(S.x2 - 1);
        hRect->right = std::max(hRect->left + 1, DevInt(S.x2));
    } else {
        hRect->top = DevInt(H - std::max(S.y1, G->y1 + b));
        hRect->left = DevInt(std::max(S.x1, G->x1));
        hRect->right = std::max(hRect->left + 1, DevInt(std::min(S.x2, G->x2 - w)));
        vRect->top = DevInt(H - std::min(S.y2 - 1, G->y2));
        vRect->bottom = std::max(vRect->top + 1, DevInt(H - std::max(S.y1 - 1, G->y1 + b)));
        vRect->left = DevInt(std::min(G->x2 - w + 1, S.x2 - 1));
    }
    hRect->bottom = hRect->top + b;
    vRect->right = vRect->left + w - 1;
}

void GetScrollCtlRects(RCT* hRect, RCT* vRect)
{
    const int visible = gModes.OptnPreview && !gKataData.PreviewActive ? 1 : 0;
    CalcScrollCtlRects(hRect, vRect, gApplWin.SheetRect, nullptr, visible);
}

void PlaceScrollCtls()
{
    RCT h{};
    RCT v{};
    GetScrollCtlRects(&h, &v);
    if (xvt_vobj_is_valid(gSheetCtlH))
        xvt_vobj_move(gSheetCtlH, &h);
    if (xvt_vobj_is_valid(gSheetCtlV))
        xvt_vobj_move(gSheetCtlV, &v);
}

void CreateScrollCtls(WINDOW win, WINDOW* hCtl, WINDOW* vCtl, const CWRect& S, const CWRect* G, int visible)
{
    RCT h{};
    RCT v{};
    CalcScrollCtlRects(&h, &v, S, G, visible);
    const WINDOW hw = xvt_ctl_create(WC_HSCROLL, &h, "", win, 0, kScrollCtlH);
    if (hw == NULL_WIN)
        AssertFailed("Cant Create Scroll", kUnit, __LINE__);
    const WINDOW vw = xvt_ctl_create(WC_VSCROLL, &v, "", win, 0, kScrollCtlV);
    if (vw == NULL_WIN)
        AssertFailed("Cant Create Scroll", kUnit, __LINE__);
    if (hCtl)
        *hCtl = hw;
    if (vCtl)
        *vCtl = vw;
}

void CreateSheetScrollCtls()
{
    const int visible = gModes.OptnPreview && !gKataData.PreviewActive ? 1 : 0;
    CreateScrollCtls(gApplWin.GrafWin, &gSheetCtlH, &gSheetCtlV, gApplWin.SheetRect, &gApplWin.GrafRect, visible);
}

WINDOW SheetScrollCtlH()
{
    return gSheetCtlH;
}

WINDOW SheetScrollCtlV()
{
    return gSheetCtlV;
}
