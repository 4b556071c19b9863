// The warning that lets the user go on or stop, with a button that stops
// it being asked again for the rest of an operation.
#pragma once

// Formats the text and, unless the run is unattended, the fire-flow jobs
// run or *dontAskAgain is set, asks with the buttons go-on (text 760),
// Cancel and do-not-ask-again (text 2107, offered with a flag pointer):
// Cancel gives 0, the third button sets *dontAskAgain. While (or once)
// *dontAskAgain is set the text and the go-on label go to the current log;
// with a clear flag the text goes to the open run protocol and sets the
// flag, so the protocol holds each warning once. Otherwise 1.
int AskContinue(int* dontAskAgain, const char* format, ...) __attribute__((format(printf, 2, 3)));
