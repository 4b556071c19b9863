// The event callback shared by the child windows and their common event
// handling.
#include "SOURCE/views/ChildWin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/DockLayout.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinLimits.h"
#include "platform/kit/App.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <exception>

namespace {

long WinNo(WINDOW win)
{
    return long(reinterpret_cast<intptr_t>(win));
}

void LogEvent(const CKyxChildWin* w, WINDOW win, const EVENT* ev, bool before)
{
    if (ev->type == E_MOUSE_MOVE)
        TraceMsg(2, before ? "^" : ".");
    else if (before)
        TraceMsg(1, "\n -> %s-Event = %s, win = %lx\n", w->Title(), TaskWinEventName(int(ev->type)), WinNo(win));
    else
        TraceMsg(1, " <- Event = %s, win = %lx\n\n\n", TaskWinEventName(int(ev->type)), WinNo(win));
}

// Neither this window nor the task window minimised or maximised, and
// arrangement not suppressed: a resize the docked windows follow.
bool SizedNormally(WINDOW win)
{
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    return !gSuppressArrange && kit::GetWindowShowState(win) == kit::ShowState::Normal
           && kit::GetWindowShowState(task) != kit::ShowState::Minimised;
}

bool IsMouseEvent(EVENT_TYPE t)
{
    return t == E_MOUSE_DOWN || t == E_MOUSE_UP || t == E_MOUSE_MOVE || t == E_MOUSE_DBL;
}

} // namespace

long ChildWinEventCallback(WINDOW win, EVENT* ev)
{
    auto* w = reinterpret_cast<CKyxChildWin*>(xvt_vobj_get_data(win));
    if (w == nullptr)
        return 0;
    LogEvent(w, win, ev, true);
    long result = 0;
    try {
        result = w->EventHandler(ev, win);
    } catch (...) {
        ReportCaughtException(CaughtExceptionText(std::current_exception()).c_str());
        return 0;
    }
    LogEvent(w, win, ev, false);
    return result;
}

void CKyxChildWin::FocusChanged(bool gained)
{
    if (gApplState.Calculating || !gained)
        return;
    const int type = WinType();
    if (!IsBarType(type)) {
        gSubWinMgr.BringToFront(this, 1);
        gSubWinMgr.SetFocusFlag();
    }
    if (type != EDIWIN)
        EndAllEdiCellEdits(0, 1);
    if (IsNetworkOpen() && !gApplState.ReadingNetz)
        UpdateEdiCheckMarks();
}

long CKyxChildWin::EventHandler(EVENT* ev, WINDOW win)
{
    mWin = win;
    if (gModes.CurOpMode != d_None)
        EraseRubberRect();
    const int type = WinType();
    switch (ev->type) {
    case E_CREATE:
        // No window class of the program has a menu bar of its own; one
        // that has gets a copy of the task window's and goes on as focused.
        if (!HasMenu())
            return 0;
        TraceMsg(0, "%s Showing Menu \n", mTitle);
        CopyTaskMenuTo(win);
        FocusChanged(true);
        return 0;
    case E_FOCUS:
        FocusChanged(ev->v.active.active != 0);
        return 0;
    case E_SIZE:
        if (!IsBarType(type))
            LimitChildWin(win);
        SaveRect();
        if (SizedNormally(win))
            ArrangeAround(this);
        Invalidate();
        return 0;
    case E_UPDATE:
        EraseRubberRect();
        Paint(ev);
        return 0;
    case E_CLOSE:
        gSubWinMgr.CloseSubByWin(this, 0);
        UpdateMenu();
        return 0;
    case E_DESTROY:
        return 0;
    case E_VSCROLL:
    case E_HSCROLL:
        ClearDirNotReachableWarned();
        return AllWinEvents(win, ev);
    default:
        break;
    }
    if (!IsMouseEvent(ev->type))
        return AllWinEvents(win, ev);
    if (IsApplBusy() || (IsPanelType(type) && gNetzMngr == nullptr))
        return 0;
    if (ev->type == E_MOUSE_DOWN && type != EDIWIN)
        EndAllEdiCellEdits(0, 1);
    return MouseHandler(win, ev);
}
