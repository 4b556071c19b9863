// The warning that lets the user go on or stop, with a button that stops
// it being asked again.
#pragma once

// Shows the formatted text with the buttons continue (text 215), cancel
// (214) and do-not-warn-again (3220). 0 on cancel, 1 otherwise; the third
// button sets *dontAskAgain. While *dontAskAgain is set nothing is shown
// and the text goes to the current log; the result is 1.
int AskContinue(int* dontAskAgain, const char* format, ...) __attribute__((format(printf, 2, 3)));
