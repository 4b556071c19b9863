// The built-in automatic tests as the rest of the program sees them: the
// run flag, the status of the running test run, its log and the typist
// that plays the queued answers into a modal dialog that waits for input.
#pragma once

#include "platform/kit/KitTypes.h"

#include <string>

// The status of the running automatic test run.
class CTestStatus;

// Not 0 while the automatic tests run (set and cleared by the test run).
extern int gAutoTestRunning;
// The running test run's status; null while no automatic test runs.
extern CTestStatus* gAutoTest;

// Appends one printf-formatted comment line to the test log of the running
// run; without a running run the line goes to the trace file only.
void AutoTestLog(CTestStatus* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
// While the automatic tests run, every print goes into a PDF file of the
// test directory instead of to a printer: true with the next file's path
// (Print-01.pdf, Print-02.pdf, ...); false while no test run is running.
bool AutoTestPrintFile(std::string& path);
// A modal dialog of the program waits for input: while the tests run, the
// queued answers are played into it. 1 when answers were played.
int EventTypistIdle(WINDOW dialog);
