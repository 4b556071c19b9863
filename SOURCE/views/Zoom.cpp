// Applying a view change (ReflowWorldView) and fitting a rectangle into the
// use area or the window: the core of every zoom, pan and fit.
#include "SOURCE/views/Zoom.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/InputAnchor.h"
#include "SOURCE/edit/LastMousePt.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/MoveAnchor.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/KonfigDynList.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/RecentViews.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/MapWin.h"
#include "SOURCE/views/ScrollBars.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/ViewTransform.h"
#include "SOURCE/views/WinTypes.h"
#include "SOURCE/views/ZoomState.h"

#include "platform/kit/Window.h"

#include <algorithm>
#include <climits>
#include <cmath>

CViewTransform gLastFitChange;

namespace {

double gAxisRatio = 1.0;
int gNetPainted = 0;

constexpr const char* kUnit = "KYXZOOM";

// Device units per millimetre times the millimetres of one world unit.
double UnitsPerWorld()
{
    const bool metres = gNetzMngr && gNetzMngr->mLengthInMetres;
    return double(gSize.PixPerMm) * (metres ? 1000.0 : 1000000.0);
}

bool ScaleUsable(double s) { return std::isfinite(s) && s > 0; }

// Step 1 and 3: equal factors, the x factor kept at the opened network's
// axis ratio once the network has been painted.
void NormaliseScales(CViewTransform& c, int preview)
{
    if (!IsOnlineMapShown() && (gOptnGraf.XtoY || preview)) {
        c.Scalx = c.Scaly = std::min(c.Scalx, c.Scaly);
        if (ZoomNetPainted())
            c.Scalx = float(gWorldView.Scaly * c.Scaly * ZoomAxisRatio() / gWorldView.Scalx);
    }
    // No zoom beyond the 1:1 scale. A factor the limit cuts keeps the
    // change's fixed point where it is, so that a zoom at 1:1 changes
    // nothing instead of shifting the view.
    const double limit = UnitsPerWorld();
    const auto cut = [limit](double& f, double& off, double world, double corner) {
        const double g = std::min(f * world, limit) / world;
        if (g < f && f != 1) {
            const double fixed = (off * f + corner) / (1 - f);
            off = (fixed - corner) / g - fixed;
        }
        f = g;
    };
    cut(c.Scalx, c.AxisxOff, gWorldView.Scalx, gApplWin.UseRect.Left());
    cut(c.Scaly, c.AxisyOff, gWorldView.Scaly, gApplWin.UseRect.Bottom());
    if (gOptnGraf.XtoY || preview)
        c.Scalx = c.Scaly = std::min(c.Scalx, c.Scaly);
}

// Step 5 and 6: the points the modes and the move remember follow the view.
void RemapRememberedPoints(const CViewTransform& c)
{
    const auto map = [](double v, double off, double scale, double corner) {
        return DevInt(float((v + off) * scale + corner));
    };
    const double ux = gApplWin.UseRect.Left();
    const double uy = gApplWin.UseRect.Bottom();
    gLastMousePt.x = map(gLastMousePt.x, c.AxisxOff, c.Scalx, ux);
    gLastMousePt.y = map(gLastMousePt.y, c.AxisyOff, c.Scaly, uy);
    if (gLastInputPnt.Set)
        SetLastInputPnt(map(gLastInputPnt.X, c.AxisxOff, c.Scalx, ux), map(gLastInputPnt.Y, c.AxisyOff, c.Scaly, uy));
    gMoveAnchor.Rescale(CZoomRecord{c.Scalx, c.Scaly, c.AxisxOff, c.AxisyOff, ux, uy});
}

// Step 7: the online map follows the window's layout rectangle.
void FollowOnlineMap(const CViewTransform& c)
{
    RCT client{};
    if (!xvt_vobj_is_valid(gApplWin.GrafWin))
        return;
    xvt_vobj_get_client_rect(gApplWin.GrafWin, &client);
    CWRect r(XVT);
    r.Set(client.left, client.bottom, client.right, client.top, XVT);
    r.Offset(-double(r.left / 2), 0);
    r.Convert(GSS, gApplWin.GSSyMax);
    r.Offset(0, -double(r.bottom / 2));
    TraceMsg(1, "#### ZoomOnlineMap with Scale %f/%f, Offset %f/%f\n", c.Scalx, c.Scaly, c.AxisxOff, c.AxisyOff);
    const int32_t xToY = gOptnGraf.XtoY;
    gOptnGraf.XtoY = 0;
    const RCT view{int32_t(r.top), int32_t(r.left), int32_t(r.bottom), int32_t(r.right)};
    RCT mapRect{};
    (void)OnlineMapZoom(&view, &mapRect);
    gOptnGraf.XtoY = xToY;
}

// Step 10: everything that shows the view follows it.
void ShowNewView()
{
    PlaceScrollCtls();
    UpdateGrafScrollBars(0);
    if (gModes.OptnPreview)
        UpdateGrafScrollBars(1);
    InvalidateGrafWin();
    FollowViewInMapWin();
    gStatusBarTextId = 0;
}

} // namespace

void TakeOverAxisRatio()
{
    gAxisRatio = ScaleUsable(gWorldView.Scalx) && ScaleUsable(gWorldView.Scaly) ? gWorldView.Scalx / gWorldView.Scaly : 1.0;
    gNetPainted = 0;
}

void NoteNetPainted()
{
    gNetPainted = 1;
}

double ZoomAxisRatio()
{
    return gAxisRatio;
}

int ZoomNetPainted()
{
    return gNetPainted;
}

int ScaleDenominatorOf(double worldScale)
{
    if (!ScaleUsable(worldScale))
        return 0;
    const double d = UnitsPerWorld() / worldScale;
    if (!std::isfinite(d) || d >= double(INT_MAX))
        return INT_MAX;
    return d <= 0 ? 0 : int(d);
}

double CurrentScaleValue()
{
    return ScaleUsable(gWorldView.Scalx) ? UnitsPerWorld() / gWorldView.Scalx : 0;
}

int ReflowWorldView(CViewTransform& change, int preview)
{
    change.Cos = change.Sin = 0;
    NormaliseScales(change, preview);
    CViewTransform composed = preview ? gPreviewView : gWorldView;
    composed.Chain(change);
    if (!ScaleUsable(composed.Scalx) || !ScaleUsable(composed.Scaly) || !std::isfinite(composed.AxisxOff) ||
        !std::isfinite(composed.AxisyOff)) {
        TraceMsg(0, "ReflowWorldView: the change (%g, %g) leaves no view; the view is kept\n", change.Scalx,
                 change.Scaly);
        return -1;
    }
    if (preview)
        gPreviewView = composed;
    else if (gKonfigDynList)
        gKonfigDynList->SelectForScale(ScaleDenominatorOf(composed.Scalx));
    RemapRememberedPoints(change);
    if (gNetzMngr)
        gNetzMngr->SetNewPositions(change);
    if (gWebOptions.useWebMaps)
        FollowOnlineMap(change);
    if (gNetzMngr)
        gNetzMngr->SetVisibles();
    if (preview && gModes.OutDev == 1) {
        CalcViewTransform();
        if (ScaleUsable(gWorldView.Scalx))
            gOptnPrn.UserWrldScale = UnitsPerWorld() / gWorldView.Scalx;
    }
    ShowNewView();
    if (!preview)
        AddRecentView(gApplWin.UseRect, nullptr);
    return 0;
}

void ResetUseRect()
{
    gApplWin.UseRect = gApplWin.GrafRect;
}

void GetSheetPlotRect(CWRect* out)
{
    if (!out)
        return;
    *out = gApplWin.SheetRect;
    out->Set(out->x1, out->y1, gApplWin.LegendLeft, out->y2, out->GetType());
}

int ZoomToWorldRect(const CWRect& R, int flags)
{
    // An empty rectangle changes nothing, not even the use area.
    if (R.xWidth() == 0 || R.yWidth() == 0)
        return -1;
    const CWRect keptUse = gApplWin.UseRect;
    if (flags & ZOOM_PREVIEW)
        ResetUseRect();
    CViewTransform c;
    c.AxisxOff = -R.x1;
    c.AxisyOff = -R.y1;
    if (flags & ZOOM_FIT_WINDOW) {
        c.Scalx = gApplWin.WinRect.xWidth() / R.xWidth();
        c.Scaly = gApplWin.WinRect.yWidth() / R.yWidth();
        CWRect& use = gApplWin.UseRect;
        use.Set(gApplWin.WinRect.x1, gApplWin.WinRect.y1, use.x2, use.y2, use.GetType());
        gLastFitChange = c;
    } else {
        c.Scalx = gApplWin.UseRect.xWidth() / R.xWidth();
        c.Scaly = gApplWin.UseRect.yWidth() / R.yWidth();
    }
    if (flags & ZOOM_PREVIEW) {
        c.Scalx = c.Scaly = std::min(c.Scalx, c.Scaly);
        if (gSize.LegendWidth > 0)
            c.Scalx = c.Scaly = std::min(c.Scalx, gApplWin.GrafRect.x2 / gSize.LegendWidth);
    }
    if (flags & ZOOM_APPLY_DIRECT) {
        if (gNetzMngr)
            gNetzMngr->SetNewPositions(c);
    } else {
        ReflowWorldView(c, (flags & ZOOM_PREVIEW) ? 1 : 0);
    }
    if (flags & ZOOM_FIT_WINDOW)
        gApplWin.UseRect = keptUse;
    return 0;
}

int ZoomToWorldCoords(float x1, float y1, float x2, float y2, int preview)
{
    CWRect r(GSS);
    r.Set(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), GSS);
    return ZoomToWorldRect(r, preview ? ZOOM_PREVIEW : 0);
}

void ZoomByKind(int kind)
{
    CWRect r = gApplWin.UseRect;
    switch (kind) {
    case 1:
        CalcViewTransform();
        (void)ZoomToWorldRect(r, 0);
        break;
    case 2:
        if (!gModes.OptnPreview)
            AssertFailed("gModes.OptnPreview", kUnit, __LINE__);
        GetSheetPlotRect(&r);
        CalcViewTransform();
        (void)ZoomToWorldRect(r, ZOOM_APPLY_DIRECT | ZOOM_FIT_WINDOW);
        break;
    case 3:
    case 4:
        CalcViewTransform();
        (void)ZoomToWorldRect(r, ZOOM_APPLY_DIRECT);
        break;
    case 5: {
        CWRect& use = gApplWin.UseRect;
        use.Set(0, 0, use.x2, use.y2, use.GetType());
        CViewTransform undo = gLastFitChange;
        undo.Invert();
        if (gNetzMngr)
            gNetzMngr->SetNewPositions(undo);
        break;
    }
    default:
        InternalError("ZoomByKind", kind, kUnit, __LINE__);
        break;
    }
    CalcViewTransform();
}
