// The view state of the graphic window that the network manager reads and
// changes: the world-to-device transformation of the window, the flag that
// asks the link managers for a second visibility pass, and the window's
// pending-redraw flag.
#pragma once

// Set while the view draws lines of user line types in a second pass; the
// link managers then compute their visibility twice.
extern int gViewSecondPass;
// Set while the graphic window waits for a full redraw that a command
// asked for; a command that has drawn what was needed clears it.
extern int gGrafWinRedrawPending;

// Recomputes the device geometry of the graphic window (gApplWin: the
// window, the sheet of the preview or printer, the area the network is
// fitted into) and every size in device units (gSize) for the current
// output device, from the window size and the user's size options. The
// world-to-device scale is left alone. A missing or empty graphic window
// keeps the previous geometry; a trace line says so.
void CalcViewTransform();
