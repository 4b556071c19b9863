// The ring markers of the calculation's event list, drawn over the graphic
// window after every paint on the screen.
#pragma once

// Draws the rings around the objects of the event list's entries. The
// calculation keeps no such list of objects yet: nothing is drawn, and the
// trace says so.
void DrawEventRingMarkers();
