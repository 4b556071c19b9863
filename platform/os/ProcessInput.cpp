// Feeding a program its standard input with posix_spawn: the input goes
// through a stream socket, written with MSG_NOSIGNAL so that a program that
// stops reading gives EPIPE here instead of SIGPIPE; standard output and
// error come back through one pipe. Both ends are served by one poll loop,
// so a program that writes much while it reads cannot block us, and the
// time limit holds for the whole exchange.
#include "platform/os/ProcessInput.h"

#include "platform/os/SystemInfo.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace os {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr size_t kMaxOutput = 64 * 1024;
constexpr milliseconds kTermGrace{500};

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : mFd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { Close(); }
    int get() const { return mFd; }
    void Reset(int fd)
    {
        Close();
        mFd = fd;
    }
    void Close()
    {
        if (mFd >= 0)
            ::close(mFd);
        mFd = -1;
    }

private:
    int mFd = -1;
};

// The parent's and the child's ends of the input socket and output pipe.
struct Channels {
    Fd inParent, inChild, outParent, outChild;
    bool Open()
    {
        int sv[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
            return false;
        inParent.Reset(sv[0]);
        inChild.Reset(sv[1]);
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        outParent.Reset(fds[0]);
        outChild.Reset(fds[1]);
        return ::fcntl(inParent.get(), F_SETFL, O_NONBLOCK) == 0 && ::fcntl(outParent.get(), F_SETFL, O_NONBLOCK) == 0;
    }
};

// Spawns the program with the child ends as its descriptors 0, 1 and 2 in
// a process group of its own; 0 or the errno of the failure.
int Spawn(const std::vector<std::string>& argv, const std::string& dir, const Channels& ch, pid_t& pid)
{
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_adddup2(&actions, ch.inChild.get(), 0);
    posix_spawn_file_actions_adddup2(&actions, ch.outChild.get(), 1);
    posix_spawn_file_actions_adddup2(&actions, ch.outChild.get(), 2);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    if (!dir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    sigset_t none, pipeOnly;
    sigemptyset(&none);
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &pipeOnly);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int err = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return err;
}

// Writes what the socket takes of the rest of `input`; false when the
// program stopped reading.
bool WriteSome(int fd, std::string_view input, size_t& written)
{
    while (written < input.size()) {
        const ssize_t n = ::send(fd, input.data() + written, input.size() - written, MSG_NOSIGNAL);
        if (n > 0) {
            written += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

// Reads what the pipe holds; false at its end.
bool ReadSome(int fd, std::string& output)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            output.append(buffer, size_t(std::min(size_t(n), kMaxOutput - std::min(kMaxOutput, output.size()))));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

int RemainingMs(Clock::time_point deadline, bool unlimited)
{
    if (unlimited)
        return -1;
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    return int(std::clamp<long long>(left, 0, 1000));
}

// Serves input and output until the output ends (every holder of the pipe,
// the program and its children, closed it) or the deadline passes; false
// on the deadline.
bool Exchange(Channels& ch, std::string_view input, Clock::time_point deadline, bool unlimited,
              FedProcessResult& result)
{
    size_t written = 0;
    bool writing = true;
    if (input.empty()) {
        ::shutdown(ch.inParent.get(), SHUT_WR);
        writing = false;
        result.inputWritten = true;
    }
    for (;;) {
        if (!unlimited && Clock::now() >= deadline)
            return false;
        pollfd fds[2] = {{ch.outParent.get(), POLLIN, 0}, {ch.inParent.get(), POLLOUT, 0}};
        const int n = ::poll(fds, writing ? 2 : 1, RemainingMs(deadline, unlimited));
        if (n < 0 && errno != EINTR)
            return true;
        if (fds[0].revents != 0 && !ReadSome(ch.outParent.get(), result.output))
            return true;
        if (writing && fds[1].revents != 0) {
            const bool open = (fds[1].revents & (POLLERR | POLLHUP)) == 0 && WriteSome(ch.inParent.get(), input, written);
            if (!open || written == input.size()) {
                result.inputWritten = open;
                writing = false;
                ch.inParent.Close();
            }
        }
    }
}

bool WaitUntil(pid_t pid, Clock::time_point deadline, bool unlimited, int& status)
{
    milliseconds nap{1};
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, unlimited ? 0 : WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR))
            return true;
        if (unlimited)
            continue;
        const auto now = Clock::now();
        if (now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(nap, deadline - now));
        nap = std::min(nap * 2, milliseconds{20});
    }
}

void EndGroup(pid_t pid, int& status)
{
    ::kill(-pid, SIGTERM);
    if (!WaitUntil(pid, Clock::now() + kTermGrace, false, status)) {
        ::kill(-pid, SIGKILL);
        WaitUntil(pid, {}, true, status);
    }
    ::kill(-pid, SIGKILL);
}

} // namespace

FedProcessResult RunProcessWithInput(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                                     std::string_view input, milliseconds timeout)
{
    FedProcessResult result;
    if (argv.empty() || argv.front().empty()) {
        result.run.error = "no program given";
        return result;
    }
    Channels ch;
    pid_t pid = -1;
    const int err = ch.Open() ? Spawn(argv, workDir.string(), ch, pid) : errno;
    if (err != 0) {
        result.run.error = "cannot start " + argv.front() + ": " + LastErrorText(err);
        return result;
    }
    result.run.started = true;
    ch.inChild.Close();
    ch.outChild.Close();
    const bool unlimited = timeout.count() <= 0;
    const Clock::time_point deadline = Clock::now() + timeout;
    int status = -1;
    if (!Exchange(ch, input, deadline, unlimited, result) || !WaitUntil(pid, deadline, unlimited, status)) {
        result.run.timedOut = true;
        EndGroup(pid, status);
        result.run.error = argv.front() + " did not end within " + std::to_string(timeout.count()) +
                           " ms and was stopped";
    }
    if (WIFEXITED(status))
        result.run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.run.signal = WTERMSIG(status);
    return result;
}

} // namespace os
