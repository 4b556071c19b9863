// The load cases of the batch run: the network calculated at a fixed hour
// for the maximum, medium or minimum load or with objects closed, and the
// results of every pipe copied into the fields kept for that case.
#pragma once

// The modes of the load cases; any other mode is the closure case.
inline constexpr int kLoadCaseMax = 18;
inline constexpr int kLoadCaseMed = 19;
inline constexpr int kLoadCaseMin = 20;
// The hour of the closure case when the batch run gives none.
inline constexpr int kClosureCaseHour = 12;

// Calculates the network at the hour of hourText (when takeFromText is set
// and the text is not empty) or at defaultHour, writes the pipes' fields of
// the mode and puts the network's start time ZEITVON back as it was. The
// calculation's result: 0, or -1 when it did not run or a pipe's fields
// could not be written (a solver failure is told by CalcFailed, and its
// fields are written as 0).
int CalcLoadCase(int defaultHour, int takeFromText, int mode, const char* hourText);
// The value, or 0 while the network's results are out of date (CALCDIRTY).
double ValidResult(double value);
