// The import test procedures: the answers each import's dialogs take,
// queued in the order the dialogs come, and the menu commands that run
// the imports.
#include "SOURCE/autotest/ImportTests.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/ImexTestHelpers.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"
#include "SOURCE/autotest/KeyInput.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCmdFlush = 32019;
constexpr int kCmdCloseNet = 32018;
constexpr int kCmdZundari = 20407;
constexpr int kCmdImexConfList = 20214;
// The sub-windows in which imports show their input files.
constexpr int kResultTextWin = 8;
constexpr long kFieldDefPollMs = 100;
constexpr long kFieldDefWaitMs = 60000;
// The field-definition dialog of a text table and its Cancel button.
constexpr int kFieldDefDialog = 135;
constexpr int kCancelButton = 2;

using imextest::Queue;
using imextest::QueueAlt;
using imextest::QueueDowns;

// A test starts with an empty queue and without the text windows of the
// imports before it.
void BeginImportTest(const std::string& title)
{
    gAutoTest->EventList->Clear();
    (void)gSubWinMgr.CloseSubs(kResultTextWin);
    gAutoTest->StartTest("%s", title.c_str());
}

// A test without its data file (its configuration or data directory was
// not found) runs no import, whose dialogs would wait for an answer
// nobody gives: one error, and the test counts as done.
bool HasDataFile(const CImexTestCase& test)
{
    if (!test.mFiles.empty())
        return true;
    gAutoTest->Error("#### ERROR: the import test \"%s\" has no data file", test.mName.c_str());
    ++gAutoTest->TestsDone;
    return false;
}

// The editing dialogs of the configuration walked through by keys.
void QueueEditWalk(const CImexTestCase& test)
{
    Queue(TYPE_PAUSE);
    QueueAlt('B');
    Queue(TYPE_PAUSE);
    if (test.mFlags & IMEXTEST_ODBC)
        QueueAlt('L');
    QueueAlt('B');
    QueueAlt('T');
    Queue(TYPE_RETURN);
    QueueAlt('F');
    Queue(TYPE_OK);
    Queue(TYPE_OK);
    QueueAlt('A');
    Queue(TYPE_OK);
    Queue(TYPE_OK);
}

// A first run of the list dialog that opens the field definitions of the
// configuration's text table; the worker works them through and closes
// them while the GUI thread keeps the events turning.
ImexKeyWorkerPtr RunTextDefFirst(const CImexTestCase& test, const ImportTestActions& actions)
{
    Queue(TYPE_PAUSE);
    QueueAlt('B');
    QueueAlt('A');
    Queue(TYPE_OK);
    Queue(TYPE_PAUSE);
    QueueAlt('B');
    sgTextDefThreadWait = 1;
    ImexKeyWorkerPtr worker = actions.StartTextDef();
    actions.Command(kCmdImexConfList, 0);
    sgTextDefThreadWait = 0;
    actions.WaitTextDefClosed();
    QueueDowns(test.mConfLine);
    return worker;
}

// The closing answers of the import: its start dialog, its questions and
// its summary.
void QueueImportClose()
{
    for (int i = 0; i < 4; ++i) {
        QueueAlt('A');
        QueueAlt('I');
        Queue(TYPE_RETURN);
    }
    for (int i = 0; i < 2; ++i) {
        QueueAlt('I');
        Queue(TYPE_RETURN);
    }
    QueueAlt('A');
}

void DefaultCommand(int command, int keepQueue) { TestMenuCommand(command, keepQueue); }
// Field definitions that the worker's keys did not close: cancelled and
// counted as a dialog without answer.
void CancelTextDefs()
{
    for (WINDOW dialog : kit::OpenDialogs()) {
        if (kit::DialogResNo(dialog) != kFieldDefDialog)
            continue;
        char title[256] = {};
        xvt_vobj_get_title(dialog, title, sizeof title);
        gAutoTest->Error("### ERROR: dialog %d \"%s\" got no answer and is cancelled", kFieldDefDialog, title);
        autotest::PostControlCommand(dialog, kCancelButton);
    }
    autotest::ProcessPendingEvents();
}

// The program's clock moves on while the events are processed, so that
// the worker's keys come; definitions that its keys do not close are given
// up after a minute.
void DefaultWaitTextDefClosed()
{
    for (long waited = 0; IsTextTableDefOpen != 0; waited += kFieldDefPollMs) {
        if (waited >= kFieldDefWaitMs) {
            CancelTextDefs();
            return;
        }
        autotest::TestSleep(kFieldDefPollMs);
    }
}

} // namespace

const ImportTestActions& DefaultImportTestActions()
{
    static const ImportTestActions kActions{DefaultCommand, StartODBCTypist, StartTextDefOptionsThread,
                                            DefaultWaitTextDefClosed};
    return kActions;
}

std::string ImportFilePath(const CImexTestCase& test, size_t i)
{
    return i < test.mFiles.size() ? (test.mDir / test.mFiles[i]).string() : std::string();
}

int QueueImportTarget(const fs::path& dir, const CImexTestCase& test, const ImportTestActions& actions)
{
    if (test.mFlags & IMEXTEST_OPEN_NET) {
        QueueAlt('J');
        Queue(TYPE_OK);
        return 0;
    }
    actions.Command(kCmdFlush, 1);
    actions.Command(kCmdCloseNet, 1);
    std::string network = "IMPORT_" + test.mName;
    Queue(TYPE_CHARS_AND_RETURN, (dir / MakeTestFileName(network)).string());
    Queue(TYPE_CHARS_AND_RETURN, test.mMedium);
    Queue(TYPE_OK);
    return 0;
}

int ZundariImportTest(const fs::path& dir, const CImexTestCase& test, const ImportTestActions& actions)
{
    BeginImportTest("Test Import Mettenmeier");
    if (!HasDataFile(test))
        return 0;
    Queue(TYPE_CHARS_AND_RETURN, ImportFilePath(test, 0));
    (void)QueueImportTarget(dir, test, actions);
    Queue(TYPE_OK);
    QueueAlt('K');
    Queue(TYPE_OK);
    Queue(TYPE_OK);
    actions.Command(kCmdZundari, 0);
    gAutoTest->CheckElementCount(test.mExpected);
    return 0;
}

int ConfigImportTest(const fs::path& dir, const CImexTestCase& test, const ImportTestActions& actions)
{
    BeginImportTest("Test Import Configuration \"" + test.mName + "\"");
    if (!HasDataFile(test))
        return 0;
    QueueDowns(test.mConfLine);
    const bool odbc = (test.mFlags & IMEXTEST_ODBC) != 0;
    const bool multi = (test.mFlags & IMEXTEST_MULTIFILE) != 0;
    ImexKeyWorkerPtr odbcWorker;
    ImexKeyWorkerPtr textDefWorker;
    if (odbc)
        odbcWorker = actions.StartOdbc(ImportFilePath(test, 0));
    if (test.mFlags & IMEXTEST_SHOW_TEXTDEF)
        textDefWorker = RunTextDefFirst(test, actions);
    else if (test.mFlags & IMEXTEST_EDIT_CONF)
        QueueEditWalk(test);
    QueueAlt('I');
    if (!multi && !odbc)
        Queue(TYPE_CHARS_AND_RETURN, ImportFilePath(test, 0));
    (void)QueueImportTarget(dir, test, actions);
    if (multi && !odbc)
        for (size_t i = 0; i < test.mFiles.size(); ++i) {
            QueueAlt('A');
            Queue(TYPE_CHARS_AND_RETURN, ImportFilePath(test, i));
        }
    QueueImportClose();
    actions.Command(kCmdImexConfList, 0);
    gAutoTest->CheckElementCount(test.mExpected);
    return 0;
}
