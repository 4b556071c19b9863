// Pointer trap, held buttons, raising and the show state of windows. The
// state is the GUI thread's; a window's show state and style options are
// attributes of the window and go with it.
#include "platform/kit/WinState.h"

#include "platform/kit/App.h"
#include "platform/kit/Core.h"

using namespace kit::detail;

namespace {

// A private attribute number for the show state.
constexpr ATTR_NUM kShowStateAttr = 20001;

WINDOW gTrapWin = NULL_WIN;
WINDOW gRaisedWin = NULL_WIN;
unsigned gButtonsDown = 0;
kit::detail::WinStateHooks gHooks;

unsigned ButtonBit(short button)
{
    return button >= 0 && button < 16 ? 1u << unsigned(button) : 0u;
}

} // namespace

void xvt_win_trap_pointer(WINDOW win)
{
    if (!Find(win))
        return;
    gTrapWin = win;
    if (gHooks.Trap)
        gHooks.Trap(win);
}

void xvt_win_release_pointer()
{
    gTrapWin = NULL_WIN;
    if (gHooks.Release)
        gHooks.Release();
}

void xvt_vobj_raise(WINDOW win)
{
    WinObj* w = Find(win);
    if (!w)
        return;
    BringToTop(*w);
    gRaisedWin = win;
    if (gHooks.Raise)
        gHooks.Raise(win);
}

namespace kit {

void detail::SetWinStateHooks(const WinStateHooks& hooks)
{
    gHooks = hooks;
}

WINDOW PointerTrapWindow()
{
    return Find(gTrapWin) ? gTrapWin : NULL_WIN;
}

WINDOW LastRaisedWindow()
{
    return Find(gRaisedWin) ? gRaisedWin : NULL_WIN;
}

bool IsMouseButtonDown(short button)
{
    if (gHooks.ButtonState) {
        const int state = gHooks.ButtonState(button);
        if (state >= 0)
            return state == 1;
    }
    return (gButtonsDown & ButtonBit(button)) != 0;
}

void SetMouseButtonDown(short button, bool down)
{
    if (down)
        gButtonsDown |= ButtonBit(button);
    else
        gButtonsDown &= ~ButtonBit(button);
}

void NoteMouseButtons(const EVENT& event)
{
    if (event.type == E_MOUSE_DOWN)
        SetMouseButtonDown(event.v.mouse.button, true);
    else if (event.type == E_MOUSE_UP)
        SetMouseButtonDown(event.v.mouse.button, false);
}

long SmallCaptionHeight()
{
    return 17;
}

long GetWindowFlags(WINDOW win)
{
    const WinObj* w = Find(win);
    return w ? w->flags : 0;
}

ShowState GetWindowShowState(WINDOW win)
{
    if (!Find(win))
        return ShowState::Normal;
    const long state = xvt_vobj_get_attr(win, kShowStateAttr);
    return state == 1 ? ShowState::Minimised : state == 2 ? ShowState::Maximised : ShowState::Normal;
}

void SetWindowShowState(WINDOW win, ShowState state)
{
    if (!Find(win))
        return;
    xvt_vobj_set_attr(win, kShowStateAttr, long(state));
    if (gHooks.Show)
        gHooks.Show(win, state);
}

WINDOW ShownModalDialog()
{
    for (WINDOW parent : {ScreenWindow(), TaskWindow()})
        for (WINDOW child : Children(parent))
            if (const WinObj* w = Find(child); w && w->kind == WD_MODAL && w->visible)
                return child;
    return NULL_WIN;
}

std::vector<WINDOW> OpenDialogs()
{
    std::vector<WINDOW> found;
    for (WINDOW win : AllWindows())
        if (const WinObj* w = Find(win); w && !w->destroying && (w->kind == WD_MODAL || w->kind == WD_MODELESS))
            found.push_back(win);
    return found;
}

void detail::NoteWindowShowState(WINDOW win, ShowState state)
{
    if (Find(win))
        xvt_vobj_set_attr(win, kShowStateAttr, long(state));
}

} // namespace kit
