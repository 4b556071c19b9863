// The drawing flags: the drag state of the standard mode and the cut of
// link parts at node symbols. Whether drawing goes to the screen follows
// gModes.OutDev and gExport.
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
