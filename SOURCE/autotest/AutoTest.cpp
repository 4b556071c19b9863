// The automatic tests' run flag and status, the test log's comment lines
// and the idle notification of the waiting modal dialogs.
#include "SOURCE/autotest/AutoTest.h"

#include "SOURCE/autotest/EventTypist.h"
#include "SOURCE/autotest/KeyInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/imex/OdbcLogin.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Window.h"

#include <cstdarg>

int gAutoTestRunning = 0;
CTestStatus* gAutoTest = nullptr;

bool AutoTestPrintFile(std::string& path)
{
    if (gAutoTestRunning == 0 || gAutoTest == nullptr)
        return false;
    path = gAutoTest->NextPrintFile();
    return true;
}

namespace {
// The native message number of the idle notification.
constexpr int kEnterIdleMsg = 0x0121;
// How long a dialog that got no queued answer waits before it is cancelled.
constexpr long long kUnansweredDialogMs = 10000;
// How long the dialog that a worker's keys answer waits for them, in steps.
constexpr long long kWorkerDialogMs = 30000;
constexpr long long kWorkerPollMs = 100;
// The command id of a dialog's Cancel button.
constexpr int kCancelCommand = 2;

size_t QueuedEvents()
{
    return gAutoTest != nullptr && gAutoTest->EventList != nullptr ? gAutoTest->EventList->Count() : 0;
}

// A dialog that waits in vain is cancelled: the run counts the error and
// goes on. A dialog that ignores Cancel is closed.
int CancelDialog(WINDOW dialog)
{
    char title[256] = {};
    xvt_vobj_get_title(dialog, title, sizeof title);
    if (gAutoTest != nullptr)
        gAutoTest->Error("### ERROR: dialog %d \"%s\" got no answer and is cancelled", kit::DialogResNo(dialog),
                         title);
    autotest::PostControlCommand(dialog, kCancelCommand);
    autotest::ProcessPendingEvents();
    if (xvt_vobj_is_valid(dialog)) {
        EVENT close{};
        close.type = E_CLOSE;
        xvt_win_dispatch_event(dialog, &close);
    }
    // A dialog that stays open even so is not waited for again.
    return xvt_vobj_is_valid(dialog) ? 0 : 1;
}

// Nobody answers a dialog during an unattended test run: one that waits
// with no answer queued is cancelled after the bound.
int CancelUnansweredDialog(WINDOW dialog)
{
    kit::WaitOnClock(kUnansweredDialogMs);
    if (!xvt_vobj_is_valid(dialog))
        return 1;
    if (QueuedEvents() > 0)
        return PlayDialogEvents(dialog, kEnterIdleMsg, 0, 0);
    return CancelDialog(dialog);
}

// The ODBC connection dialog stands for the ODBC driver's own data-source
// selection, which only the keys of the ODBC worker answer: it takes no
// queued event (those belong to the dialogs after it) and is waited for
// while the clock moves the worker on; one that the keys do not close is
// cancelled after the bound.
int WaitForWorkerKeys(WINDOW dialog)
{
    for (long long waited = 0; waited < kWorkerDialogMs && xvt_vobj_is_valid(dialog); waited += kWorkerPollMs)
        kit::WaitOnClock(kWorkerPollMs);
    return xvt_vobj_is_valid(dialog) ? CancelDialog(dialog) : 1;
}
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

int EventTypistIdle(WINDOW dialog)
{
    if (!gAutoTestRunning || gAutoTest == nullptr)
        return 0;
    if (kit::DialogResNo(dialog) == ODBC_CONNECT_DLG)
        return WaitForWorkerKeys(dialog);
    const size_t before = QueuedEvents();
    // A modeless dialog that took its answers stays open for the user, as
    // it would on the desktop; only a modal one waits for an answer.
    if (before == 0)
        return xvt_vobj_get_type(dialog) == WD_MODAL ? CancelUnansweredDialog(dialog) : 0;
    (void)PlayDialogEvents(dialog, kEnterIdleMsg, 0, 0);
    return QueuedEvents() < before ? 1 : 0;
}
