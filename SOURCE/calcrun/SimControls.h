// The controls of the time-dependent simulation that the tool bar hosts:
// created or moved at a place of the tool bar, brought up to date, and
// handed every event of the tool bar (control events 10 and 11 are the
// stop and start commands of the tool buttons).
#pragma once

#include "platform/kit/KitTypes.h"

// Creates (create 1) or moves the controls at (x, y) with the height.
void PlaceSimControls(WINDOW win, int create, int x, int y, int height);
void UpdateSimControls();
// An event of the tool bar; 1 when the controls took it.
long SimControlsEvent(WINDOW win, EVENT* ev);
