// The watch-folder scenario: the prepared network of the test data is
// opened, the VOSK input file is copied into the watched input folder, the
// watch folders are started from their list and run until an Esc key
// press 30 s later cancels them, and the list of import/export batch jobs
// is opened and closed. It starts no test and checks nothing: the lines
// the menu dispatcher writes for its commands are its trace in the log.
#include "SOURCE/autotest/Scenarios.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/KeyInput.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/kit/App.h"

#include <chrono>
#include <cstdint>
#include <system_error>
#include <thread>

namespace {

constexpr int kVoskOpenNetwork = 32017;
constexpr int kVoskWatchFolders = 20323;
constexpr int kVoskBatchList = 20326;
constexpr long kVoskEscapeAfterMs = 30000;
constexpr int kVoskListTabs = 5;
constexpr long kVoskPollMs = 100;

constexpr const char* kVoskNetwork = "IMEX_DATA/VOSK/ONLINE15/Netz/L1_11_13_FU9.ZLX";
constexpr const char* kVoskInput = "IMEX_DATA/VOSK/ONLINE15/VOSK_IN_TEST.txt";
constexpr const char* kVoskInputTarget = "IMEX_DATA/VOSK/ONLINE15/IN/VOSK_IN_TEST.txt";

void VoskQueue(int type, int value = 0)
{
    gAutoTest->EventList->Add(CDlgEvent(type, value));
}

void VoskQueueAlt(char letter)
{
    VoskQueue(TYPE_ALT_CHAR, letter);
    VoskQueue(TYPE_OK);
}

// Copies the input file into the watched folder; a missing source is
// reported by the copy itself and the scenario goes on.
void VoskHandInputFile(const std::filesystem::path& dir)
{
    char source[1024] = {};
    char target[1024] = {};
    (void)BuildPath(kVoskInput, dir, source, sizeof source);
    (void)BuildPath(kVoskInputTarget, dir, target, sizeof target);
    (void)CopyFileWithProgress(target, source);
}

// The watch folders run until they stop; the Esc key press of the worker
// arrives while the events are processed here.
void VoskWaitForWatchFolders()
{
    while (gWatchState.WatchFoldersRunning) {
        xvt_app_process_pending_events();
        // The kit's clock goes on with the time waited, so that the watch
        // folders' timer fires as often as in a real run.
        std::this_thread::sleep_for(std::chrono::milliseconds(kVoskPollMs));
        autotest::TestSleep(kVoskPollMs);
    }
    xvt_app_process_pending_events();
    gAutoTest->EventList->Clear();
}

} // namespace

int TestVoskWatchFolder(const std::filesystem::path& dir)
{
    if (gAutoTest == nullptr || gAutoTest->EventList == nullptr)
        return 0;
    std::error_code ec;
    std::filesystem::current_path(dir, ec);
    char network[1024] = {};
    (void)BuildPath(kVoskNetwork, dir, network, sizeof network);
    gAutoTest->EventList->Add(CDlgEvent(TYPE_CHARS_AND_RETURN, network));
    VoskQueue(TYPE_OK);
    TestMenuCommand(kVoskOpenNetwork);

    // The list's entry edited and confirmed, its settings confirmed, then
    // the start with the batch start dialog confirmed.
    VoskQueueAlt('B');
    VoskQueueAlt('E');
    VoskQueueAlt('S');
    VoskHandInputFile(dir);
    TestMenuCommand(kVoskWatchFolders);

    // The worker is joined when the scenario returns.
    const std::jthread escape([] { (void)EscapeThread(reinterpret_cast<void*>(intptr_t{kVoskEscapeAfterMs})); });
    VoskWaitForWatchFolders();

    VoskQueueAlt('B');
    for (int i = 0; i < kVoskListTabs; ++i)
        VoskQueue(TYPE_TAB);
    VoskQueue(TYPE_OK);
    TestMenuCommand(kVoskBatchList);
    return 0;
}
