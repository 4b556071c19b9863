// Classified messages of long work: information, warnings and errors are
// counted and listed in the persistent status window (mode 2), which shows
// an overall result at the end and keeps the messages in Status.log of the
// temporary directory. Without that window the messages go to the current
// log, or to a question when no network is open.
#pragma once

#include "SOURCE/dialogs/StatusWindowEntry.h"

#include <atomic>
#include <filesystem>

class CStatusWindow;

// Message classes.
inline constexpr int STATUS_INFO = 0x20000;
inline constexpr int STATUS_WARNING = 0x40000;
inline constexpr int STATUS_ERROR = 0x80000;

// The highest class reported since the persistent window was last reset.
extern std::atomic<int> gMaxMsgClass;

// One message of `cls`; `logType` names the log that holds its details (0
// none). Gives 1 when a question shown instead was answered with other than
// its first button, or the window's answer; else 0.
int StatusLog2Msg(int cls, int logType, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Adds a message to the persistent window (other windows: the fallback);
// gives the window's answer.
int ExtStatusAdd(CStatusWindow* window, int cls, int logType, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Shows the overall result (the larger of cls and gMaxMsgClass) with text
// textId, +1 for warnings, +2 for errors (0: texts 3813, 1346, 1309), and
// writes Status.log unless it is being read.
void FinishStatus(CStatusWindow* window, int cls, int textId);
// Opens the persistent window for the open network and shows Status.log in
// it; 1 when shown (or such a window is already open), else 0.
int ShowStatusLog();
// The file of the window's messages; 0 or -1.
int WriteStatusLog(CStatusWindow* window, const std::filesystem::path& path);
int ReadStatusLog(CStatusWindow* window, const std::filesystem::path& path);
// Lists the entries again whose class filter is on, counting them anew when
// resetCounters is set; -1 at an entry of an unknown class.
int ExtStatusRefill(CStatusWindow* window, int resetCounters);
// Empties the persistent window's messages and shows its progress again.
void ExtStatusReset(CStatusWindow* window);
// Entry `index`, null when there is none.
const CExtStatusEntry* ExtStatusEntry(const CStatusWindow* window, int index);
// The path of Status.log in the temporary directory.
std::filesystem::path StatusLogPath();

// The highest class since the last reset, and the reset.
int StatusMaxClass();
void StatusResetMaxClass();
