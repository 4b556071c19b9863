// The portable drawing surface on a kit window or a dialog control, drawn
// through the kit's drawing calls on the window's or the control's image.
#include "SOURCE/charts/PortableGDI.h"

#include "platform/kit/Controls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawBlend.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>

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
    SetClip(nullptr);
    Draw();
    xvt_dwin_set_clip(Target(), nullptr);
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

void CPortableGDI::DrawLine(int x1, int y1, int x2, int y2, COLOR color, int width)
{
    const CPEN pen{short(width), PAT_SOLID, P_SOLID, color};
    xvt_dwin_set_cpen(Target(), &pen);
    const PNT pnts[2] = {{y1, x1}, {y2, x2}};
    xvt_dwin_draw_polyline(Target(), pnts, 2);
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
