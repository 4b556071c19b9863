// Fault signals for the crash report: an alternate signal stack and one
// handler for SIGSEGV, SIGBUS, SIGFPE and SIGILL that hands the fault's facts
// to the program, plus the few async-signal-safe services such a handler
// may use (raw writes, the return addresses of the stack, the machine's
// memory figures). The handler never resumes the faulting thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace os {

// What the kernel tells about one fault.
struct FaultInfo {
    int signal = 0;           // SIGSEGV, SIGBUS, SIGFPE or SIGILL
    int code = 0;             // the signal's si_code
    uintptr_t address = 0;    // the faulting data address (si_addr)
    uintptr_t pc = 0;         // the faulting instruction
    uintptr_t sp = 0;         // the stack pointer at the fault
    int isWrite = -1;         // 1 write, 0 read, -1 unknown (page faults only)
};

// Kinds of fault, independent of signal numbers, for the program's naming table.
enum class FaultKind {
    AccessViolation,
    StackOverflow,
    Misalignment,
    InPageError,
    IllegalInstruction,
    PrivilegedInstruction,
    IntDivideByZero,
    IntOverflow,
    FltDivideByZero,
    FltOverflow,
    FltUnderflow,
    FltInexact,
    FltInvalid,
    FltSubscript,
    Breakpoint,
    Unknown,
};
FaultKind ClassifyFault(const FaultInfo& info);

using FaultHandler = void (*)(const FaultInfo& info);

// Installs `handler` for the four fault signals, running on an alternate
// stack of this thread (so a stack overflow can still be reported). The
// handler must only use async-signal-safe calls and must end the process
// (EndWithSignal). False when the signals cannot be set up.
bool InstallFaultHandler(FaultHandler handler);
// Gives the alternate stack to the calling thread (new worker threads).
bool InstallAltStackForThread();
// Restores the default action of `signal` and raises it again, so that the
// process ends with that signal (and a core file where the system keeps one).
[[noreturn]] void EndWithSignal(int signal);

// Up to `max` return addresses of the calling thread's stack, innermost
// first; across a signal frame the faulting instruction follows the
// handler's frames. Gives the count.
int CaptureStack(uintptr_t* frames, int max);
// The address the program's own executable was loaded at (addresses minus
// this are the offsets that addr2line takes), and the executable's path.
uintptr_t ProgramLoadAddress();
const char* ProgramPath();

// A write of the whole buffer to a file descriptor, retried on
// interruption; async-signal-safe.
void WriteAll(int fd, const char* bytes, size_t count);
// The descriptor of an open stream, -1 for null.
int StreamFd(std::FILE* stream);
// Creates or truncates `path` and writes `bytes`; async-signal-safe.
[[nodiscard]] bool WriteSmallFile(const char* path, const char* bytes, size_t count);
// MemTotal and MemAvailable of /proc/meminfo in KB; async-signal-safe.
bool ReadMemInfoKB(uint64_t& totalKB, uint64_t& availKB);
// Seconds since 1970 (UTC); async-signal-safe.
int64_t NowSeconds();
// The local time zone's offset from UTC in seconds now (daylight saving
// included); not signal-safe, taken before a fault.
int64_t LocalUtcOffset();

} // namespace os
