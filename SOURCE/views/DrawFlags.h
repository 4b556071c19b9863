// The drawing flags: gScreenOutput and gForce32BitCoords, which the typed
// rectangles read to choose the clamp of their pixel copy (they live with
// them, in WRect.h), and the drag state of the standard mode.
#pragma once

#include "SOURCE/base/WRect.h"

// Set by the standard mode while it is in its drag state (the state in
// which nothing is being dragged or rubber-banded); 1 from the start.
extern int gScreenDragState;
// 1 while drawing goes to the screen and the standard mode is in its drag
// state: selection marks are drawn then.
int IsScreenDragState();
// Set where link parts must not be cut at their node symbols.
extern int gNoStrCut;
