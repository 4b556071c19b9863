// The pre-dispatch hook (attribute 703): raw input and window messages pass
// the program's hook before the kit turns them into kit events. The hook
// may consume a message; then the kit does nothing more with it.
//
// Headless, tests and the automatic runs inject raw messages with
// InjectRawMsg; the GTK backend feeds the hook from the toplevel windows'
// event handlers, before GTK's own handling. The kit also keeps the key
// states of the virtual keys it saw, the monitors and the metrics of the
// screen, which a backend with a real display answers itself.
#pragma once

#include "platform/kit/KitTypes.h"

#include <vector>

struct NativeMenuObj;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

namespace kit {

// Virtual key codes the program reads.
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_ALT = 18;
inline constexpr int VK_UP = 38;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_F1 = 112;

// Creation flags of list controls: several lines may be selected; the
// program draws the lines itself.
inline constexpr long CTL_FLAG_MULTI_SELECT = 0x0400;
inline constexpr long CTL_FLAG_OWNER_DRAWN = 0x0200;

// One wheel notch, as the native wheel messages count it.
inline constexpr int WHEEL_NOTCH = 120;

enum class RawKind {
    KeyDown,       // key: virtual key
    KeyUp,         // key: virtual key
    SysKeyDown,    // key: virtual key (Alt held)
    Char,          // key: Windows-1252 character
    MouseMove,     // screen: pointer
    LButtonDown,   // screen: pointer
    LButtonUp,
    MButtonDown,
    MButtonUp,
    RButtonDown,
    Wheel,         // screen: pointer; delta: + away from the user, - towards
    Command,       // command: the number; accelerator: 1 when it came from one
    MenuSelect,    // command: the highlighted item's number
    InitMenuPopup, // menu: the popup that opens (Menu.h, HMENU)
    EnterIdle,     // win: the modal dialog that waits for input; the hook answers 1 when it played input into it
    MinMaxInfo,    // rect: right/bottom = minimum tracking width/height (in/out)
    Sizing,        // edge: the dragged edge; rect: proposed screen rectangle (in/out)
    Moving,        // rect: proposed screen rectangle (in/out)
    ExitSizeMove,
    ThemeChanged,
    Activate,
    VScroll,       // win: the parent of the control moved; key: its code; delta: its position; command: its id
    DrawItem,      // win: the owner-drawn list; drawItem: the row to paint (OwnerRows.h)
    MeasureItem,   // win: the owner-drawn list; measureItem: the row to measure (in/out)
    Moved,         // win: the window the user moved; rect: its new outer rectangle (in its parent)
};

// The dragged edge of a Sizing message (as the native sizing message has it).
inline constexpr int EDGE_LEFT = 1;
inline constexpr int EDGE_RIGHT = 2;
inline constexpr int EDGE_TOP = 3;
inline constexpr int EDGE_BOTTOM = 6;

struct RawMsg {
    RawKind kind = RawKind::MouseMove;
    WINDOW win = NULL_WIN; // the kit window the message is for (null: none of ours)
    int key = 0;
    PNT screen{};
    int delta = 0;
    int command = 0;
    int accelerator = 0;
    int edge = 0;
    RCT rect{};
    NativeMenuObj* menu = nullptr;
    DRAWITEMSTRUCT* drawItem = nullptr;
    MEASUREITEMSTRUCT* measureItem = nullptr;
};

// The hook: 1 lets the kit handle the message as usual, 0 consumes it (the
// value stored through result is then the message's answer).
using NATIVE_HOOK = int (*)(RawMsg& msg, long* result);

// Runs the hook set as attribute 703 (NULL_WIN) on the message; 1 without
// one. Notes the key and button states first.
int RunNativeHook(RawMsg& msg, long* result = nullptr);
// Headless: the message passes the hook; when the hook lets it pass, the
// kit event that the message stands for is queued (keys with a kit code as
// E_CHAR, characters as E_CHAR, buttons and moves as mouse events at the
// pointer translated into the window). Gives the hook's answer.
int InjectRawMsg(RawMsg msg, long* result = nullptr);

// Whether a virtual key is held: a key whose press message the kit saw and
// whose release it has not, or one a backend's keyboard reports held.
bool IsVirtualKeyDown(int vk);
// Forgets every held key (a lost focus, a test's start).
void ReleaseAllKeys();

// The kit window whose client area holds the screen point: the deepest
// visible one, later windows over earlier ones; NULL_WIN when none.
WINDOW WindowAtScreenPoint(PNT where);
// The number a control was created with; 0 for other windows.
int ControlIdOf(WINDOW ctl);
// The windows and controls whose parent is win, in creation order.
std::vector<WINDOW> ChildWindows(WINDOW win);
// Whether `win` is `ancestor` or lies below it.
bool IsWindowWithin(WINDOW win, WINDOW ancestor);

// The monitors in screen pixels (at most 24); headless the screen window.
std::vector<RCT> MonitorRects();
// The rectangle around all monitors.
RCT VirtualScreenRect();

namespace detail {
// What a backend with a display answers in place of the headless defaults.
struct ScreenHooks {
    std::vector<RCT> (*Monitors)() = nullptr;
    // A metric attribute (200 ... 507) from the theme; -1 leaves the fixed value.
    long (*Metric)(ATTR_NUM attr) = nullptr;
    // Whether a modifier key is held; -1 when the backend cannot tell.
    int (*KeyDown)(int vk) = nullptr;
    // The kit window the display shows under a screen point; false when
    // the backend cannot tell (the kit's own window model answers then).
    bool (*WindowAt)(PNT where, WINDOW* win) = nullptr;
};
void SetScreenHooks(const ScreenHooks& hooks);
// The backend's metric for the attribute, or -1.
long BackendMetric(ATTR_NUM attr);
} // namespace detail

} // namespace kit
