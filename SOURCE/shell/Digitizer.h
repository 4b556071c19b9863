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
