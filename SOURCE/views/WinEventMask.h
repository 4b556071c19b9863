// The event mask of all windows of the program, narrowed while a long
// command runs so that no input reaches the windows meanwhile.
#pragma once

// Sets mask and cursor on the main graphic window first, then on every
// open child window (cursor 4 when asked, else each window's own). 0.
int SetAllWinsEventMask(long mask, int cursor);
