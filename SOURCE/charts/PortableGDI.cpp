// The portable drawing surface on a kit window or a dialog control, drawn
// through the kit's drawing calls on the window's or the control's image;
// lines in user line types go through the line-type drawing of the plan.
#include "SOURCE/charts/PortableGDI.h"

#include "SOURCE/base/UserMessages.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/LineTypes.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawBlend.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeDraw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>

namespace {

// The font of a control's repaint: "Arial", 14 pixels high, all other
// fields zero.
constexpr int32_t kControlFontHeight = 14;
constexpr char kControlFontFace[] = "Arial";

COLORREF ColorRefOfKit(COLOR color)
{
    return XVT_COLOR_RED(color) | (XVT_COLOR_GREEN(color) << 8) | (XVT_COLOR_BLUE(color) << 16);
}

} // namespace

CPortableGDI::CPortableGDI(WINDOW dlg, int ctlId) : mHwnd(xvt_win_get_ctl(dlg, ctlId))
{
    if (mHwnd == NULL_WIN)
        return;
    RCT r{};
    xvt_vobj_get_client_rect(mHwnd, &r);
    mClient = {r.top + 7, r.left + 2, r.bottom - 2, r.right - 2};
}

CPortableGDI::CPortableGDI(WINDOW win) : mWin(win)
{
    if (mWin != NULL_WIN)
        xvt_vobj_get_client_rect(mWin, &mClient);
}

void CPortableGDI::Paint(int inPlan)
{
    if (Target() == NULL_WIN)
        return;
    mInPlan = inPlan;
    if (mWin == NULL_WIN) {
        PaintNative();
        return;
    }
    SetClip(nullptr);
    Draw();
    xvt_dwin_set_clip(Target(), nullptr);
}

void CPortableGDI::PaintNative()
{
    const HDC dc = NativeDcOf(mHwnd);
    LOGFONTA lf;
    lf.lfHeight = kControlFontHeight;
    std::memcpy(lf.lfFaceName, kControlFontFace, sizeof kControlFontFace);
    const HFONT font = CreateFontIndirectA(&lf);
    (void)SetTextAlign(dc, TA_BOTTOM);
    const HFONT previous = SelectObject(dc, font);
    DrawRect(mClient, COLOR_WHITE, 1);
    SetClip(nullptr);
    Draw();
    xvt_dwin_set_clip(mHwnd, nullptr);
    (void)SelectObject(dc, previous);
    if (!DeleteObject(font))
        (void)MessageDlogLastError("DeleteObject(hfont)");
}

void CPortableGDI::SetClip(const RCT* rct)
{
    xvt_dwin_set_clip(Target(), rct ? rct : &mClient);
}

void CPortableGDI::DrawRect(const RCT& rct, COLOR color, int fill)
{
    const CPEN pen{1, fill ? PAT_HOLLOW : PAT_SOLID, P_SOLID, color};
    const CBRUSH brush{fill ? PAT_SOLID : PAT_HOLLOW, color};
    xvt_dwin_set_cpen(Target(), &pen);
    xvt_dwin_set_cbrush(Target(), &brush);
    xvt_dwin_draw_rect(Target(), &rct);
}

void CPortableGDI::DrawLine(int x1, int y1, int x2, int y2, COLOR color, int width, int lineType)
{
    if (lineType > 0) {
        if (mWin == NULL_WIN)
            DrawLineTypeNative(x1, y1, x2, y2, color, width, lineType);
        else
            DrawLineTypeKit(x1, y1, x2, y2, color, width, lineType);
        return;
    }
    const CPEN pen{short(width), PAT_SOLID, P_SOLID, color};
    xvt_dwin_set_cpen(Target(), &pen);
    const PNT pnts[2] = {{y1, x1}, {y2, x2}};
    xvt_dwin_draw_polyline(Target(), pnts, 2);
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
// points with y upward from the window's turning height.
void CPortableGDI::DrawLineTypeKit(int x1, int y1, int x2, int y2, COLOR color, int width, int lineType)
{
    const CPEN pen{short(width), PAT_SOLID, P_SOLID, color};
    xvt_dwin_set_cpen(mWin, &pen);
    RCT client{};
    xvt_vobj_get_client_rect(mWin, &client);
    const int turn = gApplWin.GSSyMax != 0 ? gApplWin.GSSyMax : client.bottom;
    const PNT gss[2] = {{turn - y1, x1}, {turn - y2, x2}};
    (void)DrawPolylineWithLineType(mWin, gss, 2, lineType, width);
}

void CPortableGDI::DrawPolygon(const PNT* pnts, int count, COLOR color, int fill, int gradient, int alpha)
{
    const CPEN pen{1, PAT_SOLID, P_SOLID, color};
    xvt_dwin_set_cpen(Target(), &pen);
    if (!fill) {
        xvt_dwin_draw_polyline(Target(), pnts, count);
        return;
    }
    if (gradient && !mPlainFills && count > 3) {
        DrawGradientArea(pnts, count, color, alpha);
        return;
    }
    const CBRUSH brush{PAT_SOLID, color};
    xvt_dwin_set_cbrush(Target(), &brush);
    xvt_dwin_draw_polygon(Target(), pnts, count);
}

void CPortableGDI::DrawGradientArea(const PNT* pnts, int count, COLOR color, int alpha)
{
    // The blend stays on the top colour for the upper fifth and turns
    // lighter mostly below the upper third.
    static constexpr kit::GradientStop kBlend[] = {{0, 0}, {0.2, 0.7}, {0.3, 0.8}, {1, 1}};
    const int top = alpha ? alpha : 220;
    const auto lighter = [](unsigned c) { return std::min(c + 128u, 255u); };
    const COLOR bottom =
        XVT_MAKE_COLOR(lighter(XVT_COLOR_RED(color)), lighter(XVT_COLOR_GREEN(color)), lighter(XVT_COLOR_BLUE(color)));
    kit::FillPolygonGradient(Target(), pnts, count, color, top, bottom, (top - 50 + 256) % 256, kBlend);
    xvt_dwin_draw_polyline(Target(), pnts, count - 2);
}

void CPortableGDI::SetTextFont(int size, COLOR color)
{
    xvt_dwin_set_font_size(Target(), size);
    xvt_dwin_set_fore_color(Target(), color);
}

void CPortableGDI::GetTextExtent(const char* text, int* width, int* height)
{
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(Target(), &leading, &ascent, &descent);
    *width = xvt_dwin_get_text_width(Target(), text, -1);
    *height = leading + ascent + descent;
}

int CPortableGDI::GetTextAscent()
{
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(Target(), &leading, &ascent, &descent);
    return ascent;
}

void CPortableGDI::DrawText(int x, int y, int align, const char* text)
{
    const int width = xvt_dwin_get_text_width(Target(), text, -1);
    int left = x;
    if (align == 2) {
        left = x - width / 2;
    } else if (align == 4) {
        left = x - width;
    } else if (align == 3) {
        const char* dot = std::strchr(text, '.');
        left = x - (dot ? xvt_dwin_get_text_width(Target(), text, int(dot - text)) : width);
    }
    xvt_dwin_draw_text(Target(), left, y, text, -1);
}
