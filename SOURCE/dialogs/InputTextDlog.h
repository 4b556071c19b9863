// The input dialog for one line of text: a prompt, an edit field, OK and
// Cancel. Like every modal dialog of the program it processes the events
// queued for it; when it is still open after them, no user can answer it
// (headless, batch and unattended runs) and it closes as cancelled, which
// is logged.
#pragma once

#include "platform/kit/KitTypes.h"

// Layout number of the input dialog (a layout of this program's own).
inline constexpr int INPUTTEXT_DLG_RES = 32001;
// Control numbers: the prompt and the edit field.
inline constexpr int INPUTTEXT_PROMPT = 10;
inline constexpr int INPUTTEXT_EDIT = 11;

// Shows Prompt with Text (a buffer of Len bytes) in the edit field. OK
// copies the edited text back (cut to Len - 1 bytes) and gives 1; Cancel
// leaves Text as it was and gives 0. The last dialog result is set (1 or
// 2); a dialog that cannot be made is reported and counts as cancelled.
int InputTextDlog(const char* Prompt, char* Text, int Len);
// The open input dialog, NULL_WIN when none is open.
WINDOW InputTextDlogWin();
