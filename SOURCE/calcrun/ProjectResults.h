// What the network elements read of the calculation: whether the
// time-dependent simulation runs, and the results a calculation leaves
// for a project (sub-network).
#pragma once

// 1 while the time-dependent simulation runs, else 0.
extern int gQelaRunning;

// The value of "SUMZUFLUSS", "GESMENGE" or "VIOLATX" of the project with
// that ID into out: 0 when known. An unknown project, another field or a
// value no calculation has computed yet gives out 0 and -1.
int GetProjectResult(const char* projectID, const char* fieldName, double* out);
