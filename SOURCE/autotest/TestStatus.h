// The status of a run of the automatic tests: its log, its status window,
// the counters of tests and errors and the queue of recorded dialog
// events, with the titles, comments and checks the tests report through.
#pragma once

#include "SOURCE/autotest/DlgEvents.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"

#include <cstdarg>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

class CStatusWindow;
class CFldRef;

// The caption and file of the test log, a log of its own type.
inline constexpr const char* kAutoTestLogName = "AutoTest.log";
inline constexpr const char* kAutoTestLogCaption = "Autotest";

class CTestStatus {
public:
    // Opens the status window and the test log and sets gAutoTestRunning.
    CTestStatus();
    // Closes what is open and clears gAutoTestRunning.
    ~CTestStatus();
    CTestStatus(const CTestStatus&) = delete;
    CTestStatus& operator=(const CTestStatus&) = delete;

    // A comment line (log and status window).
    void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void VPrintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    // The title of a new test, after an empty line; drops leftover events.
    void StartTest(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Ends a test with a check of the open network's element count.
    void CheckElementCount(int expected);
    // One line per table of the open network with its record count, as
    // the element count adds them up, so that a count that misses says
    // where.
    void LogTableCounts();
    // Ends a test without a check.
    void DoneNoCheck();
    // Checks one result field of object `objNo` of manager `mngr` against
    // the expected value with a relative tolerance; does not end a test.
    void CheckResult(uint16_t mngr, int objNo, CFldRef& fld, double expected, double tolerance);
    // One error line (counted in Errors), for failures the checks above do
    // not cover.
    void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The path of the next print file of the run: Print-NN.pdf in
    // PrintDir, numbered from 01 in the order of the prints.
    std::string NextPrintFile();

    // The path of the test log's file.
    const char* LogPath() const;
    // False when the test log could not be opened: a run then does not
    // start, since nothing it checks could be read afterwards.
    bool LogOpened() const { return mLogOpened; }
    // Closes the status window, then closes the log and shows it.
    void CloseAndShowLog();

    std::unique_ptr<CLogFile> Log;
    std::unique_ptr<CStatusWindow> StatusWin;
    std::unique_ptr<CDlgEventList> EventList;
    int32_t Errors = 0;
    int32_t TestsDone = 0;
    int32_t TestCount = 0;
    // Where the prints of the run go (the test directory).
    std::filesystem::path PrintDir;
    // The run's test directory, whose IMEX_DATA holds the import tests'
    // data; empty outside a run of the driver.
    std::filesystem::path TestDir;
    int32_t PrintCount = 0;

private:
    void Show(const char* text);
    void ClearEvents();

    LogTypeDef mLogType;
    bool mLogOpened = false;
};

// Formats into a buffer of `size` characters; a longer text is cut and
// ends in "..." to mark the cut.
void FormatBounded(char* out, size_t size, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
// Copies text into out (size characters), cut and marked the same way.
void CopyBounded(char* out, size_t size, const char* text);
