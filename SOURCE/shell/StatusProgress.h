// Progress of long work for the status window: on the GUI thread the
// global status window shows it; without one the status bar shows
// "<text><counts>..." at level 3.
#pragma once

#include "SOURCE/shell/StatusMessages.h"

class CStatusWindow;
// The status window of long work; null while none is open.
extern CStatusWindow* gStatusWindow;

// Progress step `position` of `total` with a printf-style text; every > 0
// shows only every n-th step from 2 on; showCounts appends " (%ld/%ld)".
// Gives the window's cancel answer: 0 to go on (always 0 without a window
// and on worker threads).
int StatusProgress(long every, int showCounts, long position, long total, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// Resets the status window's progress position and timer; sets its
// maximum and restarts the timer (no window: nothing).
void StatusResetPos();
void StatusSetMax(long max);
// Adds n to the status window's progress position (no window: nothing).
void StatusAddPos(long n);
