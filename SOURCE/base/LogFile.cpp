// Protocol objects: opening the files of a log type with their headers,
// formatted lines under the protocol section, the echo into the status
// window's pending line, error counting, and closing with the footer.
//
// Lines reach the second file only when their kind holds 0x40000 or
// 0x80000, and an error line (0x80000) is counted once, by the protocol it
// is written to, whatever the echo does.
#include "SOURCE/base/LogFile.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CalcStepHook.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WindowHooks.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <map>
#include <system_error>

CLogFile* gCurLog = nullptr;
CLogFile* gCurLog2 = nullptr;
CLogFile* gCalcLog = nullptr;
CTTime gQelaTime;

namespace {

constexpr size_t kLineSize = 4096;

// The streams open per log type; one type may be open in several
// protocols at once, each stream has its own entry.
std::multimap<int, std::FILE*> sgCurrentLogs;
// The status window's pending line, shared by all protocols.
char sPendingLine[kLineSize] = {};

bool WritesSecondFile(int kind) { return (kind & (LOG_BOTH | LOG_ERROR)) != 0; }

void LocalDateAndTime(char* date, char* time)
{
    GetLocalDateStr(date);
    time[0] = '\0';
    if (const std::tm* tm = LocalTime64Ex(static_cast<int64_t>(std::time(nullptr)), 1, 1))
        std::strftime(time, 64, "%H:%M:%S", tm);
}

// The header of a newly opened file; `appendForm` is the dated separator
// used when appending.
void WriteHeader(std::FILE* f, int flags, const char* appendForm)
{
    char date[256];
    char time[64];
    LocalDateAndTime(date, time);
    if (flags & LOGF_EMPTYHEADER) {
        std::fputs("\n", f);
    } else if (flags & LOGF_APPEND) {
        std::fprintf(f, appendForm, date, time);
    } else {
        char user[256];
        char computer[256];
        GetUserAndComputerName(user, computer);
        std::fprintf(f, "%s %s %s\n\n", date, time, user);
    }
}

std::FILE* OpenProtocolFile(const LogTypeDef& type, char* path, size_t size, int flags)
{
    type.Path(path, size);
    std::FILE* f = std::fopen(path, (flags & LOGF_APPEND) ? "a+" : "w+");
    if (!f) {
        TraceMsg(0, "### Unable to open Logfile \"%s\"\n", path);
        CanWriteFile(path, 0);
    }
    return f;
}

void FormatLine(char* text, const char* format, va_list args)
{
    std::vsnprintf(text, kLineSize, format, args);
    if (gLanguage == 0)
        OemUmlautsToAnsi(text);
}

int NoCalcStep() { return 0; }

constinit CalcStepHook sCalcStep = NoCalcStep;

// The calculation step of the open network's general parameters.
int CalcStepNumber() { return sCalcStep(); }

} // namespace

CalcStepHook SetCalcStepHook(CalcStepHook hook)
{
    const CalcStepHook before = sCalcStep;
    sCalcStep = hook ? hook : NoCalcStep;
    return before;
}

CLogFile::CLogFile(int mainType, int secondType, int flags)
{
    // A log that could not be opened stays closed and drops its lines; the
    // failure is in the trace file.
    (void)Open(mainType, secondType, flags);
}

CLogFile::~CLogFile()
{
    Close();
}

int CLogFile::Open(int mainType, int secondType, int flags)
{
    const bool mainOk = mainType > NULL_LOG && mainType < MAXLOGTYPES && gLogTypes[mainType];
    const bool secondOk = secondType > NULL_LOG && secondType < MAXLOGTYPES && gLogTypes[secondType];
    if (!mainOk) {
        AssertFailed("Typ > NULL_LOG && Typ < MAXLOGTYPES", __FILE__, __LINE__);
        return 1;
    }
    const int result = OpenFiles(gLogTypes[mainType].get(), secondOk ? gLogTypes[secondType].get() : nullptr, flags);
    if (mFile2)
        sgCurrentLogs.emplace(secondType, mFile2);
    if (mFile)
        sgCurrentLogs.emplace(mainType, mFile);
    std::snprintf(mCaption, sizeof mCaption, "%s", gLogTypes[mainType]->Caption());
    if (secondOk)
        std::snprintf(mCaption2, sizeof mCaption2, "%s", gLogTypes[secondType]->Caption());
    mLogType = mainType;
    return result != 0 ? 1 : 0;
}

int CLogFile::OpenOwnType(const LogTypeDef& type, int flags)
{
    const int result = OpenFiles(&type, nullptr, flags);
    if (mFile)
        sgCurrentLogs.emplace(NULL_LOG, mFile);
    mLogType = NULL_LOG;
    return result != 0 ? 1 : 0;
}

int CLogFile::OpenFiles(const LogTypeDef* mainType, const LogTypeDef* secondType, int flags)
{
    mFlags = flags;
    mFile2 = nullptr;
    mFile = OpenProtocolFile(*mainType, mPath, sizeof mPath, flags);
    if (!mFile)
        return -1;
    std::snprintf(mCaption, sizeof mCaption, "%s", mainType->Caption());
    WriteHeader(mFile, flags, "\n\n== %s %s ==============================\n");
    if (secondType) {
        mFile2 = OpenProtocolFile(*secondType, mPath2, sizeof mPath2, flags);
        if (mFile2)
            WriteHeader(mFile2, flags, "\n\n == %s %s ==============================\n");
    }
    mSecondWritten = 0;
    {
        CCritSectLock lock(CRIT_SECT_PROTOCOL);
        if (!(flags & LOGF_NOTCURRENT)) {
            if (flags & LOGF_CURRENT2)
                gCurLog2 = this;
            else
                gCurLog = this;
        }
        if (!(flags & LOGF_NOECHO))
            sPendingLine[0] = '\0';
        mErrorCount = 0;
    }
    return 0;
}

void CLogFile::Printf(int kind, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    VPrintf(kind, format, args);
    va_end(args);
}

void CLogFile::VPrintf(int kind, const char* format, va_list args)
{
    CCritSectLock lock(CRIT_SECT_PROTOCOL);
    char text[kLineSize];
    FormatLine(text, format, args);
    if (!(mFlags & LOGF_NOECHO))
        LogEchoStatus(kind, text);
    if (mFile)
        std::fputs(text, mFile);
    if (mFile2 && WritesSecondFile(kind)) {
        std::fputs(text, mFile2);
        mSecondWritten = 1;
    }
    if (kind & LOG_ERROR)
        ++mErrorCount;
}

void CLogFile::CloseStream(std::FILE*& stream)
{
    auto it = sgCurrentLogs.begin();
    while (it != sgCurrentLogs.end() && it->second != stream)
        ++it;
    if (it == sgCurrentLogs.end()) {
        AssertFailed("it != sgCurrentLogs.end()", __FILE__, __LINE__);
        return;
    }
    sgCurrentLogs.erase(it);
    if (!(mFlags & LOGF_NOFOOTER)) {
        char date[256];
        char time[64];
        LocalDateAndTime(date, time);
        std::fprintf(stream, "\n%s %s ZOLVEX %s", date, time, gVersionText);
    }
    std::fclose(stream);
    stream = nullptr;
}

void CLogFile::Close()
{
    if (mFile)
        CloseStream(mFile);
    if (mFile2) {
        CloseStream(mFile2);
        if (!mFile2 && !mSecondWritten && !(mFlags & LOGF_APPEND)) {
            std::error_code ec;
            std::filesystem::remove(mPath2, ec);
        }
    }
    CCritSectLock lock(CRIT_SECT_PROTOCOL);
    if (gCurLog == this)
        gCurLog = nullptr;
    if (gCurLog2 == this)
        gCurLog2 = nullptr;
    std::fflush(nullptr);
    if (!(mFlags & LOGF_NOECHO))
        sPendingLine[0] = '\0';
}

void CLogFile::CloseAndShow(int titleTextId, int option)
{
    Close();
    const std::filesystem::path path(mPath);
    BaseOpenResultTextWin(path.parent_path(), path.filename().c_str(), titleTextId ? GetStr1(titleTextId) : mCaption,
                      0, option);
}

namespace {

void PrintToCurrent(CLogFile* const& current, int kind, const char* format, va_list args)
{
    CCritSectLock lock(CRIT_SECT_PROTOCOL);
    if (current && current->MainFile())
        current->VPrintf(kind, format, args);
}

} // namespace

void CurLogPrintf(int kind, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintToCurrent(gCurLog, kind, format, args);
    va_end(args);
}

void CurLog2Printf(int kind, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintToCurrent(gCurLog2, kind, format, args);
    va_end(args);
}

void LogSectionHeader(CLogFile* log, const char* format, ...)
{
    if (!log)
        return;
    static const char* const kSeparator = "\n=====================================================\n ";
    log->Printf(LOG_ERROR, "%s", kSeparator);
    char when[64];
    gQelaTime.FormatLocal(when, sizeof when, 5);
    log->Printf(LOG_ERROR, GetStr1(3861), when, CalcStepNumber() + 1);
    if (format) {
        va_list args;
        va_start(args, format);
        log->VPrintf(LOG_ERROR, format, args);
        va_end(args);
    }
    log->Printf(LOG_ERROR, "%s", kSeparator);
}

void FlushCurLogs()
{
    CCritSectLock lock(CRIT_SECT_PROTOCOL);
    for (CLogFile* log : {gCurLog, gCurLog2})
        if (log && log->MainFile())
            std::fflush(log->MainFile());
    for (CLogFile* log : {gCurLog, gCurLog2})
        if (log && log->SecondFile())
            std::fflush(log->SecondFile());
    if (gCalcLog) {
        if (gCalcLog->MainFile())
            std::fflush(gCalcLog->MainFile());
        else
            AssertFailed("mFile", __FILE__, __LINE__);
    }
}

long LogFilePos(int logType)
{
    CCritSectLock lock(CRIT_SECT_PROTOCOL);
    auto range = sgCurrentLogs.equal_range(logType);
    if (range.first == range.second)
        return 0;
    return std::ftell(std::prev(range.second)->second);
}

void LogEchoStatus(int kind, const char* text)
{
    if (kind & LOG_NOECHO)
        return;
    CCritSectLock lock(CRIT_SECT_PROTOCOL);
    if (IsBlankStr(text)) {
        if (std::strchr(text, '\n')) {
            const size_t len = std::strlen(sPendingLine);
            if (len + 1 < kLineSize) {
                sPendingLine[len] = '\n';
                sPendingLine[len + 1] = '\0';
            }
        }
        return;
    }
    if (std::strchr(sPendingLine, '\n'))
        std::snprintf(sPendingLine, kLineSize, "%s", text);
    else
        std::strncat(sPendingLine, text, kLineSize - 1 - std::strlen(sPendingLine));
}

void ClearPendingLine()
{
    CCritSectLock lock(CRIT_SECT_PROTOCOL);
    sPendingLine[0] = '\0';
}

std::string PendingLine()
{
    CCritSectLock lock(CRIT_SECT_PROTOCOL);
    return sPendingLine;
}

const char* CurLogErrorText()
{
    thread_local char buffer[512];
    buffer[0] = '\0';
    CCritSectLock lock(CRIT_SECT_PROTOCOL);
    if (gCurLog && gCurLog->ErrorCount() > 0)
        std::snprintf(buffer, sizeof buffer, GetStr1(3513), gCurLog->ErrorCount());
    return buffer;
}
