// The channel between running instances of the program of one user: each
// instance listens on a Unix socket "<pid>.sock" in a private directory
// (mode 0700, owned by the user); a message is a number and a text of at
// most 1024 bytes, the answer a number. Peers of another user are refused
// (SO_PEERCRED), and so is a longer text.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace os {

// The longest text a message may carry.
inline constexpr size_t kMaxInstanceText = 1024;

// The open connection of one received message: the answer goes back
// through it, at most once; a reply dropped unanswered just closes it.
class InstanceReply {
public:
    explicit InstanceReply(int fd = -1) : mFd(fd) {}
    ~InstanceReply();
    InstanceReply(InstanceReply&& other) noexcept : mFd(other.mFd) { other.mFd = -1; }
    InstanceReply& operator=(InstanceReply&& other) noexcept;
    InstanceReply(const InstanceReply&) = delete;
    InstanceReply& operator=(const InstanceReply&) = delete;

    // Sends the answer and closes the connection; false when the sender
    // is gone.
    bool Answer(int value);

private:
    int mFd;
};

// Takes one accepted message (number, text) of another instance of this
// user; the answer may be given later, on any thread, through `reply`.
using InstanceHandler = std::function<void(int id, const std::string& text, InstanceReply reply)>;
// Told of every accepted message and every refused peer or broken request
// (a line of text).
using InstanceLog = std::function<void(const std::string& line)>;
// Called again and again while a sender waits for an answer.
using InstanceWait = std::function<void()>;

// "zolvex-instances" below $XDG_RUNTIME_DIR, or below `fallback` when that
// is not set.
std::filesystem::path InstanceChannelDir(const std::filesystem::path& fallback);
// Creates the directory with mode 0700 when missing; false when it cannot
// be made or is not a directory of this user with mode 0700.
bool PrepareInstanceChannelDir(const std::filesystem::path& dir);

class InstanceChannel {
public:
    InstanceChannel() = default;
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // Listens in dir on a thread of its own, which hands every accepted
    // message of a peer of this user to the handler. 0, or -1 with the
    // reason in `error`.
    int Open(const std::filesystem::path& dir, InstanceHandler handler, InstanceLog log, std::string* error);
    // Stops listening and removes the socket.
    void Close();
    bool IsOpen() const { return mFd >= 0; }
    const std::filesystem::path& SocketPath() const { return mPath; }

private:
    void Serve();
    void ServeOne(int conn);
    void Log(const std::string& line) const;

    int mFd = -1;
    std::filesystem::path mPath;
    InstanceHandler mHandler;
    InstanceLog mLog;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

// The answer of one instance: its process and what it answered.
struct InstanceAnswer {
    int pid = 0;
    int answer = 0;
};

// Sends (id, text) to the other instances listening in dir (this process
// left out), to the first that answers or to all: their answers, in the
// order asked. An instance of another user or one that does not answer
// within the timeout is left out; a socket nobody listens on is removed.
// A text over kMaxInstanceText bytes is sent to nobody. While it waits for
// an answer, `whileWaiting` (when given) is called every few milliseconds,
// so that the sender can serve the messages that reach it meanwhile.
std::vector<InstanceAnswer> SendToInstances(const std::filesystem::path& dir, int id, const std::string& text, bool toAll,
                                           int timeoutMs, const InstanceWait& whileWaiting = {});

} // namespace os
