// The area of the task window that child windows may take, keeping a child
// window inside it after a move or a resize, and the open modal dialog.
#pragma once

#include "platform/kit/KitTypes.h"

// The area for child windows in task-window client coordinates: below the
// tool bar (or from the client top without one) plus caption height and
// frame width, above the bottom less the frame width, the horizontal
// scroll-bar height when flag 4 is given and the open status bar.
void GetMaxChildWinRect(RCT* rct, int flags);
// Pulls a client rectangle into that area, keeping its size: down when its
// top is above the area, else up when its bottom is below it (never above
// the area's top). 1 when the rectangle changed (traced), else 0; always 0
// while the area is empty.
int LimitToMaxChildWinRect(RCT* rct, int flags);
// Moves a child window of the task window whose client rectangle leaves the
// area back into it. Top-level windows are not limited: their place is on
// the screen, not in the task window.
void LimitChildWin(WINDOW win);

// 1 when the network open dialog or a modal dialog of the kit is shown
// (the kit's dialog returned through `found` when given, else NULL_WIN),
// else 0.
int FindModalDialog(WINDOW* found = nullptr);
// FindModalDialog without the window: the mouse handler leaves the pointer
// alone while it is 1.
int IsModalDialogOpen();
