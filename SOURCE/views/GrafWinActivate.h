// Bringing the main graphic window to the user.
#pragma once

// Moves the main graphic window to the front of the sub-window list,
// raises it and gives it the input focus; nothing without one.
void ActivateGrafWin();
