// The native message hook: every raw input and window message of the
// program's windows passes it before the kit turns it into kit events. It
// adds help on F1, the temporary interaction modes on Ctrl and Shift,
// panning with the middle button, zooming and scrolling with the wheel,
// type-ahead in lists, arrow keys that step companion controls, the limits
// of docked windows while they are sized or moved, keeps the dialog of an
// import/export definition window beside it when it moves, and closes the hint
// window on every user action.
#pragma once

#include "platform/kit/NativeHook.h"

// 1 lets the kit handle the message, 0 when the hook consumed it (the
// message's answer then stands in *result).
int NativeMsgHook(kit::RawMsg& msg, long* result);
// Sets the hook as the kit's attribute 703; main does it before the
// application is created.
void InstallNativeMsgHook();
// Forgets the hook's state: modifier flags, button flag, last mouse
// position and type-ahead pattern (a new start, a test).
void ResetNativeMsgHookState();

// The type-ahead search in a single-selection list or a combo box that is
// not owner-drawn: 0 when it consumed the character, 1 otherwise.
int TypeAheadSelect(WINDOW ctl, int ch);
// Up and down arrow (virtual keys 38, 40) in an edit field step the
// companion control (number + 2000) of its parent: 1 when consumed.
int StepCompanionCtl(int key, WINDOW ctl);
// Selects line `index` of a list or combo box and tells its parent with a
// control event, as a click would.
void SelectListItemAndNotify(WINDOW ctl, int index);

// 1 while the key is held down, else 0.
int IsAltDown();
int IsCtrlDown();
int IsShiftDown();
