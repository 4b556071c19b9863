// The digitizer tablet as the task window's timer sees it.
#pragma once

// One poll of the digitizer on its 200 ms timer while a mode other than
// the standard mode waits for digitized points. The serial tablet is not
// built yet: the poll is traced at level 2 and reads nothing.
void DigiTimerPoll();

// Shows a message on the tablet's display: the first 38 characters,
// padded with blanks, and a line feed over its serial line. The serial
// line is not built yet: the line is traced and not sent; -1.
int DigiDisplayText(const char* text);

// Discards what the tablet has sent (at most 255 characters) with status
// text 1260 while it runs; the count is traced. No serial line is open
// yet, so nothing is waiting: 0.
int DigiFlushInput();

// Follows a switch to operating mode `mode`: while the digitizer is in use,
// a mode other than the standard mode waits for digitized points, so the
// tablet's old input is discarded and the task window polls the tablet
// every 200 ms (one timer, whichever modes follow); the standard mode
// stops the polling.
void DigiFollowOpMode(int mode);
