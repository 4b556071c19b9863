// The automatic tests' run flag and status, the test log's comment lines
// and the idle notification of the waiting modal dialogs.
#include "SOURCE/autotest/AutoTest.h"

#include "SOURCE/autotest/EventTypist.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/Trace.h"

#include <cstdarg>

int gAutoTestRunning = 0;
CTestStatus* gAutoTest = nullptr;

namespace {
// The native message number of the idle notification.
constexpr int kEnterIdleMsg = 0x0121;
} // namespace

void AutoTestLog(CTestStatus* log, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    if (log != nullptr) {
        log->VPrintf(format, args);
    } else {
        char line[512];
        FormatBounded(line, sizeof line, format, args);
        TraceMsg(1, "AutoTestLog (no test running): %s\n", line);
    }
    va_end(args);
}

int AutoTestEventsQueued()
{
    return gAutoTestRunning && gAutoTest != nullptr && gAutoTest->EventList != nullptr &&
                   !gAutoTest->EventList->IsEmpty()
               ? 1
               : 0;
}

int EventTypistIdle(WINDOW dialog)
{
    const CDlgEventList* queue = gAutoTest != nullptr ? gAutoTest->EventList.get() : nullptr;
    const size_t before = queue != nullptr ? queue->Count() : 0;
    (void)PlayDialogEvents(dialog, kEnterIdleMsg, 0, 0);
    queue = gAutoTest != nullptr ? gAutoTest->EventList.get() : nullptr;
    return gAutoTestRunning && queue != nullptr && queue->Count() < before ? 1 : 0;
}
