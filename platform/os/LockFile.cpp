// flock-based lock files. flock locks belong to an open file description, so
// a second open of the same file in this process would also be refused; the
// set of files this process holds tells IsLockedByOther to ignore those.
#include "platform/os/LockFile.h"

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace os {
namespace {

using FileKey = std::pair<dev_t, ino_t>;

// The files locked by LockFile objects of this process. A child made by
// fork inherits a copy of the set but not the ownership, so the set is
// emptied when the process id changes.
struct HeldLocks {
    std::mutex mutex;
    pid_t pid = 0;
    std::set<FileKey> keys;
};

// The set, with its mutex locked by `lock`.
std::set<FileKey>& Held(std::unique_lock<std::mutex>& lock)
{
    // Never destroyed: a LockFile held by a global object is released during
    // static destruction, possibly after this function's statics would be gone.
    static HeldLocks& held = *new HeldLocks;
    lock = std::unique_lock(held.mutex);
    if (held.pid != ::getpid()) {
        held.keys.clear();
        held.pid = ::getpid();
    }
    return held.keys;
}

bool KeyOf(int fd, FileKey& key)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    key = {st.st_dev, st.st_ino};
    return true;
}

bool HeldHere(const std::filesystem::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return false;
    std::unique_lock<std::mutex> lock;
    return Held(lock).count({st.st_dev, st.st_ino}) != 0;
}

void CloseKeepErrno(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

} // namespace

LockFile::~LockFile()
{
    Release();
}

LockFile::LockFile(LockFile&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)), mPath(std::move(other.mPath))
{
}

LockFile& LockFile::operator=(LockFile&& other) noexcept
{
    if (this != &other) {
        Release();
        mFd = std::exchange(other.mFd, -1);
        mPath = std::move(other.mPath);
    }
    return *this;
}

bool LockFile::Acquire(const std::filesystem::path& file)
{
    Release();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    FileKey key;
    if (!KeyOf(fd, key)) {
        CloseKeepErrno(fd);
        return false;
    }
    std::unique_lock<std::mutex> lock;
    std::set<FileKey>& held = Held(lock);
    if (held.count(key) != 0) {
        CloseKeepErrno(fd);
        errno = EWOULDBLOCK;
        return false;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) {
            CloseKeepErrno(fd);
            return false;
        }
    }
    held.insert(key);
    mFd = fd;
    mPath = file;
    return true;
}

void LockFile::Release()
{
    if (mFd < 0)
        return;
    FileKey key;
    if (KeyOf(mFd, key)) {
        std::unique_lock<std::mutex> lock;
        Held(lock).erase(key);
    }
    ::close(mFd); // closing the last descriptor ends the flock
    mFd = -1;
    mPath.clear();
}

bool IsLockedByOther(const std::filesystem::path& file)
{
    if (HeldHere(file))
        return false;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int r;
    while ((r = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    const bool locked = r != 0 && errno == EWOULDBLOCK;
    ::close(fd); // also ends the probe lock when it was taken
    return locked;
}

} // namespace os
