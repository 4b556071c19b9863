// Fault signals: sigaction with SA_SIGINFO on an alternate stack, the
// classification of (signal, si_code) and the async-signal-safe helpers of
// the crash report. Stack capture uses glibc's backtrace, loaded once at
// installation so that the handler does not load libgcc.
#include "platform/os/CrashSignals.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

extern "C" char __executable_start;

namespace os {
namespace {

FaultHandler gHandler = nullptr;
constexpr size_t kAltStackSize = 256 * 1024;
constexpr uintptr_t kStackOverflowReach = 64 * 1024;
char gExePath[4096] = "";

void OnFault(int signal, siginfo_t* info, void* context)
{
    FaultInfo fault;
    fault.signal = signal;
    fault.code = info->si_code;
    fault.address = reinterpret_cast<uintptr_t>(info->si_addr);
#if defined(__x86_64__)
    const auto* uc = static_cast<const ucontext_t*>(context);
    fault.pc = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
    fault.sp = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
    if (signal == SIGSEGV)
        fault.isWrite = (uc->uc_mcontext.gregs[REG_ERR] & 2) ? 1 : 0;
#else
    (void)context;
#endif
    if (gHandler)
        gHandler(fault);
    EndWithSignal(signal);
}

} // namespace

FaultKind ClassifyFault(const FaultInfo& info)
{
    switch (info.signal) {
    case SIGSEGV: {
        const uintptr_t distance = info.address > info.sp ? info.address - info.sp : info.sp - info.address;
        if (info.sp != 0 && distance < kStackOverflowReach)
            return FaultKind::StackOverflow;
        return FaultKind::AccessViolation;
    }
    case SIGBUS:
        return info.code == BUS_ADRALN ? FaultKind::Misalignment : FaultKind::InPageError;
    case SIGILL:
        return (info.code == ILL_PRVOPC || info.code == ILL_PRVREG) ? FaultKind::PrivilegedInstruction
                                                                   : FaultKind::IllegalInstruction;
    case SIGTRAP:
        return FaultKind::Breakpoint;
    case SIGFPE:
        switch (info.code) {
        case FPE_INTDIV: return FaultKind::IntDivideByZero;
        case FPE_INTOVF: return FaultKind::IntOverflow;
        case FPE_FLTDIV: return FaultKind::FltDivideByZero;
        case FPE_FLTOVF: return FaultKind::FltOverflow;
        case FPE_FLTUND: return FaultKind::FltUnderflow;
        case FPE_FLTRES: return FaultKind::FltInexact;
        case FPE_FLTINV: return FaultKind::FltInvalid;
        case FPE_FLTSUB: return FaultKind::FltSubscript;
        default: return FaultKind::Unknown;
        }
    default:
        return FaultKind::Unknown;
    }
}

bool InstallAltStackForThread()
{
    // One stack per thread, kept for the thread's life (the kernel uses it
    // until the thread ends).
    static thread_local std::vector<char> altStack;
    if (!altStack.empty())
        return true;
    altStack.resize(kAltStackSize);
    stack_t ss{};
    ss.ss_sp = altStack.data();
    ss.ss_size = altStack.size();
    return sigaltstack(&ss, nullptr) == 0;
}

bool InstallFaultHandler(FaultHandler handler)
{
    void* warmUp[2];
    backtrace(warmUp, 2); // loads the unwinder now, not inside the handler
    ProgramPath();
    gHandler = handler;
    if (!InstallAltStackForThread())
        return false;
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        if (sigaction(signal, &action, nullptr) != 0)
            return false;
    return true;
}

void EndWithSignal(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    syscall(SYS_tgkill, getpid(), syscall(SYS_gettid), signal);
    _exit(128 + signal);
}

int CaptureStack(uintptr_t* frames, int max)
{
    static_assert(sizeof(void*) == sizeof(uintptr_t));
    return backtrace(reinterpret_cast<void**>(frames), max);
}

uintptr_t ProgramLoadAddress()
{
    return reinterpret_cast<uintptr_t>(&__executable_start);
}

const char* ProgramPath()
{
    if (gExePath[0] == '\0') {
        ssize_t n = readlink("/proc/self/exe", gExePath, sizeof gExePath - 1);
        gExePath[n > 0 ? n : 0] = '\0';
    }
    return gExePath;
}

void WriteAll(int fd, const char* bytes, size_t count)
{
    while (fd >= 0 && count > 0) {
        ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
}

int StreamFd(std::FILE* stream)
{
    return stream ? fileno(stream) : -1;
}

bool WriteSmallFile(const char* path, const char* bytes, size_t count)
{
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    WriteAll(fd, bytes, count);
    close(fd);
    return true;
}

bool ReadMemInfoKB(uint64_t& totalKB, uint64_t& availKB)
{
    int fd = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0)
        return false;
    buf[n] = '\0';
    auto field = [&](const char* name) -> uint64_t {
        for (const char* p = buf; *p; ++p) {
            const char* a = p;
            const char* b = name;
            while (*b && *a == *b) {
                ++a;
                ++b;
            }
            if (*b == '\0') {
                while (*a == ' ' || *a == ':')
                    ++a;
                uint64_t v = 0;
                while (*a >= '0' && *a <= '9')
                    v = v * 10 + static_cast<uint64_t>(*a++ - '0');
                return v;
            }
            while (*p && *p != '\n')
                ++p;
            if (!*p)
                break;
        }
        return 0;
    };
    totalKB = field("MemTotal");
    availKB = field("MemAvailable");
    return totalKB != 0;
}

int64_t NowSeconds()
{
    return static_cast<int64_t>(time(nullptr));
}

int64_t LocalUtcOffset()
{
    const time_t now = time(nullptr);
    struct tm local {};
    localtime_r(&now, &local);
    return static_cast<int64_t>(local.tm_gmtoff);
}

} // namespace os
