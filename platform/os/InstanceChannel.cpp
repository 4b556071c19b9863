// Unix-socket channel between the instances of one user.
#include "platform/os/InstanceChannel.h"

#include <array>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace os {
namespace {

constexpr const char* kDirName = "zolvex-instances";
constexpr const char* kSuffix = ".sock";
constexpr int kPollMs = 100;
constexpr int kWaitSliceMs = 5;
constexpr int kPeerTimeoutMs = 2000;

void PutU32(unsigned char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t GetU32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void SetTimeout(int fd, int ms)
{
    timeval tv{ms / 1000, (ms % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

bool WriteAll(int fd, const void* data, size_t n)
{
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

bool ReadAll(int fd, void* data, size_t n)
{
    char* p = static_cast<char*>(data);
    while (n > 0) {
        const ssize_t r = ::recv(fd, p, n, 0);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        p += r;
        n -= size_t(r);
    }
    return true;
}

bool FillAddress(const std::filesystem::path& path, sockaddr_un& addr)
{
    addr = {};
    addr.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// The peer's credentials; false when they cannot be read.
bool PeerCredentials(int fd, ucred& cred)
{
    socklen_t len = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0;
}

// Waits for the four bytes of the answer until the deadline, calling
// whileWaiting between short polls.
bool AwaitAnswer(int fd, int timeoutMs, const InstanceWait& whileWaiting, std::array<unsigned char, 4>& reply)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, whileWaiting ? kWaitSliceMs : timeoutMs);
        if (ready > 0)
            return ReadAll(fd, reply.data(), reply.size());
        if (ready < 0 && errno != EINTR)
            return false;
        if (whileWaiting)
            whileWaiting();
    }
    return false;
}

// The answer of the instance at `path`; false when it gave none.
bool AskOne(const std::filesystem::path& path, int id, const std::string& text, int timeoutMs,
            const InstanceWait& whileWaiting, InstanceAnswer& answer)
{
    sockaddr_un addr;
    if (!FillAddress(path, addr))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        const bool stale = errno == ECONNREFUSED;
        ::close(fd);
        if (stale) {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
        return false;
    }
    SetTimeout(fd, timeoutMs);
    ucred cred{};
    bool ok = PeerCredentials(fd, cred) && cred.uid == getuid();
    const uint32_t len = uint32_t(text.size());
    std::array<unsigned char, 8> head{};
    PutU32(head.data(), uint32_t(id));
    PutU32(head.data() + 4, len);
    std::array<unsigned char, 4> reply{};
    ok = ok && WriteAll(fd, head.data(), head.size()) && WriteAll(fd, text.data(), len) &&
         AwaitAnswer(fd, timeoutMs, whileWaiting, reply);
    ::close(fd);
    if (ok)
        answer = {int(cred.pid), int32_t(GetU32(reply.data()))};
    return ok;
}

} // namespace

InstanceReply::~InstanceReply()
{
    if (mFd >= 0)
        ::close(mFd);
}

InstanceReply& InstanceReply::operator=(InstanceReply&& other) noexcept
{
    if (this != &other) {
        if (mFd >= 0)
            ::close(mFd);
        mFd = other.mFd;
        other.mFd = -1;
    }
    return *this;
}

bool InstanceReply::Answer(int value)
{
    if (mFd < 0)
        return false;
    std::array<unsigned char, 4> reply{};
    PutU32(reply.data(), uint32_t(value));
    const bool sent = WriteAll(mFd, reply.data(), reply.size());
    ::close(mFd);
    mFd = -1;
    return sent;
}

std::filesystem::path InstanceChannelDir(const std::filesystem::path& fallback)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::filesystem::path base = runtime && *runtime ? std::filesystem::path(runtime) : fallback;
    return base / kDirName;
}

bool PrepareInstanceChannelDir(const std::filesystem::path& dir)
{
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st{};
    if (::lstat(dir.c_str(), &st) != 0)
        return false;
    return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0777) == 0700;
}

InstanceChannel::~InstanceChannel()
{
    Close();
}

int InstanceChannel::Open(const std::filesystem::path& dir, InstanceHandler handler, InstanceLog log,
                          std::string* error)
{
    Close();
    auto fail = [error](const std::string& why) {
        if (error)
            *error = why;
        return -1;
    };
    if (!PrepareInstanceChannelDir(dir))
        return fail("the directory \"" + dir.string() + "\" is not a private directory of this user");
    mPath = dir / (std::to_string(getpid()) + kSuffix);
    sockaddr_un addr;
    if (!FillAddress(mPath, addr))
        return fail("the socket path \"" + mPath.string() + "\" is too long");
    std::error_code ec;
    std::filesystem::remove(mPath, ec);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return fail(std::string("socket: ") + std::strerror(errno));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
        const std::string why = std::strerror(errno);
        ::close(fd);
        std::string text = "\"";
        text += mPath.string();
        text += "\": ";
        text += why;
        return fail(text);
    }
    mFd = fd;
    mHandler = std::move(handler);
    mLog = std::move(log);
    mStop = false;
    mThread = std::thread([this] { Serve(); });
    return 0;
}

void InstanceChannel::Close()
{
    if (mFd < 0)
        return;
    mStop = true;
    if (mThread.joinable())
        mThread.join();
    ::close(mFd);
    mFd = -1;
    std::error_code ec;
    std::filesystem::remove(mPath, ec);
}

void InstanceChannel::Serve()
{
    while (!mStop) {
        pollfd p{mFd, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0)
            continue;
        const int conn = ::accept4(mFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (conn < 0)
            continue;
        ServeOne(conn);
    }
}

void InstanceChannel::Log(const std::string& line) const
{
    if (mLog)
        mLog(line);
}

// Takes over `conn`: it is closed here or travels with the reply.
void InstanceChannel::ServeOne(int conn)
{
    InstanceReply reply(conn);
    SetTimeout(conn, kPeerTimeoutMs);
    ucred cred{};
    if (!PeerCredentials(conn, cred) || cred.uid != getuid()) {
        Log("instance message refused: the sender (process " + std::to_string(cred.pid) + ", user " +
            std::to_string(cred.uid) + ") is another user");
        return;
    }
    std::array<unsigned char, 8> head{};
    if (!ReadAll(conn, head.data(), head.size())) {
        Log("instance message of process " + std::to_string(cred.pid) + " refused: incomplete");
        return;
    }
    const int id = int32_t(GetU32(head.data()));
    const uint32_t len = GetU32(head.data() + 4);
    if (len > kMaxInstanceText) {
        Log("instance message " + std::to_string(id) + " of process " + std::to_string(cred.pid) +
            " refused: its text of " + std::to_string(len) + " bytes is longer than " +
            std::to_string(kMaxInstanceText));
        return;
    }
    std::string text(len, '\0');
    if (len > 0 && !ReadAll(conn, text.data(), len)) {
        Log("instance message " + std::to_string(id) + " of process " + std::to_string(cred.pid) +
            " refused: its text is incomplete");
        return;
    }
    Log("instance message " + std::to_string(id) + " accepted from process " + std::to_string(cred.pid) + ": \"" +
        text + "\"");
    if (mHandler)
        mHandler(id, text, std::move(reply));
}

std::vector<InstanceAnswer> SendToInstances(const std::filesystem::path& dir, int id, const std::string& text,
                                            bool toAll, int timeoutMs, const InstanceWait& whileWaiting)
{
    std::vector<InstanceAnswer> answers;
    if (text.size() > kMaxInstanceText)
        return answers;
    std::error_code ec;
    const std::string own = std::to_string(getpid()) + kSuffix;
    std::vector<std::filesystem::path> peers;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == kSuffix && entry.path().filename() != own)
            peers.push_back(entry.path());
    for (const auto& peer : peers) {
        InstanceAnswer answer;
        if (!AskOne(peer, id, text, timeoutMs, whileWaiting, answer))
            continue;
        answers.push_back(answer);
        if (!toAll)
            break;
    }
    return answers;
}

} // namespace os
