// The formatting front of the status progress: the text is formatted from
// a format and its arguments and shown through StatusProgress with the
// position and total appended. The base services' progress hook comes
// here, so long work below the program (a file loaded whole) is shown the
// same way.
#pragma once

// Formats the text and passes it with the flags (every n-th step, counts
// shown), the position and the total to StatusProgress. Gives the status
// window's cancel answer: non-zero when the user cancelled.
int StatusProgressFmt(long every, int showCounts, long position, long total, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
