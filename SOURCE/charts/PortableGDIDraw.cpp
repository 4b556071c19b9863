// The drawing surface's lines, rectangles and polygons: on a control with
// the control's context, on a kit window through the output-device
// manager (the export device while an export runs), gradient areas with a
// blended fill.
#include "SOURCE/charts/PortableGDI.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/draw/LineTypes.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/edit/Modes.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawBlend.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeDraw.h"

#include <algorithm>
#include <new>
#include <memory>
#include <vector>

namespace {

// The top alpha of a gradient area given alpha 0, and how much more
// transparent its bottom is.
constexpr int kDefaultAlpha = 220;
constexpr int kBottomAlphaDrop = 50;

COLORREF ColorRefOfKit(COLOR color)
{
    return XVT_COLOR_RED(color) | (XVT_COLOR_GREEN(color) << 8) | (XVT_COLOR_BLUE(color) << 16);
}

} // namespace

GdiGradient GradientOf(COLOR color, int alpha)
{
    const int top = alpha ? alpha : kDefaultAlpha;
    const auto lighter = [](unsigned c) { return std::min(c + 128u, 255u); };
    const COLOR bottom =
        XVT_MAKE_COLOR(lighter(XVT_COLOR_RED(color)), lighter(XVT_COLOR_GREEN(color)), lighter(XVT_COLOR_BLUE(color)));
    // An alpha below 50 would wrap round to nearly opaque: the bottom stays
    // fully transparent instead.
    return GdiGradient{top, bottom, std::max(top - kBottomAlphaDrop, 0)};
}

void CPortableGDI::MoveTo(int x, int y)
{
    mCurX = x;
    mCurY = y;
}

void CPortableGDI::LineTo(int x, int y, COLOR color, int width, int lineType)
{
    const int x1 = DevInt(mCurX), y1 = DevInt(mCurY), x2 = DevInt(x), y2 = DevInt(y);
    if (!mNative && gExport) {
        const PNT pnts[2] = {{y1, x1}, {y2, x2}};
        gDevManager.DrawPolyline(mWin, pnts, 2);
        return;
    }
    if (lineType > 0) {
        if (mNative)
            DrawLineTypeNative(x1, y1, x2, y2, color, width, lineType);
        else
            DrawLineTypeKit(x1, y1, x2, y2, color, width, lineType);
        return;
    }
    const CPEN pen{short(width), PAT_SOLID, P_SOLID, color};
    xvt_dwin_set_cpen(Target(), &pen);
    const PNT pnts[2] = {{y1, x1}, {y2, x2}};
    if (mNative)
        xvt_dwin_draw_polyline(mHwnd, pnts, 2);
    else
        gDevManager.DrawPolyline(mWin, pnts, 2);
}

void CPortableGDI::DrawLine(int x1, int y1, int x2, int y2, COLOR color, int width, int lineType)
{
    MoveTo(x1, y1);
    LineTo(x2, y2, color, width, lineType);
}

// On a control: the context's line-type drawing with a solid pen of the
// width and colour.
void CPortableGDI::DrawLineTypeNative(int x1, int y1, int x2, int y2, COLOR color, int width, int lineType)
{
    const HDC dc = NativeDcOf(mHwnd);
    const HPEN pen = CreatePen(PS_SOLID, width, ColorRefOfKit(color));
    const HPEN previous = SelectObject(dc, pen);
    (void)DrawLineTypeSampleDC(dc, x1, y1, x2, y2, lineType - 1);
    (void)SelectObject(dc, previous);
    (void)DeleteObject(pen);
}

// On a kit window: the plan's polyline in a line type, which takes device
// points with y upward from the turning height.
void CPortableGDI::DrawLineTypeKit(int x1, int y1, int x2, int y2, COLOR color, int width, int lineType)
{
    const CPEN pen{short(width), PAT_SOLID, P_SOLID, color};
    xvt_dwin_set_cpen(mWin, &pen);
    const int turn = TurnHeight();
    const PNT gss[2] = {{turn - y1, x1}, {turn - y2, x2}};
    (void)DrawPolylineWithLineType(mWin, gss, 2, lineType, width);
}

void CPortableGDI::DrawRect(const RCT& rct, COLOR color, int fill)
{
    if (!mNative && gExport) {
        gDevManager.DrawRect(mWin, &rct);
        return;
    }
    const CPEN pen{1, fill ? PAT_HOLLOW : PAT_SOLID, P_SOLID, color};
    const CBRUSH brush{fill ? PAT_SOLID : PAT_HOLLOW, color};
    xvt_dwin_set_cpen(Target(), &pen);
    xvt_dwin_set_cbrush(Target(), &brush);
    if (mNative)
        xvt_dwin_draw_rect(mHwnd, &rct);
    else
        gDevManager.DrawRect(mWin, &rct);
}

bool CPortableGDI::GradientAllowed() const
{
    return !gExport && mScreen && !mPagePreview && !mPlainFills && !(OnGrafWin() && gModes.OptnPreview);
}

void CPortableGDI::DrawPolygon(const int32_t* points, int count, COLOR color, int fill, int gradient, int alpha)
{
    if (count <= 0)
        return;
    const std::unique_ptr<PNT[]> pnts(new (std::nothrow) PNT[size_t(count)]);
    if (!pnts) {
        InternalError(mNative ? "winPoints" : "xvtpnts", count, "KYXDGGDI", __LINE__);
        return;
    }
    const int turn = mNative ? 0 : TurnHeight();
    for (int i = 0; i < count; ++i) {
        const int32_t x = points[2 * i];
        const int32_t y = points[2 * i + 1];
        pnts[size_t(i)] = PNT{DevInt(mNative ? double(y) : double(turn) - y), DevInt(x)};
    }
    if (fill && gradient && count > 2 && GradientAllowed()) {
        DrawGradientArea(pnts.get(), count, color, alpha);
        return;
    }
    if (!mNative && gExport) {
        // An open polygon (a step line) stays open in the export too.
        if (fill)
            gDevManager.DrawPolygon(mWin, pnts.get(), count);
        else
            gDevManager.DrawPolyline(mWin, pnts.get(), count);
        return;
    }
    const CPEN pen{1, PAT_SOLID, P_SOLID, color};
    const CBRUSH brush{fill ? PAT_SOLID : PAT_HOLLOW, color};
    xvt_dwin_set_cpen(Target(), &pen);
    xvt_dwin_set_cbrush(Target(), &brush);
    if (mNative)
        fill ? xvt_dwin_draw_polygon(mHwnd, pnts.get(), count) : xvt_dwin_draw_polyline(mHwnd, pnts.get(), count);
    else if (fill)
        gDevManager.DrawPolygon(mWin, pnts.get(), count);
    else
        gDevManager.DrawPolyline(mWin, pnts.get(), count);
}

// A linear gradient from the polygon's top to its bottom, then the opaque
// outline through all points but the two that close the area.
void CPortableGDI::DrawGradientArea(const PNT* pnts, int count, COLOR color, int alpha)
{
    static constexpr kit::GradientStop kBlend[] = {{0, 0}, {0.2, 0.7}, {0.3, 0.8}, {1, 1}};
    const GdiGradient g = GradientOf(color, alpha);
    std::vector<PNT> moved(pnts, pnts + count);
    for (PNT& p : moved)
        p.h += 1;
    kit::FillPolygonGradient(Target(), moved.data(), count, color, g.topAlpha, g.bottom, g.bottomAlpha, kBlend);
    const CPEN pen{1, PAT_SOLID, P_SOLID, color};
    xvt_dwin_set_cpen(Target(), &pen);
    xvt_dwin_draw_polyline(Target(), moved.data(), count - 2);
}
