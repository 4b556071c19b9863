// Internal-error, fatal-error and file-error reports. Every report writes
// the crash marker first (while the trace file is open), then its block in
// the trace file, then shows its message, then dumps the call stack.
// Saving the network after a failure writes a recovery copy into a
// directory of its own: the state may be corrupt, and the network's own
// files must not be overwritten with it.
#include "SOURCE/base/Assert.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CrashHandling.h"
#include "SOURCE/base/HookSlot.h"
#include "SOURCE/base/InstanceMarkers.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/SystemReports.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/kit/App.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

int NoNetNameFile()
{
    TraceMsg(0, "*** NETNAME.TXT not written: no network files are part of this program\n");
    return -1;
}

int NoRecoveryCopy()
{
    if (!BaseIsNetworkOpen()) {
        TraceMsg(0, "*** No network open: no recovery copy needed\n");
        return 0;
    }
    TraceMsg(0, "*** Recovery copy NOT written: no network files are part of this program\n");
    return -1;
}

int NoReport(const char*)
{
    return 0;
}

void NoStatusWin() {}

constexpr InternalErrorHooks kDefaults{NoNetNameFile, NoRecoveryCopy, NoReport, NoStatusWin};

constinit InternalErrorHooks sHooks = kDefaults;
constinit std::atomic<InternalErrorAnswer> sAnswer{nullptr};

const char* const kStars44 = "********************************************\n";
const char* const kStars51 = "***************************************************\n";
const char* const kStars52 = "****************************************************\n";
const char* const kStars60 = "************************************************************\n";

// The source file's name without its directory ("\" or "/").
const char* FileName(const char* path)
{
    if (!path)
        return "";
    const char* name = path;
    for (const char* c = path; *c; ++c) {
        if (*c == '\\' || *c == '/')
            name = c + 1;
    }
    return name;
}

void VersionAndDateLines()
{
    char date[32], time[32];
    const std::tm* now = LocalTime64Ex(static_cast<int64_t>(std::time(nullptr)), 1, 1);
    std::strftime(date, sizeof date, "%m/%d/%y", now);
    std::strftime(time, sizeof time, "%H:%M:%S", now);
    TraceMsg(0, "*** Zolvex Vers.: %-12s %-12s      ***\n", gVersionText, gBuildDateText);
    TraceMsg(0, "*** Datum u.Zeit: %-12s %-12s      ***\n", date, time);
}

void MemoryBlock()
{
    char status[256];
    TraceMsg(0, "*** Belegung des Hauptspeichers und der Festplatte:\n");
    TraceMsg(0, "*** %s\n", GetMemoryStatusStr(status));
    TraceMsg(0, "%s", kStars60);
    LogProcessMemory();
    TraceMsg(0, "%s", kStars60);
}

void TraceBlock(const char* message, int32_t number, const char* suffix, const char* file, int line)
{
    TraceMsg(0, "\n");
    TraceMsg(0, "%s", kStars52);
    TraceMsg(0, "*** Internal Error: \"%s\" (%ld%s)\n", message, static_cast<long>(number), suffix);
    TraceMsg(0, "*** File \"%s\" Line %d\n", file, line);
    VersionAndDateLines();
    TraceMsg(0, "%s", kStars52);
    TraceMsg(0, "\n");
    MemoryBlock();
    TraceMsg(0, "*** ConfigDir: %s\n", gApplSetup.CONFIGDir.string().c_str());
    TraceMsg(0, "%s", kStars60);
    char lastError[257];
    GetLastErrorText(lastError, sizeof lastError);
    TraceMsg(0, "*** Last Windows Error: %s\n", lastError);
    TraceMsg(0, "%s", kStars60);
}

// Saves the open network as a recovery copy; the result is in the trace.
void SaveNetworkAfterFailure()
{
    int result = sHooks.SaveRecoveryCopy();
    if (result != 0)
        TraceMsg(0, "*** Saving the network after the error failed (%d)\n", result);
}

// Ends the program at the user's request after an error, through the
// kit's application end: every window gets E_DESTROY, the program's
// orderly end closes the trace file and removes the alive marker there,
// and the event loop ends once the failing handler has returned.
void TerminateOnRequest()
{
    TraceMsg(0, "User Decided to Terminate. ..\n");
    NoteEndOnError();
    xvt_app_destroy();
}

} // namespace

InternalErrorAnswer SetInternalErrorAnswer(InternalErrorAnswer answer)
{
    return sAnswer.exchange(answer);
}

InternalErrorHooks SetInternalErrorHooks(const InternalErrorHooks& hooks)
{
    const InternalErrorHooks before = sHooks;
    TakeHook(sHooks.WriteNetName, hooks.WriteNetName, kDefaults.WriteNetName);
    TakeHook(sHooks.SaveRecoveryCopy, hooks.SaveRecoveryCopy, kDefaults.SaveRecoveryCopy);
    TakeHook(sHooks.SendReport, hooks.SendReport, kDefaults.SendReport);
    TakeHook(sHooks.CloseTempStatusWin, hooks.CloseTempStatusWin, kDefaults.CloseTempStatusWin);
    return before;
}

int AssertFailed(const char* expression, const char* file, int line)
{
    return ReportInternalError(expression, 0, nullptr, file, line);
}

int InternalError(const char* message, int32_t number, const char* file, int line)
{
    return ReportInternalError(message, number, nullptr, file, line);
}

int InternalErrorNo(int32_t number, const char* file, int line)
{
    return ReportInternalError(nullptr, number, nullptr, file, line);
}

int ReportInternalError(const char* message, int32_t number, const char* extra, const char* file, int line)
{
    const char* text = message ? message : "Case Invalid";
    const char* name = FileName(file);
    std::string suffix = extra ? std::string(" ") + extra : std::string();
    // A failure while an internal error is being reported (a missing button
    // text, say) is only written to the trace: asking again would recurse
    // until the stack is gone.
    static thread_local int sgReporting = 0;
    if (sgReporting) {
        if (gTraceFile)
            TraceBlock(text, number, suffix.c_str(), name, line);
        return 0;
    }
    struct Nesting {
        Nesting() { ++sgReporting; }
        ~Nesting() { --sgReporting; }
    } nesting;
    char report[1024];
    std::snprintf(report, sizeof report, "Internal Error: \"%s\" (%ld%s); \nFile %s, \nline %d", text,
                  static_cast<long>(number), suffix.c_str(), name, line);
    if (gTraceFile) {
        WriteInstanceErrorFile();
        gUnattendedRun = 0;
        TraceBlock(text, number, suffix.c_str(), name, line);
        sHooks.SendReport(report);
    }
    if (const InternalErrorAnswer answer = sAnswer.load()) {
        answer(report);
        return 0;
    }
    BaseAsk(gButtonTexts.Continue, nullptr, nullptr, nullptr, "Internal Error: \"%s\" (%ld%s); \nFile %s, \nline %d",
             text, static_cast<long>(number), suffix.c_str(), name, line);
    DumpCallStackNow();
    return AskAfterInternalError();
}

int AskAfterInternalError()
{
    if (gTraceFile)
        std::fflush(gTraceFile);
    if (BaseIsNetworkOpen())
        sHooks.WriteNetName();
    int answer = BaseAsk(gButtonTexts.Continue, GetStr2(2213), GetStr3(2447), gButtonTexts.Cancel, "%s",
                          GetStr1(2214));
    if (answer == 0)
        return 0;
    if (answer == 3)
        throw kInternalErrorException;
    if (answer == 2)
        SaveNetworkAfterFailure();
    if (BaseAsk(gButtonTexts.Continue, nullptr, nullptr, GetStr2(2213), "%s", GetStr1(2215)) == 3)
        TerminateOnRequest();
    return 0;
}

void FatalError(const char* message, int32_t number, const char* file, int line)
{
    WriteInstanceErrorFile();
    const char* name = FileName(file);
    TraceMsg(0, "\n");
    TraceMsg(0, "%s", kStars51);
    TraceMsg(0, "*** Fatal Error: \"%s\"(%ld)\n", message, static_cast<long>(number));
    TraceMsg(0, "*** File \"%s\" Line %d\n", name, line);
    VersionAndDateLines();
    TraceMsg(0, "%s", kStars52);
    TraceMsg(0, "\n");
    BaseAsk(gButtonTexts.Continue, nullptr, nullptr, nullptr,
             "Fatal Internal Error: \"%s\" is not True (%ld); \nFile %s, \nLine %d", message,
             static_cast<long>(number), name, line);
    DumpCallStackNow();
    SaveNetworkAfterFailure();
    std::exit(-1);
}

void ReportOutOfMemory()
{
    const char* message = "Unable to allocate - ZOLVEX is out of memory";
    MessageDlogLastError("%s", message);
    char status[256];
    TraceMsg(0, "%s", kStars44);
    TraceMsg(0, "%s\n", message);
    TraceMsg(0, "%s", kStars44);
    LogWindowsVersion();
    TraceMsg(0, "Current memory Usage: \n*** %s\n", GetMemoryStatusStr(status));
    LogProcessMemory();
    TraceMsg(0, "%s", kStars60);
    DumpCallStackNow();
}

void ReportCaughtException(const char* description)
{
    sHooks.CloseTempStatusWin();
    gApplState.CommandBusy = 0;
    gApplState.DrawBusy = 0;
    gApplState.CalcBusy = 0;
    TraceMsg(0, "\n");
    TraceMsg(0, "%s", kStars51);
    TraceMsg(0, "*** Exception \"%s\" caught\n", description);
    TraceMsg(0, "%s", kStars51);
    BaseAsk(gButtonTexts.Continue, nullptr, nullptr, nullptr, "Internal Error: Exception \"%s\" caught", description);
}

void ReportReadWriteError(const char* path)
{
    BaseMessage("Unable to read/write file \"%s\"!", path);
}

// Callers pass texts fetched by number, often from GetStr1's buffer, which
// fetching the frame text would overwrite: both are copied first, and the
// system error the caller is reporting is kept across the copies.
void ReportFileError(const char* message, const char* path)
{
    const int err = errno;
    const std::string what = message ? message : GetStr2(1341);
    const std::string where = path ? path : "";
    const char* format = GetStr1(2216);
    errno = err;
    MessageDlogLastError(format, what.c_str(), where.c_str());
}

void ReportFileErrorLog(const char* message, const char* path)
{
    const int err = errno;
    const std::string what = message ? message : "";
    const std::string where = path ? path : "";
    char text[1024];
    std::snprintf(text, sizeof text, GetStr1(2217), what.c_str(), where.c_str());
    errno = err;
    OemUmlautsToAnsi(text);
    MessageDlogLastError("%s", text);
    TraceMsg(0, "*** %s\n", text);
}
