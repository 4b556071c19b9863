// The channel between running instances of the program of one user: each
// instance listens on a Unix socket "<pid>.sock" in a private directory
// (mode 0700, owned by the user); a message is a number and a text, the
// answer a number. Peers of another user are refused (SO_PEERCRED).
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace os {

// Answers one message (number, text) of another instance.
using InstanceHandler = std::function<int(int id, const std::string& text)>;
// Told of every refused peer or broken request (a line of text).
using InstanceLog = std::function<void(const std::string& line)>;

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

    // Listens in dir on a thread of its own; every accepted message of a
    // peer of this user is answered by the handler (on that thread). 0, or
    // -1 with the reason in `error`.
    int Open(const std::filesystem::path& dir, InstanceHandler handler, InstanceLog log, std::string* error);
    // Stops listening and removes the socket.
    void Close();
    bool IsOpen() const { return mFd >= 0; }

private:
    void Serve();
    void ServeOne(int conn);

    int mFd = -1;
    std::filesystem::path mPath;
    InstanceHandler mHandler;
    InstanceLog mLog;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

// Sends (id, text) to the other instances listening in dir (this process
// left out), to the first that answers or to all: their answers, in the
// order asked. An instance of another user or one that does not answer
// within the timeout is left out; a socket nobody listens on is removed.
std::vector<int> SendToInstances(const std::filesystem::path& dir, int id, const std::string& text, bool toAll,
                                 int timeoutMs);

} // namespace os
