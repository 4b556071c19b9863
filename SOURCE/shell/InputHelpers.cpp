// Message pumps, the window under an event, monitors, show states and
// control settings.
#include "SOURCE/shell/InputHelpers.h"

#include "SOURCE/views/DockLayout.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinMetrics.h"
#include "platform/kit/App.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace {

inline constexpr int kMonitorMargin = 100;
inline constexpr int kJustifyRight = 4;

WINDOW ScreenWin() { return WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)); }
WINDOW TaskWin() { return WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)); }

PNT ScreenPos(WINDOW win, const EVENT* ev)
{
    PNT p = ev->v.mouse.where;
    xvt_vobj_translate_points(win, ScreenWin(), &p, 1);
    return p;
}

bool Intersects(const RCT& a, const RCT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The shift that brings [lo, hi] back inside [min, max] with the margin;
// a start before min wins over an end past max.
int Shift(int lo, int hi, int min, int max)
{
    if (lo < min)
        return min - lo + kMonitorMargin;
    if (hi > max)
        return max - hi - kMonitorMargin;
    return 0;
}

} // namespace

void FlushInputMessages()
{
    kit::FlushInputEvents();
}

void PumpWinMessages(WINDOW win)
{
    if (win == NULL_WIN)
        xvt_app_process_pending_events();
    else
        kit::ProcessPendingEventsOf(win);
}

int IsEventPosInWin(WINDOW win, const EVENT* ev)
{
    const WINDOW under = kit::WindowAtScreenPoint(ScreenPos(win, ev));
    return under != NULL_WIN && kit::IsWindowWithin(under, win) ? 1 : 0;
}

CKyxChildWin* SubWinAtEventPos(WINDOW win, const EVENT* ev, PNT* where)
{
    WINDOW under = kit::WindowAtScreenPoint(ScreenPos(win, ev));
    if (under != NULL_WIN && kit::ControlIdOf(under) != 0)
        under = xvt_vobj_get_parent(under);
    CKyxChildWin* sub = under != NULL_WIN ? gSubWinMgr.FindWin(under) : nullptr;
    if (sub == nullptr)
        return nullptr;
    PNT p = ScreenPos(win, ev);
    xvt_vobj_translate_points(ScreenWin(), sub->mWin, &p, 1);
    RCT c{};
    xvt_vobj_get_client_rect(sub->mWin, &c);
    if (p.h < c.left || p.h >= c.right || p.v < c.top || p.v >= c.bottom)
        return nullptr;
    if (where != nullptr)
        *where = p;
    return sub;
}

void GetVirtualScreenRct(RCT* rct)
{
    *rct = kit::VirtualScreenRect();
}

void MoveWinInsideScreen(WINDOW win, int x, int y)
{
    RCT c{};
    xvt_vobj_get_client_rect(win, &c);
    const int w = c.right - c.left;
    const int h = c.bottom - c.top;
    int fw = 0, fh = 0, caption = 0;
    GetFrameMetrics(&caption, &fw, &fh, nullptr, nullptr, nullptr);
    const RCT v = kit::VirtualScreenRect();
    x = std::max(std::min(x, v.right - w - fw), v.left + fw);
    y = std::max(std::min(y, v.bottom - h - fh), v.top + fh + caption);
    PNT origin{y, x};
    const WINDOW parent = xvt_vobj_get_parent(win);
    xvt_vobj_translate_points(ScreenWin(), parent != NULL_WIN ? parent : ScreenWin(), &origin, 1);
    const RCT to{origin.v, origin.h, origin.v + h, origin.h + w};
    xvt_vobj_move(win, &to);
}

int KeepRectOnMonitor(RCT* rct)
{
    for (const RCT& m : kit::MonitorRects()) {
        if (!Intersects(*rct, m))
            continue;
        const int dx = Shift(rct->left, rct->right, m.left, m.right);
        const int dy = Shift(rct->top, rct->bottom, m.top, m.bottom);
        *rct = {rct->top + dy, rct->left + dx, rct->bottom + dy, rct->right + dx};
        return dx != 0 || dy != 0 ? 1 : 0;
    }
    return 0;
}

void PopUpTaskWin()
{
    const WINDOW task = TaskWin();
    RCT outer{};
    xvt_vobj_get_outer_rect(task, &outer);
    gSuppressArrange = 1;
    kit::SetWindowShowState(task, kit::ShowState::Minimised);
    kit::SetWindowShowState(task, kit::ShowState::Normal);
    WinClientRectFromOuter(task, &outer);
    xvt_vobj_move(task, &outer);
    xvt_vobj_raise(task);
    gSuppressArrange = 0;
}

int ShowWinNormal(WINDOW win)
{
    kit::SetWindowShowState(win, kit::ShowState::Normal);
    return 0;
}

int GetTaskWinShowState(WINDOW win)
{
    switch (kit::GetWindowShowState(win)) {
    case kit::ShowState::Maximised: return 1;
    case kit::ShowState::Minimised: return -1;
    default: return 0;
    }
}

void SetCtlTabStop(WINDOW ctl, int pos)
{
    kit::SetListTabStop(ctl, pos);
}

void SetCtlAlignRight(WINDOW ctl, int justification)
{
    kit::SetCtlRightAligned(ctl, justification == kJustifyRight);
}

int IsFontInstalled(const char*, const char*)
{
    return 1;
}
