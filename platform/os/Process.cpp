// Starting programs by argument vector with fork and exec; waiting with a
// time limit and ending a hung program's whole process group.
//
// Between fork and exec the child calls only async-signal-safe functions:
// everything it needs (argument array, directory) is prepared before the
// fork. A close-on-exec pipe carries errno back when exec fails, so the
// caller learns "could not start" instead of seeing exit code 127.
#include "platform/os/Process.h"

#include "platform/os/SystemInfo.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace os {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Time a process group gets between SIGTERM and SIGKILL.
constexpr milliseconds kTermGrace{500};

// The argument array for execvp, pointing into `argv`.
std::vector<char*> ExecArgs(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}

void WriteInt(int fd, int value)
{
    ssize_t n;
    do {
        n = ::write(fd, &value, sizeof value);
    } while (n < 0 && errno == EINTR);
}

// Reads one int; false at end of file.
bool ReadInt(int fd, int& value)
{
    ssize_t n;
    do {
        n = ::read(fd, &value, sizeof value);
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof value);
}

// In the child: own process group, default signal state, no inherited
// descriptors beyond 0-2, the working directory, then exec. Never returns.
[[noreturn]] void ExecChild(char* const* args, const char* dir, int errFd)
{
    ::setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        for (int fd = 3; fd < 4096; ++fd)
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    if (dir[0] != '\0' && ::chdir(dir) != 0) {
        WriteInt(errFd, errno);
        ::_exit(127);
    }
    ::execvp(args[0], args);
    WriteInt(errFd, errno);
    ::_exit(127);
}

struct Pipe {
    int read = -1;
    int write = -1;
    bool Open()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        read = fds[0];
        write = fds[1];
        return true;
    }
    void CloseWrite()
    {
        if (write >= 0)
            ::close(write);
        write = -1;
    }
    ~Pipe()
    {
        CloseWrite();
        if (read >= 0)
            ::close(read);
    }
};

std::string CheckArgs(const std::vector<std::string>& argv)
{
    if (argv.empty() || argv.front().empty())
        return "no program given";
    return {};
}

std::string StartFailure(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                         int err)
{
    std::string text = "cannot start " + argv.front();
    if (!dir.empty())
        text += " in " + dir.string();
    return text + ": " + LastErrorText(err);
}

// Waits for `pid` until `deadline`; true when it ended (status filled).
bool WaitUntil(pid_t pid, Clock::time_point deadline, int& status)
{
    milliseconds nap{1};
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR))
            return true;
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(nap, deadline - now));
        nap = std::min(nap * 2, milliseconds{20});
    }
}

void WaitForever(pid_t pid, int& status)
{
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Ends the process group of `pid` (SIGTERM, then SIGKILL) and reaps `pid`.
void EndGroup(pid_t pid, int& status)
{
    ::kill(-pid, SIGTERM);
    if (!WaitUntil(pid, Clock::now() + kTermGrace, status)) {
        ::kill(-pid, SIGKILL);
        WaitForever(pid, status);
    }
    // Members of the group that outlived the leader go as well.
    ::kill(-pid, SIGKILL);
}

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                         milliseconds timeout)
{
    ProcessResult result;
    result.error = CheckArgs(argv);
    if (!result.error.empty())
        return result;
    std::vector<char*> args = ExecArgs(argv);
    const std::string dir = workDir.string();
    Pipe errPipe;
    if (!errPipe.Open()) {
        result.error = StartFailure(argv, workDir, errno);
        return result;
    }

    const pid_t pid = ::fork();
    if (pid < 0) {
        result.error = StartFailure(argv, workDir, errno);
        return result;
    }
    if (pid == 0)
        ExecChild(args.data(), dir.c_str(), errPipe.write);

    ::setpgid(pid, pid); // also done by the child; whichever runs first wins
    errPipe.CloseWrite();
    int execErr = 0;
    int status = -1; // neither exited nor signalled, should waitpid fail
    if (ReadInt(errPipe.read, execErr)) {
        WaitForever(pid, status);
        result.error = StartFailure(argv, workDir, execErr);
        return result;
    }
    result.started = true;

    if (timeout.count() <= 0) {
        WaitForever(pid, status);
    } else if (!WaitUntil(pid, Clock::now() + timeout, status)) {
        result.timedOut = true;
        EndGroup(pid, status);
        result.error = argv.front() + " did not end within " + std::to_string(timeout.count()) +
                       " ms and was stopped";
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    return result;
}

int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                 std::string* error)
{
    auto fail = [&](std::string text, int err) {
        if (error)
            *error = std::move(text);
        errno = err;
        return -1;
    };
    if (std::string text = CheckArgs(argv); !text.empty())
        return fail(text, EINVAL);
    std::vector<char*> args = ExecArgs(argv);
    const std::string dir = workDir.string();
    // Two pipes, as the two writers race: the intermediate child sends the
    // program's pid on one, the program sends errno on the other only if
    // exec fails (an exec that succeeds closes it).
    Pipe pidPipe;
    Pipe execPipe;
    if (!pidPipe.Open() || !execPipe.Open())
        return fail(StartFailure(argv, workDir, errno), errno);

    // The intermediate child starts the program and ends at once, so the
    // program is adopted by init and never stays a zombie of ours.
    const pid_t middle = ::fork();
    if (middle < 0)
        return fail(StartFailure(argv, workDir, errno), errno);
    if (middle == 0) {
        const pid_t pid = ::fork();
        if (pid == 0)
            ExecChild(args.data(), dir.c_str(), execPipe.write);
        WriteInt(pidPipe.write, pid < 0 ? -errno : pid);
        ::_exit(0);
    }
    pidPipe.CloseWrite();
    execPipe.CloseWrite();
    int status = 0;
    WaitForever(middle, status);

    int pid = -1;
    if (!ReadInt(pidPipe.read, pid))
        return fail(StartFailure(argv, workDir, ECHILD), ECHILD);
    if (pid < 0)
        return fail(StartFailure(argv, workDir, -pid), -pid);
    int execErr = 0;
    if (ReadInt(execPipe.read, execErr))
        return fail(StartFailure(argv, workDir, execErr), execErr);
    if (error)
        error->clear();
    return pid;
}

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The program name: up to the next quote when quoted, else to a blank.
size_t ProgramName(std::string_view line, size_t i, std::string& out)
{
    if (i < line.size() && line[i] == '"') {
        const size_t end = line.find('"', i + 1);
        out.assign(line.substr(i + 1, end == std::string_view::npos ? end : end - i - 1));
        return end == std::string_view::npos ? line.size() : end + 1;
    }
    while (i < line.size() && !IsBlank(line[i]))
        out += line[i++];
    return i;
}

// One further argument from position `i` (not a blank); gives the position
// behind it.
size_t NextArgument(std::string_view line, size_t i, std::string& out)
{
    bool quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
        if (line[i] == '\\') {
            size_t n = 0;
            while (i < line.size() && line[i] == '\\')
                ++n, ++i;
            if (i < line.size() && line[i] == '"') {
                out.append(n / 2, '\\');
                if (n % 2 == 1) {
                    out += '"';
                    ++i;
                }
            } else {
                out.append(n, '\\');
            }
            continue;
        }
        if (line[i] == '"') {
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                out += '"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        out += line[i++];
    }
    return i;
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view line)
{
    std::vector<std::string> args;
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i]))
        ++i;
    if (i == line.size())
        return args;
    args.emplace_back();
    i = ProgramName(line, i, args.back());
    for (;;) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size())
            return args;
        args.emplace_back();
        i = NextArgument(line, i, args.back());
    }
}

bool ProcessAlive(int pid)
{
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

} // namespace os
