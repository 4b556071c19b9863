// Threads with a chosen stack size. std::thread cannot set one, so the
// thread is made with POSIX thread attributes; it is joined, never detached.
#pragma once

#include <cstddef>
#include <functional>

namespace os {

// The stack size a thread asked for `bytes` gets: rounded up to a whole
// number of pages and at least the system's minimum.
size_t ThreadStackSize(size_t bytes);

class Thread {
public:
    Thread() = default;
    // Joins a thread that is still joinable.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts `fn` on a new thread with a stack of ThreadStackSize(stackBytes).
    // False when the thread could not be made or one is still joinable.
    bool Start(size_t stackBytes, std::function<void()> fn);
    // Waits for the thread to end; nothing when none is joinable.
    void Join();
    bool Joinable() const { return mJoinable; }
    // The thread's POSIX id (trace lines only); 0 when none was started.
    unsigned long NativeId() const { return mJoinable ? static_cast<unsigned long>(mHandle) : 0; }

private:
    unsigned long mHandle = 0;
    bool mJoinable = false;
};

} // namespace os
