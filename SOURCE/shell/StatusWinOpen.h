// The program-wide status window in front of long work: opened on the
// first status text and reused by nested work, closed unless it is the
// persistent message window, and the three watch-folder display flags of
// that window.
#pragma once

// Formats the text and shows it in gStatusWindow. A window is reused when
// any reuse is allowed, it shows no result yet or it has this mode: its
// messages are reset (not for StatusWinText), its maximum, position and
// time restart, the text becomes its status line, it gets the focus and a
// non-zero owner replaces its non-zero one. Otherwise a window that may not
// be reused is closed and a new one is opened with the owner (-1 none;
// non-zero values other than -1 give a Cancel button), maximum, mode (0, 1
// temporary, 2 the persistent message window) and listOnly flags. 0, or -1
// off the GUI thread or when the window cannot be made.
int StatusWinOpen(int owner, int maximum, int mode, int listOnly, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// StatusWinOpen in mode 0 that keeps the message list, so that nested
// operations share one window.
int StatusWinText(int owner, int maximum, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Closes and deletes gStatusWindow, a persistent one (mode 2) only when
// forced.
void CloseStatusWin(int force);
// While set, any open status window is reused (a click in the message list
// being handled opens its own window over it).
void SetStatusWinReuseAll(bool on);

// The watch-folder display flags shown by the persistent window's check
// boxes 20 to 22.
int WatchDisplayFlag(int index);
void SetWatchDisplayFlag(int index, int on);
