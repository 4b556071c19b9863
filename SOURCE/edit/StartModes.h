// What the start-up asks of graphic editing besides the operating modes
// (CreateOpModes): the clipboard copy of network objects is prepared once
// before the program counts as initialised.
#pragma once

// Prepares the clipboard copy of network objects (runs the copy's
// start-up hook): 0.
int InitClipboardCopy();
