// The drawing flags: the screen drag state that decides whether selection
// marks are drawn, and the cut of link parts at node symbols. Whether
// drawing goes to the screen follows gModes.OutDev and gExport.
#pragma once

#include "SOURCE/base/WRect.h"

// 1 while drawing goes to the screen, objects are selected, no picture of
// the graphic window is being recorded and no export runs: selection marks
// are drawn then, on top of the picture. Defined with the picture cache of
// the graphic window (GrafWinPict.cpp).
int IsScreenDragState();
// Set where link parts must not be cut at their node symbols.
extern int gNoStrCut;
