// The keyboard of the headless dialogs, as a native dialog manager has it:
// Tab and Shift+Tab walk the dialog's controls in their creation order
// (radio buttons created one after another are one stop, except those made
// with CTL_FLAG_TABSTOP, each a stop of its own), the cursor keys step
// through a list's lines and a group of radio buttons, typed characters go
// into the focused edit field or select the first list line that begins
// with them, Space presses the focused button, '+' and '-' check and clear
// the focused check box (in a check list the dialog hears Space, '+' and
// '-'), Left, Right, Home and End move the caret of an edit field,
// and Return the focused push button or else the OK button (control 1).
// The dialog hears of each change as E_CONTROL, the way the GTK widgets
// report it.
#pragma once

#include "platform/kit/KitTypes.h"

namespace kit {

// Handles E_CHAR `ev` typed into `ctl` when ctl is a control of a dialog
// with no handler of its own, or whose own handler has seen the key and
// left it (ownHandlerDone); true when the key was the dialog's.
bool HandleDlgKey(WINDOW ctl, const EVENT& ev, bool ownHandlerDone = false);

// Gives the focus to a dialog's control; an edit field has its whole text
// selected, so that typing replaces it.
void FocusDlgControl(WINDOW ctl);

// The control a dialog's focus starts on: its first Tab stop (of a radio
// group the chosen button); NULL_WIN when none takes the focus.
WINDOW FirstDlgFocus(WINDOW dialog);

// Whether the control takes the focus (shown, enabled, no text, group
// box, picture, progress bar or scroll bar).
bool TakesDlgFocus(WINDOW ctl);

} // namespace kit
