// Advisory lock files. Where the Windows program relied on an open file
// that nobody may delete or rename (a running instance's directory), we hold
// an flock on a lock file instead: the lock ends with the process, however
// the process ends, so a held lock always belongs to a live instance.
#pragma once

#include <filesystem>

namespace os {

class LockFile {
public:
    LockFile() = default;
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;

    // Creates `file` when it does not exist and takes an exclusive lock on it
    // without waiting. False when another holder has it or the file cannot be
    // created (errno tells). A lock already held by this object is released first.
    bool Acquire(const std::filesystem::path& file);
    // Gives the lock up. The file stays: removing it would let a second
    // process lock a file that a third one no longer sees.
    void Release();
    bool IsHeld() const { return mFd >= 0; }
    const std::filesystem::path& Path() const { return mPath; }

private:
    int mFd = -1;
    std::filesystem::path mPath;
};

// True when `file` exists and another process holds its lock. Locks held by
// LockFile objects of this process do not count.
bool IsLockedByOther(const std::filesystem::path& file);

} // namespace os
