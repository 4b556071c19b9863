// Positioned file I/O with an OFD writer lock and the sequential hint.
#include "platform/os/RawFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace os {

namespace {

// The writer lock covers one byte far beyond any table's data, so it never
// interferes with byte-range locks a reader might take on the data itself.
constexpr off_t kWriterLockOffset = static_cast<off_t>(0x7FFFFFFF00000000LL);

int TakeWriterLock(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kWriterLockOffset;
    lock.l_len = 1;
    if (fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return 0;
    return (errno == EAGAIN || errno == EACCES) ? EBUSY : errno;
}

} // namespace

RawFile::~RawFile()
{
    Close();
}

RawFile::RawFile(RawFile&& other) noexcept
    : mFd(std::exchange(other.mFd, -1)), mPos(std::exchange(other.mPos, 0))
{
}

RawFile& RawFile::operator=(RawFile&& other) noexcept
{
    if (this != &other) {
        Close();
        mFd = std::exchange(other.mFd, -1);
        mPos = std::exchange(other.mPos, 0);
    }
    return *this;
}

int RawFile::Open(const std::filesystem::path& path, RawOpen mode, bool sequential)
{
    Close();
    int flags = O_CLOEXEC;
    switch (mode) {
    case RawOpen::Read: flags |= O_RDONLY; break;
    case RawOpen::Update: flags |= O_RDWR; break;
    case RawOpen::CreateEmpty: flags |= O_RDWR | O_CREAT; break;
    }
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
        return errno;
    if (mode != RawOpen::Read) {
        if (const int err = TakeWriterLock(fd)) {
            ::close(fd);
            return err;
        }
        // Emptied only once the lock shows that no other writer uses it.
        if (mode == RawOpen::CreateEmpty && ::ftruncate(fd, 0) != 0) {
            const int err = errno;
            ::close(fd);
            return err;
        }
    }
    if (sequential)
        posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    mFd = fd;
    mPos = 0;
    return 0;
}

int RawFile::Share(const RawFile& other)
{
    Close();
    if (other.mFd < 0)
        return EBADF;
    // A duplicate shares the open file description, and with it the flock.
    const int fd = ::fcntl(other.mFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    mFd = fd;
    mPos = 0;
    return 0;
}

int RawFile::Close()
{
    if (mFd < 0)
        return 0;
    const int rc = ::close(mFd);
    mFd = -1;
    mPos = 0;
    return rc == 0 ? 0 : errno;
}

bool RawFile::Seek(int64_t pos)
{
    if (mFd < 0 || pos < 0)
        return false;
    mPos = pos;
    return true;
}

int64_t RawFile::Read(void* buffer, size_t n)
{
    if (mFd < 0)
        return -1;
    size_t done = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (done < n) {
        const ssize_t r = ::pread(mFd, bytes + done, n - done, mPos + static_cast<off_t>(done));
        if (r < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (r == 0)
            break;
        done += static_cast<size_t>(r);
    }
    mPos += static_cast<int64_t>(done);
    return static_cast<int64_t>(done);
}

int64_t RawFile::Write(const void* buffer, size_t n)
{
    if (mFd < 0)
        return -1;
    size_t done = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (done < n) {
        const ssize_t w = ::pwrite(mFd, bytes + done, n - done, mPos + static_cast<off_t>(done));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += static_cast<size_t>(w);
    }
    mPos += static_cast<int64_t>(done);
    return static_cast<int64_t>(done);
}

int64_t RawFile::Size() const
{
    struct stat st {};
    if (mFd < 0 || ::fstat(mFd, &st) != 0)
        return -1;
    return st.st_size;
}

int RawFile::Truncate(int64_t length)
{
    if (mFd < 0)
        return EBADF;
    return ::ftruncate(mFd, length) == 0 ? 0 : errno;
}

int RawFile::Sync()
{
    if (mFd < 0)
        return EBADF;
    return ::fsync(mFd) == 0 ? 0 : errno;
}

int LastErrno()
{
    return errno;
}

} // namespace os
