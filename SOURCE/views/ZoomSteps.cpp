// The ways of building a view change: a step around the centre or the
// mouse cursor, a pan by half or a tenth of the use area, a given scale,
// and the fit of the whole network.
#include "SOURCE/views/Zoom.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NetzObjectRects.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/RecentViews.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/GrafWinView.h"

#include "platform/kit/App.h"
#include "platform/kit/Pointer.h"
#include "platform/kit/VobjPoints.h"

#include <cmath>

namespace {

constexpr const char* kUnit = "KYXZOOM";

// Commands need an open network; without one the trace file says so.
bool NetOpen(const char* what)
{
    if (IsNetworkOpen())
        return true;
    TraceMsg(1, "%s: no network is open\n", what);
    return false;
}

double UnitsPerWorld()
{
    return double(gSize.PixPerMm) * (gNetzMngr && gNetzMngr->mLengthInMetres ? 1000.0 : 1000000.0);
}

// Zoom by factor f (> 1 in, < 1 out) keeping the point at (dx, dy) from
// the use area's lower-left corner where it is on the screen.
int ZoomAround(double f, double dx, double dy)
{
    if (UndoPreviewZoom())
        return 0;
    gKataData.PreviewActive = 0;
    const CWRect& use = gApplWin.UseRect;
    // In: -d (1 - 1/Z); out (f = 1/Z): d (Z - 1), the same expression.
    CViewTransform c;
    c.Scalx = c.Scaly = f;
    c.AxisxOff = -dx * (1 - 1 / f) - use.x1;
    c.AxisyOff = -dy * (1 - 1 / f) - use.y1;
    return ReflowWorldView(c, 0);
}

int ZoomAtCentre(double f)
{
    const CWRect& use = gApplWin.UseRect;
    return ZoomAround(f, use.xWidth() / 2, use.yWidth() / 2);
}

// The mouse cursor in the graphic window, relative to the centre of the use
// area; false when the kit cannot tell where the cursor is.
bool CursorOffset(double* ox, double* oy)
{
    PNT p{};
    if (!kit::GetPointerScreenPos(&p))
        return false;
    const WINDOW screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    xvt_vobj_translate_points(screen, gApplWin.GrafWin, &p, 1);
    const CWRect& use = gApplWin.UseRect;
    *ox = DevInt(p.h) - (use.x1 + use.x2) / 2;
    *oy = DevInt(gApplWin.GSSyMax - p.v) - (use.y1 + use.y2) / 2;
    return true;
}

int ZoomAtCursor(double f, const char* what)
{
    if (!NetOpen(what))
        return -1;
    double ox = 0;
    double oy = 0;
    if (!CursorOffset(&ox, &oy))
        TraceMsg(1, "%s: the cursor position is not known; zooming around the centre\n", what);
    const CWRect& use = gApplWin.UseRect;
    return ZoomAround(f, use.xWidth() / 2 + ox, use.yWidth() / 2 + oy);
}

} // namespace

int ZoomInStep()
{
    if (!NetOpen("ZoomInStep"))
        return -1;
    TraceMsg(1, "ZoomInStep: by %g around the centre\n", kZoomStep);
    return ZoomAtCentre(kZoomStep);
}

int ZoomOutStep()
{
    if (!NetOpen("ZoomOutStep"))
        return -1;
    TraceMsg(1, "ZoomOutStep: by %g around the centre\n", kZoomStep);
    return ZoomAtCentre(1 / kZoomStep);
}

int ZoomInAtCursor()
{
    return ZoomAtCursor(kZoomStep, "ZoomInAtCursor");
}

int ZoomOutAtCursor()
{
    return ZoomAtCursor(1 / kZoomStep, "ZoomOutAtCursor");
}

int PanView(int kind, int preview)
{
    if (!preview) {
        gKataData.PreviewActive = 0;
        if (UndoPreviewZoom())
            return 0;
    } else {
        ResetUseRect();
    }
    const int W = DevInt(gApplWin.UseRect.xWidth());
    const int H = DevInt(gApplWin.UseRect.yWidth());
    int dx = 0;
    int dy = 0;
    switch (kind) {
    case 1: dy = -H / 2; break;
    case 2: dy = H / 2; break;
    case 3: dx = W / 2; break;
    case 4:
    case 5: dx = -W / 2; break;
    case 11: dy = -H / 10; break;
    case 12: dy = H / 10; break;
    case 13: dx = W / 10; break;
    case 14: dx = -W / 10; break;
    default: InternalError("PanView", kind, kUnit, __LINE__); break;
    }
    CViewTransform c;
    c.AxisxOff = -dx - gApplWin.UseRect.x1;
    c.AxisyOff = -dy - gApplWin.UseRect.y1;
    return ReflowWorldView(c, preview);
}

int PanViewCmd(int kind)
{
    if (!IsNetworkOpen()) {
        TraceMsg(1, "PanViewCmd(%d): no network is open\n", kind);
        return -1;
    }
    TraceMsg(1, "PanViewCmd(%d): preview %d\n", kind, gModes.OptnPreview);
    return PanView(kind, gModes.OptnPreview);
}

int ZoomToScale(double N)
{
    if (N == 0 || !NetOpen("ZoomToScale"))
        return 0;
    ZoomByKind(4);
    if (!(gWorldView.Scalx > 0) || !std::isfinite(N)) {
        TraceMsg(0, "ZoomToScale(%g): there is no view to scale\n", N);
        return -1;
    }
    const double z = (UnitsPerWorld() / gWorldView.Scalx) / N;
    // The current scale, up to the rounding of the device density.
    if (std::fabs(z - 1) < 1e-6)
        return 0;
    if (z == 0 || !std::isfinite(z)) {
        InternalError("zxfak = 0", 0, kUnit, __LINE__);
        return -1;
    }
    const CWRect& use = gApplWin.UseRect;
    CViewTransform c;
    c.Scalx = c.Scaly = z;
    c.AxisxOff = -(use.xWidth() / 2) * (1 - 1 / z) - use.x1;
    c.AxisyOff = -(use.yWidth() / 2) * (1 - 1 / z) - use.y1;
    return ReflowWorldView(c, 0);
}

int ZoomToUserScale()
{
    const double N = gOptnPrn.UserWrldScale;
    if (N == 0)
        return 0;
    const int rc = ZoomToScale(N);
    gOptnPrn.UserWrldScale = N;
    return rc;
}

int ZoomToBorder(int applyDirectly)
{
    if (!applyDirectly && UndoPreviewZoom())
        return 0;
    if (!IsNetworkOpen()) {
        TraceMsg(1, "ZoomToBorder(%d): no network is open\n", applyDirectly);
        return -1;
    }
    TraceMsg(1, "ZoomToBorder(%d): fitting the network's border\n", applyDirectly);
    gNetzMngr->GetExtrem();
    CWRect border = gNetzMngr->Data()->Border;
    TraceMsg(1, "gApplWin.UseRect.xWidth() = %f\n", gApplWin.UseRect.xWidth());
    TraceMsg(1, "gNetzMngr->Data()->Border.xWidth() = %f\n", border.xWidth());
    TraceMsg(1, "gApplWin.UseRect.yWidth() = %f\n", gApplWin.UseRect.yWidth());
    TraceMsg(1, "gNetzMngr->Data()->Border.yWidth() = %f\n", border.yWidth());
    if (border.xWidth() == 0 && border.yWidth() == 0) {
        const double b = gWorldView.Scalx * (gNetzMngr->mLengthInMetres ? 1.0 : 0.001);
        border.Set(100 * b, 100 * b, 1224 * b, 868 * b, GSS);
    }
    CalcViewTransform();
    // A window without area (minimised, or not laid out yet) keeps the view.
    if (!(gApplWin.UseRect.xWidth() > 0) || !(gApplWin.UseRect.yWidth() > 0)) {
        TraceMsg(1, "ZoomToBorder(%d): the graphic window has no area; the view is kept\n", applyDirectly);
        return -1;
    }
    CViewTransform c;
    if (c.FitRect(border, gApplWin.UseRect) != 0)
        return -1;
    gKataData.PreviewActive = 0;
    if (applyDirectly) {
        gNetzMngr->SetNewPositions(c);
        return 0;
    }
    {
        // The first fit is only a step when a second one follows: the
        // recent views get the view the user is left with, once.
        const CRecentViewsHold hold;
        if (ReflowWorldView(c, 0) != 0)
            return -1;
    }
    // Free objects drawn beyond their positions (texts, pictures) may
    // reach over the use area: fit once more around them.
    CWRect drawn = gApplWin.UseRect;
    ExtendByObjectRects(*gNetzMngr, c, drawn);
    if (!gApplWin.UseRect.Contains(drawn)) {
        CViewTransform again;
        if (again.FitRect(drawn, gApplWin.UseRect) == 0)
            return ReflowWorldView(again, 0);
    }
    AddRecentView(gApplWin.UseRect, nullptr);
    return 0;
}
