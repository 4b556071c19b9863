// Requests to the graphic window after a network was opened: redraw it as
// a whole, and show the whole network.
#pragma once

// Drops the cached picture, invalidates the whole graphic window and
// updates its scroll bars.
void InvalidateGrafWin();
// Zooms the graphic window to the network's border with the default
// margin: 0, or -1 while there is no graphic window to zoom (the view is
// kept and the trace file says so).
int ZoomToBorderDefault();
