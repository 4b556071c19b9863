// What the network elements read of the calculation: whether the
// time-dependent simulation runs, and the results a calculation leaves
// for a project (sub-network).
#pragma once

// 1 while the time-dependent simulation runs (0 during its start-state
// calculation), else 0.
extern int gQelaActive;

// The value of "SUMZUFLUSS", "GESMENGE" or "VIOLATX" (the lower and upper
// bound violations together) of the project with that ID into out, as its
// record keeps it from the last calculation: 1. An unknown project or
// another field gives out 0 and 0.
int GetProjectCalcValue(int projectID, const char* fieldName, double* out);
