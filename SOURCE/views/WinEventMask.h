// The event mask of all windows of the program, narrowed while a long
// command runs so that no input reaches the windows meanwhile.
#pragma once

// Sets mask and cursor on every window of the program. The windows do not
// keep masks yet: nothing is set, the trace says so and the result is -1.
int SetAllWinsEventMask(long mask, int cursor);
