#include "tests/support/SocatPty.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace zlxtest {

SocatPty::SocatPty(const std::filesystem::path& dir) : mEnd(dir / "tty-program"), mPeer(dir / "tty-device")
{
    const std::string end = "pty,rawer,link=" + mEnd.string();
    const std::string peer = "pty,rawer,link=" + mPeer.string();
    std::vector<std::string> argv = {"socat", end, peer};
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "socat", nullptr, nullptr, args.data(), environ) != 0)
        return;
    mPid = pid;
    // socat makes the links once both terminals exist.
    for (int i = 0; i < 400 && !mReady; ++i) {
        std::error_code ec;
        mReady = std::filesystem::exists(mEnd, ec) && std::filesystem::exists(mPeer, ec);
        if (!mReady)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (mReady)
        mPeerFd = ::open(mPeer.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    mReady = mPeerFd >= 0;
}

SocatPty::~SocatPty()
{
    Stop();
}

void SocatPty::Stop()
{
    if (mPeerFd >= 0)
        ::close(mPeerFd);
    mPeerFd = -1;
    if (mPid > 0) {
        ::kill(mPid, SIGTERM);
        int status = 0;
        (void)::waitpid(mPid, &status, 0);
    }
    mPid = -1;
}

bool SocatPty::Send(std::string_view bytes) const
{
    size_t done = 0;
    while (mPeerFd >= 0 && done < bytes.size()) {
        const ssize_t put = ::write(mPeerFd, bytes.data() + done, bytes.size() - done);
        if (put > 0) {
            done += size_t(put);
        } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else {
            pollfd p{mPeerFd, POLLOUT, 0};
            (void)::poll(&p, 1, 100);
        }
    }
    return done == bytes.size();
}

std::string SocatPty::Receive(size_t want, int ms) const
{
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (mPeerFd >= 0 && got.size() < want) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{mPeerFd, POLLIN, 0};
        if (::poll(&p, 1, int(left)) <= 0)
            continue;
        char buf[256];
        const ssize_t n = ::read(mPeerFd, buf, sizeof buf);
        if (n > 0)
            got.append(buf, size_t(n));
    }
    return got;
}

} // namespace zlxtest
