// The built-in automatic tests as far as the rest of the program sees
// them: the run flag, the status of the running test, its log and the
// typist that feeds queued input into open dialogs. The test driver itself
// is not part of this build: nothing ever starts a run, so the flag stays
// 0, the status null, and the log and the typist have nothing to do.
#pragma once

#include "platform/kit/KitTypes.h"

// The status of the running automatic test.
class CAutoTestStatus;

// 1 while the automatic tests run (set and cleared by the test driver).
extern int gAutoTestRunning;
// The running test's status; null while no automatic test runs.
extern CAutoTestStatus* gAutoTest;

// Appends one printf-formatted line to the test log of the running test;
// without a running test the line goes to the trace file only.
void AutoTestLog(CAutoTestStatus* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Types the next queued input into the open dialog while the automatic
// tests run; nothing otherwise.
void EventTypistIdle(WINDOW dialog);
