// The highlighted object in the online simulation's view.
#pragma once

// In online mode brings the highlighted object into view; 1 when done.
// The online simulation's view is not built yet: 0, and the trace file
// says so in online mode.
int FocusHiliteObjOnline();
