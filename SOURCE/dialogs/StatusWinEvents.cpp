// The status window's dialog events: creation and placement, the update of
// its texts and bar, Cancel, the expand button and closing.
#include "SOURCE/dialogs/StatusWindow.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/GdipDraw.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>

namespace {

CStatusWindow* WindowOf(WINDOW win)
{
    return reinterpret_cast<CStatusWindow*>(intptr_t(xvt_vobj_get_data(win)));
}

void SetCtlText(WINDOW dlg, int id, const char* text)
{
    const WINDOW ctl = xvt_win_get_ctl(dlg, id);
    if (ctl != NULL_WIN)
        xvt_vobj_set_title(ctl, text);
}

void TraceEvent(const char* what, WINDOW dlg, WINDOW win)
{
    TraceMsg(1, "CStatusWindow::EventHandler %s: mDlgWin = %p; win  = %p;\n", what, reinterpret_cast<void*>(dlg),
             reinterpret_cast<void*>(win));
}

// The bottom of a control in the dialog's client coordinates.
int CtlBottom(WINDOW dlg, int id)
{
    RCT r{};
    const WINDOW ctl = xvt_win_get_ctl(dlg, id);
    if (ctl != NULL_WIN)
        xvt_vobj_get_outer_rect(ctl, &r);
    return r.bottom;
}

// The dialog's client rectangle in its parent's coordinates, which
// xvt_vobj_move takes: the outer rectangle less the side frames, the
// bottom frame and the caption above.
RCT ClientInParent(WINDOW win)
{
    RCT outer;
    RCT client;
    xvt_vobj_get_outer_rect(win, &outer);
    xvt_vobj_get_client_rect(win, &client);
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    const int side = ((outer.right - outer.left) - w) / 2;
    RCT r;
    r.left = short(outer.left + side);
    r.right = short(r.left + w);
    r.bottom = short(outer.bottom - xvt_vobj_get_attr(NULL_WIN, ATTR_FRAME_HEIGHT));
    r.top = short(r.bottom - h);
    return r;
}

// Where the persistent window was when it last closed; empty: not yet.
RCT sgPersistentRect{};

bool OnScreen(const RCT& r)
{
    const WINDOW screen = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    RCT s{};
    if (screen != NULL_WIN)
        xvt_vobj_get_client_rect(screen, &s);
    RCT both;
    return r.right > r.left && xvt_rect_intersect(&both, &r, &s);
}

void MoveCtl(WINDOW dlg, int id, int dx, int dy, int dh)
{
    const WINDOW ctl = xvt_win_get_ctl(dlg, id);
    if (ctl == NULL_WIN)
        return;
    RCT r;
    xvt_vobj_get_outer_rect(ctl, &r);
    r.left = short(r.left + dx);
    r.right = short(r.right + dx);
    r.top = short(r.top + dy);
    r.bottom = short(r.bottom + dy + dh);
    xvt_vobj_move(ctl, &r);
}

// The icons left of the check boxes 20 .. 22 of the persistent layout, in
// the square from 12 to 2 units left of the box and 3 to 13 units below
// its top: 1800 when the box's text begins with "0", else 1801 .. 1803.
void ShowWatchIcons(WINDOW dlg)
{
    for (int id = STATUS_CTL_WATCH_FIRST; id <= STATUS_CTL_WATCH_LAST; ++id) {
        const WINDOW box = xvt_win_get_ctl(dlg, id);
        const WINDOW icon = xvt_win_get_ctl(dlg, id - STATUS_CTL_WATCH_FIRST + STATUS_CTL_WATCH_ICON_FIRST);
        if (box == NULL_WIN || icon == NULL_WIN)
            continue;
        RCT r;
        xvt_vobj_get_outer_rect(box, &r);
        const RCT square{r.top + 3, r.left - 12, r.top + 13, r.left - 2};
        RCT now;
        xvt_vobj_get_outer_rect(icon, &now);
        if (!(now == square))
            xvt_vobj_move(icon, &square);
        char text[256] = {};
        xvt_vobj_get_title(box, text, sizeof text);
        const int no = text[0] == '0' ? STATUS_WATCH_ICON_OFF : STATUS_WATCH_ICON_OFF + 1 + id - STATUS_CTL_WATCH_FIRST;
        ShowStatusIcon(dlg, id - STATUS_CTL_WATCH_FIRST + STATUS_CTL_WATCH_ICON_FIRST, no);
    }
}

} // namespace

int RouteStatusListClick(WINDOW win, EVENT* ev)
{
    if (!gStatusWindow || gStatusWindow->mLayout != 2 || gStatusWindow->mDlgWin != win || !ev ||
        ev->type != E_CONTROL || ev->v.ctl.id != STATUS_CTL_MESSAGES)
        return 0;
    const auto click = CurrentStatusWindowHooks().MessageListClick;
    if (!click || IsApplBusy())
        return 0;
    click(win, ev);
    return 1;
}

// The persistent layout keeps at least its first height and half its
// first width; the message list grows with it and the check boxes follow
// its lower edge.
long CStatusWindow::ResizePersistent(WINDOW win)
{
    RCT now;
    xvt_vobj_get_client_rect(win, &now);
    const int w = now.right - now.left;
    const int h = now.bottom - now.top;
    const int w0 = mInitRect.right - mInitRect.left;
    const int h0 = mInitRect.bottom - mInitRect.top;
    if (w0 <= 0 || h0 <= 0)
        return 1; // still being made
    if (h < h0 || w < w0 / 2) {
        RCT r = ClientInParent(win);
        r.right = short(r.left + std::max(w, w0 / 2));
        r.bottom = short(r.top + std::max(h, h0));
        xvt_vobj_move(win, &r);
        return 0;
    }
    const int dy = h - (mCurRect.bottom - mCurRect.top);
    MoveCtl(win, STATUS_CTL_MESSAGES, 0, 0, dy);
    for (int id : {20, 21, 22})
        MoveCtl(win, id, 0, dy, 0);
    MoveCtl(win, STATUS_CTL_CANCEL, 0, dy, 0);
    ShowWatchIcons(win);
    mCurRect = now;
    const WINDOW list = xvt_win_get_ctl(win, STATUS_CTL_MESSAGES);
    if (list != NULL_WIN)
        xvt_dwin_invalidate_rect(list, nullptr);
    return 1;
}

void CStatusWindow::Update(WINDOW win, bool full)
{
    if (mDlgWin != win) {
        AssertFailed("mDlgWin == win", __FILE__, __LINE__);
        return;
    }
    char buf[512];
    FormatDurationMs(double(kit::ClockNow() - mWinStart), buf);
    SetCtlText(win, STATUS_CTL_ELAPSED, buf);
    if (mRemaining > 0.5) {
        char duration[64];
        std::snprintf(buf, sizeof buf, GetStr2(2908), FormatDurationMs(mRemaining, duration));
        SetCtlText(win, STATUS_CTL_REMAINING, buf);
    } else {
        SetCtlText(win, STATUS_CTL_REMAINING, "");
    }
    SetCtlText(win, STATUS_CTL_LINE, mStatusLine.c_str());
    if (mPercent >= 0)
        std::snprintf(buf, sizeof buf, "%d %%", mPercent);
    else
        buf[0] = '\0';
    SetCtlText(win, STATUS_CTL_PERCENT, buf);
    if (!mNoAnimation)
        DrawProgress(full ? 1 : 0);
    if (mLayout == 2)
        ShowWatchIcons(win);
    if (mLayout == 1) {
        SetCtlText(win, STATUS_CTL_LAST_MSG, mMessages.empty() ? "" : mMessages.back().c_str());
        if (mMessages.empty())
            buf[0] = '\0';
        else
            std::snprintf(buf, sizeof buf, GetStr2(3513), int(mMessages.size()));
        SetCtlText(win, STATUS_CTL_MSG_COUNT, buf);
    }
}

void CStatusWindow::MoveAside(WINDOW win)
{
    RCT outer;
    xvt_vobj_get_outer_rect(win, &outer);
    const int w = outer.right - outer.left;
    const int h = outer.bottom - outer.top;
    int dx = 0;
    int dy = 0;
    const bool besidePersistent = gStatusWindow && gStatusWindow != this && gStatusWindow->mLayout == 2 &&
                                  gStatusWindow->mDlgWin != NULL_WIN;
    if (besidePersistent) {
        dx = mPlacement > 100 ? mPlacement : w + 150;
        dy = 50;
    } else {
        dy = mPlacement > 100 ? mPlacement : h + 150;
    }
    RCT moved = ClientInParent(win);
    moved.left = short(moved.left + dx);
    moved.right = short(moved.right + dx);
    moved.top = short(moved.top + dy);
    moved.bottom = short(moved.bottom + dy);
    xvt_vobj_move(win, &moved);
}

void CStatusWindow::Create(WINDOW win)
{
    xvt_vobj_set_title(win, mTitle.c_str());
    mDlgWin = win;
    const WINDOW cancel = xvt_win_get_ctl(win, STATUS_CTL_CANCEL);
    if (cancel != NULL_WIN)
        xvt_vobj_set_visible(cancel, mCancelMode != 0);
    const WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    if (mPlacement != 0 && !(task != NULL_WIN && kit::GetWindowShowState(task) == kit::ShowState::Minimised))
        MoveAside(win);
    const WINDOW expand = xvt_win_get_ctl(win, STATUS_CTL_EXPAND);
    if (expand != NULL_WIN)
        xvt_vobj_set_visible(expand, gStatusWindow == this);
    xvt_vobj_get_client_rect(win, &mInitRect);
    mCurRect = mInitRect;
    SetWinTransparency(win);
    TraceEvent("E_CREATE", mDlgWin, win);
    if (mLayout == 2 && OnScreen(sgPersistentRect))
        xvt_vobj_move(win, &sgPersistentRect);
    if (mLayout == 2 && CurrentStatusWindowHooks().WatchDisplayFlag)
        for (int id = STATUS_CTL_WATCH_FIRST; id <= STATUS_CTL_WATCH_LAST; ++id)
            if (const WINDOW box = xvt_win_get_ctl(win, id); box != NULL_WIN)
                xvt_ctl_set_checked(box, CurrentStatusWindowHooks().WatchDisplayFlag(id - STATUS_CTL_WATCH_FIRST) != 0);
    Update(win, false);
}

// A check box of the persistent layout: toggled, and its state stored in
// the shell's display flag.
void CStatusWindow::ToggleWatchBox(WINDOW win, int id)
{
    const WINDOW box = xvt_win_get_ctl(win, id);
    if (box == NULL_WIN)
        return;
    const bool on = !xvt_ctl_is_checked(box);
    xvt_ctl_set_checked(box, on);
    if (CurrentStatusWindowHooks().SetWatchDisplayFlag)
        CurrentStatusWindowHooks().SetWatchDisplayFlag(id - STATUS_CTL_WATCH_FIRST, on ? 1 : 0);
}

void CStatusWindow::ToggleExpanded()
{
    mLayout = mLayout == 1 ? 0 : 1;
    RCT r = ClientInParent(mDlgWin);
    const int bottom = CtlBottom(mDlgWin, mLayout == 1 ? STATUS_CTL_MSG_COUNT : STATUS_CTL_EXPAND) + 5;
    r.bottom = short(r.top + bottom);
    xvt_vobj_move(mDlgWin, &r);
    SetCtlText(mDlgWin, STATUS_CTL_EXPAND, mLayout == 1 ? "-" : "+");
    const WINDOW focus = xvt_win_get_ctl(mDlgWin, STATUS_CTL_LAST_MSG);
    if (focus != NULL_WIN)
        xvt_scr_set_focus_vobj(focus);
    if (mLayout == 1)
        DrawProgress(1);
    TraceEvent("E_CONTROL 501", mDlgWin, mDlgWin);
}

long CStatusWindow::EventHandler(WINDOW win, EVENT* ev)
{
    CStatusWindow* self = WindowOf(win);
    if (!self)
        return 1;
    switch (ev->type) {
    case E_CREATE:
        self->Create(win);
        return 1;
    case E_DESTROY:
        if (self->mLayout == 2)
            sgPersistentRect = ClientInParent(win);
        TraceEvent("E_DESTROY", self->mDlgWin, win);
        if (self->mDlgWin == win)
            self->mDlgWin = NULL_WIN;
        return 1;
    case E_UPDATE:
        if (self->mDlgWin != win) {
            AssertFailed("mDlgWin == win", __FILE__, __LINE__);
            return 0;
        }
        self->Update(win, true);
        return 1;
    case E_CLOSE:
        TraceEvent("E_CLOSE", self->mDlgWin, win);
        self->CloseByUser();
        return 0;
    case E_SIZE:
        return self->mLayout == 2 && self->mDlgWin == win ? self->ResizePersistent(win) : 1;
    case E_CHAR:
        if (ev->v.chr.ch == K_ESC && self->mLayout == 2 && self->mNoAnimation) {
            TraceEvent("E_CONTROL", self->mDlgWin, win);
            self->CloseByUser();
            return 0;
        }
        // Esc is the Cancel button of a window whose owner asked for it.
        if (ev->v.chr.ch == K_ESC && self->mEscCancels && self->mCancelMode != 0)
            self->mCancel = 1;
        return 1;
    case E_CONTROL:
        if (self->mLayout == 2 && self->mNoAnimation && (ev->v.ctl.id == 1 || ev->v.ctl.id == 2)) {
            TraceEvent("E_CONTROL", self->mDlgWin, win);
            self->CloseByUser();
            return 0;
        }
        if (ev->v.ctl.id == STATUS_CTL_CANCEL && self->mCancelMode != 0)
            self->mCancel = 1;
        else if (ev->v.ctl.id == STATUS_CTL_MESSAGES && CurrentStatusWindowHooks().MessageListClick && !IsApplBusy())
            CurrentStatusWindowHooks().MessageListClick(win, ev);
        else if (ev->v.ctl.id == STATUS_CTL_EXPAND)
            self->ToggleExpanded();
        else if (self->mLayout == 2 && ev->v.ctl.id >= STATUS_CTL_WATCH_FIRST && ev->v.ctl.id <= STATUS_CTL_WATCH_LAST)
            self->ToggleWatchBox(win, ev->v.ctl.id);
        return 1;
    default:
        return 1;
    }
}
