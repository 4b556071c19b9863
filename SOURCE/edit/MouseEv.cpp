// The shared mouse protocol of windows and modes.
#include "SOURCE/edit/MouseEv.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/StatusHints.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinLimits.h"
#include "platform/kit/Draw.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>

namespace {

// Handles locked for the length of one handler call (every event but a
// move), released however the call ends.
class HandleLock {
public:
    explicit HandleLock(bool lock) : mLocked(lock)
    {
        if (mLocked)
            LockHandles(1);
    }
    ~HandleLock()
    {
        if (mLocked)
            UnLockHandles(1);
    }
    HandleLock(const HandleLock&) = delete;
    HandleLock& operator=(const HandleLock&) = delete;

private:
    bool mLocked;
};

// Clears a flag when the hook call ends, also by an exception.
class HookGuard {
public:
    explicit HookGuard(int& flag) : mFlag(flag) { mFlag = 1; }
    ~HookGuard() { mFlag = 0; }
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;

private:
    int& mFlag;
};

void SetRect(RCT& r, const CWorldPoint& a, const CWorldPoint& b)
{
    const int ay = gApplWin.GSSyMax - a.IntY();
    const int by = gApplWin.GSSyMax - b.IntY();
    r.left = std::min(a.IntX(), b.IntX());
    r.right = std::max(a.IntX(), b.IntX());
    r.top = std::min(ay, by);
    r.bottom = std::max(ay, by);
}

// Whether the kit window is the main graphic window's.
bool IsGrafWin(WINDOW win)
{
    for (int i = 0; i < gSubWinMgr.WinCount(); ++i)
        if (const CKyxChildWin* w = gSubWinMgr.At(i); w->WinType() == GRAFSUBWIN)
            return w->mWin == win;
    return false;
}

} // namespace

int CMouseEv::MouseClick(const CWorldPoint& pnt, int button)
{
    mButton = button;
    mClickPnt = pnt;
    EVENT ev = MakeEvent(E_MOUSE_DOWN);
    ev.v.mouse.button = short(button - 1);
    int result = MouseDown(pnt, &ev);
    if (result == 0) {
        mLastPnt = pnt;
        ev.type = E_MOUSE_UP;
        result = MouseUp(pnt, &ev);
    }
    mButton = 0;
    UpdateInputPalette();
    return result;
}

int CMouseEv::MouseHandler(WINDOW win, EVENT* ev)
{
    if (gMenuCommandLock || gApplState.NetBusy || gApplState.ReadingNetz || !gApplState.InitFinished || mBusy)
        return 0;
    const CWorldPoint pnt(int(ev->v.mouse.where.h), int(gApplWin.GSSyMax - ev->v.mouse.where.v));
    if (IsGrafWin(win) && gNetzMngr != nullptr) {
        if (!PressedButton())
            ShowMousePosition(&pnt);
    } else {
        ShowMousePosition(nullptr);
    }
    HandleLock lock(ev->type != E_MOUSE_MOVE);
    // A temporary mode sees no modifier keys.
    EVENT plain;
    if (IsTempOpMode()) {
        plain = *ev;
        plain.v.mouse.shift = plain.v.mouse.control = 0;
        ev = &plain;
    }
    switch (ev->type) {
    case E_MOUSE_DOWN:
        return mButton ? 0 : HandleDown(win, ev, pnt);
    case E_MOUSE_UP:
        return mButton && ev->v.mouse.button + 1 != mButton ? 0 : HandleUp(win, ev, pnt);
    case E_MOUSE_MOVE:
        return HandleMove(win, ev, pnt);
    case E_MOUSE_DBL: {
        if (mButton && ev->v.mouse.button + 1 != mButton)
            return 0;
        HookGuard hook(mBusy);
        return MouseDouble(pnt, ev);
    }
    default:
        return 0;
    }
}

int CMouseEv::HandleDown(WINDOW win, EVENT* ev, const CWorldPoint& pnt)
{
    // A modal dialog keeps the pointer to itself.
    const bool trap = !IsModalDialogOpen();
    if (trap)
        xvt_win_trap_pointer(win);
    mDragging = 0;
    mLocked = 0;
    mButton = ev->v.mouse.button + 1;
    mShift = ev->v.mouse.shift;
    mControl = ev->v.mouse.control;
    mClickPnt = pnt;
    const int result = MouseDown(pnt, ev);
    if (result == -1) {
        mButton = 0;
        if (trap)
            xvt_win_release_pointer();
        return result;
    }
    mDownPnt = pnt;
    mLastPnt = pnt;
    if (!IsTempOpMode() && mButton == MOUSE_BUTTON_PRIMARY + 1 && !kit::IsMouseButtonDown(MOUSE_BUTTON_PRIMARY))
        return SubstituteUp(win, ev, pnt);
    return result;
}

int CMouseEv::SubstituteUp(WINDOW win, EVENT* ev, const CWorldPoint& pnt)
{
    TraceMsg(0, "*** E_MOUSE_UP substituted by CMouseEv::MouseHandler\n");
    EVENT up = *ev;
    up.type = E_MOUSE_UP;
    up.v.mouse.button = short(mButton - 1);
    return HandleUp(win, &up, pnt);
}

int CMouseEv::HandleUp(WINDOW, EVENT* ev, const CWorldPoint& pnt)
{
    EraseRubberRect();
    NotifyMouseUp();
    int result = 0;
    if (mButton) {
        {
            HookGuard hook(mBusy);
            result = MouseUp(pnt, ev);
        }
        if (!IsModalDialogOpen())
            xvt_win_release_pointer();
        if (mLocked)
            UnLockHandles(1);
        mLocked = mDragging = mHighlighted = mButton = 0;
        UpdateInputPalette();
        EndTempOpMode();
        ClearDirNotReachableWarned();
    }
    return result;
}

int CMouseEv::HandleMove(WINDOW win, EVENT* ev, const CWorldPoint& pnt)
{
    if (!IsTempOpMode() && mButton == MOUSE_BUTTON_PRIMARY + 1 && !kit::IsMouseButtonDown(MOUSE_BUTTON_PRIMARY))
        return SubstituteUp(win, ev, pnt);
    if (!mButton)
        ShowWindowHint(win, ev);
    else if (WantsAutoScroll() == 1)
        TestAutoScroll(win, ev);
    if (pnt.IntX() == mLastPnt.IntX() && pnt.IntY() == mLastPnt.IntY() && ev->v.mouse.shift == mShift &&
        ev->v.mouse.control == mControl)
        return 0;
    if (mButton)
        SetRect(mRubberRect, mDownPnt, pnt);
    const int result = MouseMove(pnt, ev);
    mLastPnt = pnt;
    mShift = ev->v.mouse.shift;
    mControl = ev->v.mouse.control;
    return result;
}

void CMouseEv::LockForDrag()
{
    if (mLocked)
        return;
    LockHandles(1);
    mLocked = 1;
}

int CMouseEv::ConstrainPoint(const CWorldPoint& start, CWorldPoint& moving, double angle)
{
    int applied = 0;
    if (mShift) {
        ConstrainLineEnd(start, moving, float(std::tan(angle * M_PI / 180.0)));
        applied = 1;
    }
    if (gGridSnap) {
        moving.SnapToGrid();
        applied = 1;
    }
    return applied;
}

int CMouseEv::SnapToPicture(CWorldPoint& pnt)
{
    return pnt.SnapToPicture();
}

int CMouseEv::TestAutoScroll(WINDOW win, EVENT* ev)
{
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    const PNT p = ev->v.mouse.where;
    const bool left = p.h < 1, right = p.h >= client.right;
    const bool top = p.v < 1, bottom = p.v >= client.bottom;
    if (!left && !right && !top && !bottom)
        return 0;
    EVENT scroll = MakeEvent(top || bottom ? E_VSCROLL : E_HSCROLL);
    scroll.v.scroll.what = (top || bottom) ? (top ? SC_PAGE_UP : SC_PAGE_DOWN) : (left ? SC_PAGE_UP : SC_PAGE_DOWN);
    scroll.v.scroll.pos = 0;
    AutoScroll(win, &scroll);
    return 1;
}

void CMouseEv::AutoScroll(WINDOW win, EVENT* scroll)
{
    EraseRubberRect();
    TraceMsg(1, "Autoscrollin win %lx\n", long(reinterpret_cast<intptr_t>(win)));
    xvt_win_dispatch_event(win, scroll);
    xvt_dwin_update(win);
    TraceMsg(1, "Autoscroll done\n");
}

void CMouseEv::XorRubberRect(WINDOW win, int colorIndex)
{
    const RCT& r = mRubberRect;
    DrawRubberRect(win, r.left, r.top, r.right, r.bottom, colorIndex == -1 ? RubberColorIdx() : colorIndex);
}

void CMouseEv::XorRubberEllipse(WINDOW win)
{
    const RCT& r = mRubberRect;
    DrawRubberRectEx(win, r.left, r.top, r.right, r.bottom, 0, 1);
}

void CMouseEv::XorCrossHair(WINDOW win, const RCT& span, const CWorldPoint& pnt)
{
    // The span's kit y coordinates are flipped at the device height into
    // the point's device coordinates (y up), in which the cross is drawn.
    const int y1 = gApplWin.GSSyMax - span.top;
    const int y2 = gApplWin.GSSyMax - span.bottom;
    DrawRubberCross(win, span.left, y1, span.right, y2, pnt.IntX(), pnt.IntY(), 0);
}

void CMouseEv::NotifyMouseUp()
{
    gSubWinMgr.NotifyMouseUp();
}
