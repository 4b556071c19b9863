// Progress of long work for the status window: on the GUI thread the
// global status window shows it; without one the progress is written to
// the trace file at level 3.
#pragma once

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

// Message classes of the status window's list.
inline constexpr int STATUS_INFO = 0x20000;
inline constexpr int STATUS_WARNING = 0x40000;
inline constexpr int STATUS_ERROR = 0x80000;
// One message of class Kind into the status window's list (no window: the
// trace file); keeps the highest class since StatusResetMaxClass. Gives the
// answer of a dialog shown instead of the list: 0 here.
int StatusLog2Msg(int Kind, int Level, const char* format, ...) __attribute__((format(printf, 3, 4)));
// The highest class of StatusLog2Msg since the last reset, and the reset.
int StatusMaxClass();
void StatusResetMaxClass();
