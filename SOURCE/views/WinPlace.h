// Placing windows and dialogs inside the task window and near the last
// mouse click. Everything runs on the user-interface thread; points are
// (vertical, horizontal), rectangles (top, left, bottom, right) as the kit
// has them.
#pragma once

#include "platform/kit/KitTypes.h"

// How far the task window's outer rectangle reaches past the left and the
// top edge of the screen: its left and top when negative, else 0. The
// rectangle is refreshed on the user-interface thread only; other threads
// get the last one known there. Either out value may be null.
void GetTaskWinOffset(int* Horz, int* Vert);

// Moves the window's top-left corner to (x, y) on the screen, kept inside
// the task window: not past its right and bottom edges (less frame and
// scroll-bar sizes), not left of the frame nor above frame and caption.
// The window keeps its client size.
void MoveWinInsideTaskWin(WINDOW Win, int x, int y);

// Remembers the position of a mouse event of Win for the next dialog. The
// event's position is in view coordinates (y up from the bottom of the main
// graphic window); it is remembered in task-window coordinates. A null
// event (or a window that is gone) forgets the position.
void SetDlgPosFromEvent(WINDOW Win, const EVENT* Event);

// Remembers the middle of the window's top edge (the horizontal middle of
// its client rectangle, its client top) in task-window coordinates for the
// next dialog; null forgets the position.
void SetDlgPosFromWin(WINDOW Win);

// Remembers the middle of the window's left edge (its client left, the
// vertical middle of its client rectangle) in task-window coordinates for
// the next dialog; null forgets the position.
void SetDlgPosFromWinLeft(WINDOW Win);

// Places a dialog near the remembered position: left of and above the
// point with 50 pixels to spare where there is room, else centred on it
// without covering the task window's frame and caption; always inside the
// task window. Nothing when no position is remembered.
void PlaceWinNearEventPos(WINDOW Win);

// The remembered position in task-window coordinates; (0, 0) is none.
PNT RememberedDlgPos();
