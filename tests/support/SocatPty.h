// A pair of connected pseudo-terminals made by socat: what one side writes,
// the other reads, as over a serial cable between the program and a
// device. The two ends are reached by the links End() and Peer(); the pair
// is gone when the object is (socat is ended).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zlxtest {

class SocatPty {
public:
    // Starts socat with the two links below `dir`; Ready() tells whether
    // both ends appeared.
    explicit SocatPty(const std::filesystem::path& dir);
    ~SocatPty();
    SocatPty(const SocatPty&) = delete;
    SocatPty& operator=(const SocatPty&) = delete;

    bool Ready() const { return mReady; }
    // The end the program opens, and the device's end.
    const std::filesystem::path& End() const { return mEnd; }
    const std::filesystem::path& Peer() const { return mPeer; }

    // Writes bytes into the device's end; false when it cannot be written.
    bool Send(std::string_view bytes) const;
    // What reaches the device's end within `ms` milliseconds, stopping
    // early once `want` bytes arrived.
    std::string Receive(size_t want, int ms) const;
    // Ends socat, so that the program's end hangs up.
    void Stop();

private:
    std::filesystem::path mEnd;
    std::filesystem::path mPeer;
    int mPid = -1;
    int mPeerFd = -1;
    bool mReady = false;
};

} // namespace zlxtest
