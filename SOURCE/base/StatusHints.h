// Status-bar hints: the text shown while the mouse moves over a window and
// while a menu command is highlighted.
#pragma once

#include "platform/kit/KitTypes.h"

// For a mouse move over `win`: shows the hint text of the window (or of
// the status-bar field or tool button under the pointer) in the status bar
// and, with a network open, requests the hint window for it.
void ShowWindowHint(WINDOW win, EVENT* ep);
// For a highlighted menu command: shows the command's hint in the status
// bar, or the default status text when no menu table holds it.
void ShowMenuHint(int command);
