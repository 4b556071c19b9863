// The portable drawing surface on a dialog control, drawn through the kit's
// drawing calls on the control's own image.
#include "SOURCE/charts/PortableGDI.h"

#include "platform/kit/Controls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

CPortableGDI::CPortableGDI(WINDOW dlg, int ctlId) : mHwnd(xvt_win_get_ctl(dlg, ctlId))
{
    if (mHwnd == NULL_WIN)
        return;
    RCT r{};
    xvt_vobj_get_client_rect(mHwnd, &r);
    mClient = {r.top + 7, r.left + 2, r.bottom - 2, r.right - 2};
}

void CPortableGDI::SetClip(const RCT* rct)
{
    xvt_dwin_set_clip(mHwnd, rct ? rct : &mClient);
}

void CPortableGDI::DrawRect(const RCT& rct, COLOR color, int fill)
{
    const CPEN pen{1, fill ? PAT_HOLLOW : PAT_SOLID, P_SOLID, color};
    const CBRUSH brush{fill ? PAT_SOLID : PAT_HOLLOW, color};
    xvt_dwin_set_cpen(mHwnd, &pen);
    xvt_dwin_set_cbrush(mHwnd, &brush);
    xvt_dwin_draw_rect(mHwnd, &rct);
}

void CPortableGDI::DrawLine(int x1, int y1, int x2, int y2, COLOR color, int width)
{
    const CPEN pen{short(width), PAT_SOLID, P_SOLID, color};
    xvt_dwin_set_cpen(mHwnd, &pen);
    const PNT pnts[2] = {{y1, x1}, {y2, x2}};
    xvt_dwin_draw_polyline(mHwnd, pnts, 2);
}
