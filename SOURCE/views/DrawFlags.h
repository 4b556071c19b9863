// Two drawing flags that the typed rectangles read to choose the clamp of
// their pixel copy.
#pragma once

// Nonzero while drawing goes to the screen; printing and the DXF or PDF
// export clear it while they run and set it again afterwards.
extern int gScreenOutput;
// Nonzero while the DXF or PDF export runs: full 32-bit device coordinates.
extern int gForce32BitCoords;
// Set by the standard mode while it is in its drag state (the state in
// which nothing is being dragged or rubber-banded); 1 from the start.
extern int gScreenDragState;
// 1 while drawing goes to the screen and the standard mode is in its drag
// state: selection marks are drawn then.
int IsScreenDragState();
