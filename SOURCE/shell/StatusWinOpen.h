// The program-wide status window in front of long work: opened on the
// first status text, closed unless it is the persistent watch-folder
// window, and the three watch-folder display flags of that window.
#pragma once

// Formats the text, opens gStatusWindow when none is open (OpenEx with
// the cancel mode, maximum, placement offset and layout), and shows the
// text with the focus on the window. 0, or -1 off the GUI thread or when
// the window cannot be opened.
int StatusWinOpen(int cancelMode, int maximum, int placement, int layout, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
// StatusWinOpen with placement and layout 0.
int StatusWinText(int cancelMode, int maximum, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Closes and deletes gStatusWindow, a persistent one (layout 2) only when
// forced.
void CloseStatusWin(int force);

// The watch-folder display flags shown by the persistent window's check
// boxes 20 to 22.
int WatchDisplayFlag(int index);
void SetWatchDisplayFlag(int index, int on);
