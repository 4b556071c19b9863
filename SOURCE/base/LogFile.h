// Protocol objects: a CLogFile writes the protocol of one operation into
// the file of its log type, optionally with a second log type that gets
// the lines of the error kinds ("Import.log" with "Import.err"). Lines are
// echoed into the status window's pending line and error lines are
// counted. The most recent protocol is the current one (gCurLog), so that
// nested code writes to it with CurLogPrintf.
#pragma once

#include "SOURCE/base/KyxTTime.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

// Kinds of lines.
inline constexpr int LOG_MAIN = 0x20000;    // main file only
inline constexpr int LOG_BOTH = 0x40000;    // main file and second file
inline constexpr int LOG_ERROR = 0x80000;   // error line: both files, counted
inline constexpr int LOG_NOECHO = 0x10000;  // added: not echoed into the status window

// Flags of Open.
inline constexpr int LOGF_NOTCURRENT = 1;
inline constexpr int LOGF_CURRENT2 = 2;
inline constexpr int LOGF_APPEND = 4;
inline constexpr int LOGF_EMPTYHEADER = 8;
inline constexpr int LOGF_NOFOOTER = 0x10;
inline constexpr int LOGF_NOECHO = 0x10000;

class LogTypeDef;

class CLogFile {
public:
    CLogFile(int mainType, int secondType, int flags);
    // A closed log, opened later with OpenFiles.
    CLogFile() = default;
    ~CLogFile();
    CLogFile(const CLogFile&) = delete;
    CLogFile& operator=(const CLogFile&) = delete;

    // Opens the files of the types; 1 when opening one failed, else 0.
    [[nodiscard]] int Open(int mainType, int secondType, int flags);
    [[nodiscard]] int OpenFiles(const LogTypeDef* mainType, const LogTypeDef* secondType, int flags);
    // Opens the file of a log type outside the numbered ones (no second
    // file); 0, or 1 when it could not be opened.
    [[nodiscard]] int OpenOwnType(const LogTypeDef& type, int flags);
    // One formatted line (at most 4095 characters) of `kind`.
    void Printf(int kind, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void VPrintf(int kind, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
    // Footers, closing, deleting an unused second file; harmless twice.
    void Close();
    // Closes and shows the main file with the title text (0: the caption).
    void CloseAndShow(int titleTextId, int option);

    int ErrorCount() const { return mErrorCount; }
    std::FILE* MainFile() const { return mFile; }
    std::FILE* SecondFile() const { return mFile2; }
    const char* MainPath() const { return mPath; }
    const char* SecondPath() const { return mPath2; }
    int Flags() const { return mFlags; }

private:
    void CloseStream(std::FILE*& stream);

    int mErrorCount = 0;
    std::FILE* mFile = nullptr;
    std::FILE* mFile2 = nullptr;
    char mPath[513] = {};
    char mPath2[513] = {};
    char mCaption[129] = {};
    char mCaption2[129] = {};
    int mFlags = 0;
    int mSecondWritten = 0;
    int mLogType = 0;
};

// The current protocol and the current second protocol; null when none.
// Set and read under the protocol section (critical section 2).
extern CLogFile* gCurLog;
extern CLogFile* gCurLog2;
// The calculation's own protocol, which the calculation control opens and
// closes; null while no calculation protocol is open.
extern CLogFile* gCalcLog;
// The current time of the time-dependent simulation, set by its driver
// before each step; cleared (relative 0) while none runs. Section headers
// of the protocols show it.
extern CTTime gQelaTime;

// Lines into gCurLog / gCurLog2; nothing when it is null or has no file.
void CurLogPrintf(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
void CurLog2Printf(int kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
// A dated section of the calculation protocol (error kind).
void LogSectionHeader(CLogFile* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Flushes the current protocols and the calculation's own protocol.
void FlushCurLogs();
// The write position of the stream open for that log type; 0 when none.
long LogFilePos(int logType);
// The echo of a line into the status window's pending line.
void LogEchoStatus(int kind, const char* text);
void ClearPendingLine();
std::string PendingLine();
// Text 3513 with the error count of gCurLog when it is above 0, else
// empty; in a buffer of the calling thread.
const char* CurLogErrorText();
