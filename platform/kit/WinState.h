// Window state beyond place and title: the pointer trap of a drag, the
// mouse buttons held, raising a window, its minimised or maximised state
// and the native style options a window is created with.
#pragma once

#include "platform/kit/KitTypes.h"

#include <vector>

// Native style options of the next window, set as attribute 10019 of the
// task window before xvt_win_create (a bit set of the values below) and
// reset to 0 by the creation. The created window keeps them in the same
// attribute of its own.
inline constexpr long WSTYLE_SIZING_FRAME = 0x01; // a frame the user can drag
inline constexpr long WSTYLE_NO_CAPTION = 0x02;   // no title bar
inline constexpr long WSTYLE_VSCROLL = 0x04;      // a native vertical scroll bar
inline constexpr long WSTYLE_HSCROLL = 0x08;      // a native horizontal scroll bar
inline constexpr long WSTYLE_NO_MINIMIZE = 0x10;  // no minimise box
inline constexpr long WSTYLE_NO_BORDER = 0x20;    // no border line
inline constexpr long WSTYLE_TOOL_WINDOW = 0x40;  // small caption of a tool window
inline constexpr long WSTYLE_MAXIMIZE_BOX = 0x80; // a maximise box

// Captures the pointer for the window until it is released: mouse events
// go to it even outside its area.
void xvt_win_trap_pointer(WINDOW win);
void xvt_win_release_pointer();
// Moves the window in front of its siblings.
void xvt_vobj_raise(WINDOW win);

namespace kit {

// The window holding the pointer trap, NULL_WIN when none does.
WINDOW PointerTrapWindow();
// The window raised last (NULL_WIN before any).
WINDOW LastRaisedWindow();

// Whether a mouse button (MOUSE_BUTTON_PRIMARY ...) is held. A backend with
// a real pointer asks the device, so that a button released where no window
// of the program saw it counts as up. Headless, the kit notes every press
// and release it delivers; SetMouseButtonDown states a change that came
// without an event (a button released outside the program).
bool IsMouseButtonDown(short button);
void SetMouseButtonDown(short button, bool down);
// Notes the buttons of a mouse event being delivered (the kit's dispatch).
void NoteMouseButtons(const EVENT& event);

// The window flags the window was created with (WSF_...).
long GetWindowFlags(WINDOW win);

// The height of the small caption of a window with the tool-window style
// option (a system metric; fixed in the kit like the other metrics).
long SmallCaptionHeight();

// A shown modal dialog among the windows of the screen and of the task
// window (the first one), or NULL_WIN.
WINDOW ShownModalDialog();
// Every dialog window (modal or modeless), shown or not, in the order the
// dialogs were made: a nested modal dialog comes after the one it was
// opened from.
std::vector<WINDOW> OpenDialogs();

enum class ShowState { Normal = 0, Minimised = 1, Maximised = 2 };
// The window's state as the user or the program left it; setting it
// minimises, maximises or restores a native window.
ShowState GetWindowShowState(WINDOW win);
void SetWindowShowState(WINDOW win, ShowState state);

namespace detail {
// What a backend with real windows does on a pointer trap, its release and
// a raise (the headless kit records them only).
struct WinStateHooks {
    void (*Trap)(WINDOW win) = nullptr;
    void (*Release)() = nullptr;
    void (*Raise)(WINDOW win) = nullptr;
    // Minimises, maximises or restores the native window.
    void (*Show)(WINDOW win, ShowState state) = nullptr;
    // The button's state on the pointing device: 1 held, 0 up, -1 unknown
    // (the noted state answers then).
    int (*ButtonState)(short button) = nullptr;
};
void SetWinStateHooks(const WinStateHooks& hooks);
// Notes the state the user gave a native window (no native change).
void NoteWindowShowState(WINDOW win, ShowState state);
} // namespace detail

} // namespace kit
