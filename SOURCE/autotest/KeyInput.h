// The input primitives of the automatic tests: keys pressed and released,
// characters and commands posted, mouse messages and waits. Everything is
// injected into the program's own windows through the kit (never into the
// system's input queue): a key goes to the window with the keyboard focus,
// passes the program's native message hook as a raw key message and then
// reaches the window as the kit character that the German keyboard layout
// gives for it. Waits run on the kit clock.
#pragma once

#include "platform/kit/KitTypes.h"

#include <vector>

namespace autotest {

// Virtual key codes the tests press (the German layout's codes).
inline constexpr int VK_BACK = 8;
inline constexpr int VK_TAB = 9;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_SHIFT = 16;
inline constexpr int VK_CONTROL = 17;
inline constexpr int VK_MENU = 18;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_PRIOR = 33;
inline constexpr int VK_NEXT = 34;
inline constexpr int VK_END = 35;
inline constexpr int VK_HOME = 36;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_ADD = 107;
inline constexpr int VK_SUBTRACT = 109;
inline constexpr int VK_OEM_MINUS = 189;
inline constexpr int VK_OEM_PERIOD = 190;
inline constexpr int VK_OEM_4 = 219;

// The kit key code a virtual key gives with the modifiers held on the
// German layout; -1 when the key types nothing (modifiers, unknown keys).
short KitKeyOfVirtualKey(int vk, bool shift, bool control, bool alt);

// One key going down (up false) or up, aimed at the window with the focus
// (the shown modal dialog or the task window when none has it).
void KeybdEvent(int vk, bool up);
// Down, then up.
void PressKey(int vk);
// The window that has the keyboard focus, else the active window.
WINDOW FocusedWindow();
// The active window: the dialog that holds the focus, else the shown
// modal dialog, else the task window.
WINDOW ActiveWindow();
// The window whose OK button a typed OK commands: the active window, but
// while a modal dialog waits that dialog rather than a modeless window
// without a shown OK button or the panel of a file dialog.
WINDOW OkWindow();
// Posts a typed character to the window.
void PostChar(WINDOW win, int ch);
// Posts the command of control `id` (a button pressed) to the window.
void PostControlCommand(WINDOW win, int id);
// Alt with a letter: the control of the active dialog whose title carries
// the letter as its access letter ("&N") is pressed (buttons, check boxes,
// radio buttons) or gets the focus (the control after a label); hidden
// and disabled controls do not count; false when no control has that
// letter.
bool PressAccessLetter(WINDOW dialog, int letter);

// Posted mouse messages, as the native messages number them.
inline constexpr int WM_MOUSEMOVE = 0x200;
inline constexpr int WM_LBUTTONDOWN = 0x201;
inline constexpr int WM_LBUTTONUP = 0x202;
inline constexpr int WM_LBUTTONDBLCLK = 0x203;
inline constexpr int WM_RBUTTONDOWN = 0x204;
inline constexpr int WM_RBUTTONUP = 0x205;
inline constexpr int WM_RBUTTONDBLCLK = 0x206;

// One posted mouse message: its number, the key-state word and the
// position word (pixel x in the low 16 bits, y in the high 16 bits).
struct MouseMsg {
    int Msg = 0;
    int KeyState = 0;
    long Pos = 0;
    short X() const { return static_cast<short>(Pos & 0xFFFF); }
    short Y() const { return static_cast<short>((Pos >> 16) & 0xFFFF); }
};
// The position word of a pixel, each coordinate cut to 16 bits.
long MousePos(int x, int y);
// Delivers the message to the window as the kit mouse event it stands for.
void PostMouseMsg(WINDOW win, const MouseMsg& msg);

// Lets `ms` milliseconds pass with the events running (the kit clock).
void TestSleep(long ms);
// Runs the events queued so far.
void ProcessPendingEvents();

} // namespace autotest
