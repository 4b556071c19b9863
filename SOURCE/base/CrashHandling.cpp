// Crash report and call-stack dumps. The dump is written straight to the
// trace file's descriptor (the trace stream is unbuffered) by one writer
// that formats without the C library, so the same code serves a fault
// handler and an ordinary internal error.
#include "SOURCE/base/CrashHandling.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/InstanceMarkers.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/SystemReports.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/kit/App.h"
#include "platform/os/CrashSignals.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

int gModalBoxShown = 0;
int gXvtErrorCount = 0;

namespace {

constexpr const char* kStars52 = "****************************************************\n";
constexpr const char* kStars60 = "************************************************************\n";
constexpr int kMaxFrames = 62;

struct CodeName {
    uint32_t code;
    const char* name;
};
constexpr CodeName kExceptionNames[] = {
    {0x80000001, "GUARD PAGE"},          {0x80000002, "DATATYPE MISALIGNMENT"},
    {0x80000003, "BREAKPOINT"},          {0x80000004, "SINGLE STEP"},
    {0xC0000005, "ACCESS VIOLATION"},    {0xC0000006, "IN PAGE ERROR"},
    {0xC000001D, "ILLEGAL INSTRUCTION"}, {0xC0000025, "NONCONTINUABLE EXCEPTION"},
    {0xC0000026, "INVALID DISPOSITION"}, {0xC000008C, "ARRAY BOUNDS EXCEEDED"},
    {0xC000008D, "FLT DENORMAL OPERAND"}, {0xC000008E, "FLT DIVIDE BY ZERO"},
    {0xC000008F, "FLT INEXACT RESULT"},  {0xC0000090, "FLT INVALID OPERATION"},
    {0xC0000091, "FLT OVERFLOW"},        {0xC0000092, "FLT STACK CHECK"},
    {0xC0000093, "FLT UNDERFLOW"},       {0xC0000094, "INT DIVIDE BY ZERO"},
    {0xC0000095, "INT OVERFLOW"},        {0xC0000096, "PRIV INSTRUCTION"},
    {0xC00000FD, "STACK OVERFLOW"},
};

// The Windows exception code a fault kind stood for.
uint32_t ExceptionCode(os::FaultKind kind)
{
    switch (kind) {
    case os::FaultKind::AccessViolation: return 0xC0000005;
    case os::FaultKind::StackOverflow: return 0xC00000FD;
    case os::FaultKind::Misalignment: return 0x80000002;
    case os::FaultKind::InPageError: return 0xC0000006;
    case os::FaultKind::IllegalInstruction: return 0xC000001D;
    case os::FaultKind::PrivilegedInstruction: return 0xC0000096;
    case os::FaultKind::IntDivideByZero: return 0xC0000094;
    case os::FaultKind::IntOverflow: return 0xC0000095;
    case os::FaultKind::FltDivideByZero: return 0xC000008E;
    case os::FaultKind::FltOverflow: return 0xC0000091;
    case os::FaultKind::FltUnderflow: return 0xC0000093;
    case os::FaultKind::FltInexact: return 0xC000008F;
    case os::FaultKind::FltInvalid: return 0xC0000090;
    case os::FaultKind::FltSubscript: return 0xC000008C;
    case os::FaultKind::Breakpoint: return 0x80000003;
    case os::FaultKind::Unknown: break;
    }
    return 0xE0000000;
}

// A line buffer that formats without the C library (async-signal-safe)
// and writes whole lines to a descriptor.
class SafeWriter {
public:
    explicit SafeWriter(int fd) : mFd(fd) {}
    ~SafeWriter() { Flush(); }

    SafeWriter& Str(const char* s)
    {
        for (; s && *s; ++s)
            Put(*s);
        return *this;
    }
    SafeWriter& Hex(uint64_t v, int minDigits)
    {
        char digits[16];
        int n = 0;
        do {
            digits[n++] = "0123456789ABCDEF"[v & 0xF];
            v >>= 4;
        } while (v && n < 16);
        for (int i = n; i < minDigits; ++i)
            Put('0');
        while (n)
            Put(digits[--n]);
        return *this;
    }
    SafeWriter& Dec(int64_t v, int width = 0)
    {
        char digits[24];
        int n = 0;
        const bool negative = v < 0;
        uint64_t u = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        do {
            digits[n++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u);
        for (int i = n + (negative ? 1 : 0); i < width; ++i)
            Put(' ');
        if (negative)
            Put('-');
        while (n)
            Put(digits[--n]);
        return *this;
    }
    SafeWriter& Two(int v) // two digits with a leading zero
    {
        Put(static_cast<char>('0' + v / 10 % 10));
        Put(static_cast<char>('0' + v % 10));
        return *this;
    }
    void Flush()
    {
        os::WriteAll(mFd, mBuf, mLen);
        mLen = 0;
    }

private:
    void Put(char c)
    {
        if (mLen == sizeof mBuf)
            Flush();
        mBuf[mLen++] = c;
    }
    int mFd;
    char mBuf[512];
    size_t mLen = 0;
};

// What the fault handler must know beforehand: it may not allocate or
// read files through the C library.
struct CrashContext {
    char markerPath[4096] = "";
    char tempDir[4096] = "";
    char versionLines[512] = "";
    int64_t utcOffset = 0;
};
CrashContext gCrash;
std::atomic<bool> gDumpInProgress{false};

void PrepareCrashContext()
{
    const std::string marker = (gApplSetup.TEMPDir / "INSTERR.BIN").string();
    std::snprintf(gCrash.markerPath, sizeof gCrash.markerPath, "%s", gApplSetup.TEMPDir.empty() ? "" : marker.c_str());
    std::snprintf(gCrash.tempDir, sizeof gCrash.tempDir, "%s", gApplSetup.TEMPDir.c_str());
    char* text = nullptr;
    size_t len = 0;
    if (std::FILE* mem = open_memstream(&text, &len)) {
        LogWindowsVersion(mem);
        std::fclose(mem);
        std::snprintf(gCrash.versionLines, sizeof gCrash.versionLines, "%s", text ? text : "");
        std::free(text);
    }
    gCrash.utcOffset = os::LocalUtcOffset();
}

// The memory figures without the C library.
void WriteMemoryLine(SafeWriter& w, const char* indent)
{
    uint64_t totalKB = 0;
    uint64_t availKB = 0;
    w.Str(indent);
    if (os::ReadMemInfoKB(totalKB, availKB)) {
        w.Dec(static_cast<int64_t>(totalKB / 1024 + 1)).Str("MB RAM | PhysAvailHeap: ");
        w.Dec(static_cast<int64_t>(availKB + 1)).Str("KB (").Dec(static_cast<int64_t>(availKB * 100 / totalKB));
        w.Str("% Free)");
    }
    w.Str("\n");
}

// Local date MM/DD/YY and time HH:MM:SS of now, from the offset taken at
// installation (civil-from-days, no library call).
void WriteDateTime(SafeWriter& w)
{
    const int64_t t = os::NowSeconds() + gCrash.utcOffset;
    int64_t days = t / 86400;
    const int64_t secs = t % 86400;
    days += 719468;
    const int64_t era = days / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    w.Two(month).Str("/").Two(day).Str("/").Two(year % 100).Str(" ");
    w.Two(static_cast<int>(secs / 3600)).Str(":").Two(static_cast<int>(secs / 60 % 60)).Str(":");
    w.Two(static_cast<int>(secs % 60));
}

void WriteFrame(SafeWriter& w, int n, uintptr_t address)
{
    w.Str("*** ").Dec(n, 2).Str(" called from ").Hex(address, 8).Str("\n");
}

// The whole dump, async-signal-safe. `fault` is the faulting instruction
// (0 without a fault context).
void WriteDump(int fd, uintptr_t fault)
{
    SafeWriter w(fd);
    w.Str(kStars52).Str("*** Belegung des Hauptspeichers und der Festplatte:\n");
    WriteMemoryLine(w, "*** ");
    w.Str(kStars52).Str(gCrash.versionLines).Str("*** CallStack:\n").Str(kStars52);
    w.Str("*** Program ").Str(os::ProgramPath()).Str(" loaded at ").Hex(os::ProgramLoadAddress(), 8).Str("\n");
    uintptr_t frames[kMaxFrames];
    const int count = os::CaptureStack(frames, kMaxFrames);
    for (int i = 0; i < count; ++i)
        WriteFrame(w, i, frames[i]);
    w.Str("\n\n").Str(kStars52).Str("*** Extended CallStack:\n");
    // Frame contents of the old 32-bit walk have no counterpart: the frames
    // from the fault (or from the caller) are listed.
    int first = 1;
    if (fault) {
        w.Str("\n  Fault Occured At ").Hex(fault, 8).Str("\n");
        for (int i = 0; i < count; ++i)
            if (frames[i] == fault)
                first = i;
    }
    for (int i = first; i < count; ++i) {
        if (!fault && i == 2)
            w.Str(kStars52).Str("         Error Occured Here:\n");
        WriteFrame(w, i - first, frames[i]);
    }
    w.Str(kStars60).Str("*** Bitte senden Sie diese Datei (kein FAX!) an:         ***\n").Str(kStars60);
    w.Str("*** den ZOLVEX-Support, mit einer Beschreibung, was zuletzt ***\n");
    w.Str("*** getan wurde (Adresse: Hilfe / Info).                    ***\n");
    w.Str(kStars60).Str("\n\n").Str("   Belegung des Hauptspeichers und der Festplatte:\n");
    WriteMemoryLine(w, "   ");
    w.Flush();
}

// The fault handler: marker, report, stack; then the process ends.
void OnFault(const os::FaultInfo& info)
{
    // Inside the fault handler nothing can be done about a marker that was
    // not written; the report below is written either way.
    if (gCrash.markerPath[0])
        (void)os::WriteSmallFile(gCrash.markerPath, " ", 1);
    gUnattendedRun = 0;
    const uint32_t code = ExceptionCode(os::ClassifyFault(info));
    const char* name = ExceptionName(code);
    const int fd = os::StreamFd(gTraceFile);
    if (fd >= 0 && !gDumpInProgress.exchange(true)) {
        SafeWriter w(fd);
        w.Str(kStars52).Str("*** Ein Systemfehler ist Aufgetreten:\n");
        w.Str("*** ZOLVEX-Version: ").Str(gVersionText).Str(" ").Str(gBuildDateText).Str("\n");
        w.Str("*** Datum und Zeit: ");
        WriteDateTime(w);
        w.Str("\n*** Fehler ").Hex(code, 8).Str(": ").Str(name).Str("\n").Str(kStars52);
        w.Str("***   Adresse: ").Hex(info.pc, 8).Str("\n");
        w.Str("***     Flags: ").Hex(0, 8).Str("\n").Str(kStars52);
        if (code == 0xC0000005) {
            w.Str("*** Attempted to ").Str(info.isWrite == 1 ? "write" : "read").Str(" to ");
            w.Hex(info.address, 8).Str(" (Next Line is a Dummy)\n");
            w.Str("*** -1 called from ").Hex(info.address, 8).Str("\n");
        }
        w.Flush();
        WriteDump(fd, info.pc);
    } else if (fd >= 0) {
        os::WriteAll(fd, "\n***\n*** Recursive Stack Dump skipped\n***\n", 42);
    }
    SafeWriter err(2);
    err.Str("ZOLVEX: Ein Systemfehler ist Aufgetreten: ").Hex(code, 8).Str(" ").Str(name);
    // Where the report is: a batch program's temporary directory is not
    // known to its user otherwise.
    err.Str(" (see the trace file");
    if (gCrash.tempDir[0] && fd >= 0)
        err.Str(" in ").Str(gCrash.tempDir);
    err.Str(")\n");
}

} // namespace

const char* ExceptionName(uint32_t code)
{
    for (const CodeName& entry : kExceptionNames)
        if (entry.code == code)
            return entry.name;
    return "(unknown)";
}

void DumpCallStack(uintptr_t faultAddress)
{
    if (gStackDumpOff) {
        TraceMsg(0, "\n***\n*** Stack Dump Disabled\n***\n");
        return;
    }
    if (!gTraceFile)
        return;
    if (gDumpInProgress.exchange(true)) {
        TraceMsg(0, "\n***\n*** Recursive Stack Dump skipped\n***\n");
        return;
    }
    if (!gCrash.versionLines[0])
        PrepareCrashContext();
    std::fflush(gTraceFile);
    WriteDump(os::StreamFd(gTraceFile), faultAddress);
    gDumpInProgress = false;
}

void DumpCallStackNow()
{
    DumpCallStack(0);
}

bool TopLevelExceptionFilter()
{
    PrepareCrashContext();
    return os::InstallFaultHandler(OnFault);
}

long XvtErrorHandler(XVT_ERRMSG err, long /*context*/)
{
    if (!err)
        return 1;
    if (err->msgId != 0x1240003)
        WriteInstanceErrorFile();
    char label[65], message[65], category[65], function[65], file[65], line[65];
    const unsigned long severityLabel = err->severity == SEV_WARNING ? ERRMSG_LABEL_WARNING
                                        : err->severity == SEV_ERROR ? ERRMSG_LABEL_ERROR
                                                                     : ERRMSG_LABEL_FATAL;
    xvt_errmsg_get_text(severityLabel, label, sizeof label);
    xvt_errmsg_get_text(err->msgId, message, sizeof message);
    xvt_errmsg_get_text(ERRMSG_LABEL_CATEGORY, category, sizeof category);
    xvt_errmsg_get_text(ERRMSG_LABEL_FUNCTION, function, sizeof function);
    xvt_errmsg_get_text(ERRMSG_LABEL_FILE, file, sizeof file);
    xvt_errmsg_get_text(ERRMSG_LABEL_LINE, line, sizeof line);
    char text[1024];
    std::snprintf(text, sizeof text, "%s %s\n[%s%s]\n\n%s%s\n%s%s %s%d\n", label, message, category, err->category,
                  function, err->function, file, err->file, line, err->line);
    if (gTraceFile) {
        char date[32] = "";
        char clock[32] = "";
        if (const std::tm* tm = LocalTime64Ex(static_cast<int64_t>(std::time(nullptr)), 1, 1)) {
            std::strftime(date, sizeof date, "%m/%d/%y", tm);
            std::strftime(clock, sizeof clock, "%H:%M:%S", tm);
        }
        TraceMsgRaw("\n%s*** XVT-Error\n%s", kStars52, text);
        TraceMsgRaw("\n%s*** Zolvex Vers.: %-12s %-12s      ***\n*** Datum u.Zeit: %-12s %-12s      ***\n%s\n",
                    kStars52, gVersionText, gBuildDateText, date, clock, kStars52);
    }
    if (err->msgId == 0x1240003 || err->msgId == 0x1230004)
        return 1;
    if (err->severity == SEV_WARNING || err->severity == SEV_ERROR) {
        MessageDlogLastError("%s", text);
        DumpCallStackNow();
    } else {
        BaseAsk(gButtonTexts.Ok, nullptr, nullptr, nullptr, "%s", text);
        // The stack goes into the trace before the application's end
        // closes it.
        DumpCallStackNow();
        xvt_app_destroy();
    }
    if (err->severity == SEV_ERROR && ++gXvtErrorCount >= 24)
        xvt_errmsg_sig(SEV_FATAL, ERRMSG_TOO_MANY_ERRORS, "XvtErrorHandler", __FILE__, 989);
    return 1;
}
