// The automatic tests' run flag, status, log and typist without a test
// driver: no run is ever under way.
#include "SOURCE/autotest/AutoTest.h"

#include "SOURCE/base/Trace.h"

#include <cstdarg>
#include <cstdio>

int gAutoTestRunning = 0;
CAutoTestStatus* gAutoTest = nullptr;

void AutoTestLog(CAutoTestStatus* log, const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // No test log exists without a running test: the line is kept in the
    // trace file, where it is not lost.
    TraceMsg(1, "AutoTestLog%s: %s\n", log ? "" : " (no test running)", line);
}

void EventTypistIdle(WINDOW)
{
    // No input is ever queued without a running test.
}
