// pwrite() of the test program, failing one in-place write on request.
#include "tests/elements/RewriteFailure.h"

#include <cerrno>
#include <mutex>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::mutex sRewriteMutex;
bool sRewriteArmed = false;
bool sRewriteFailed = false;
std::string sRewriteSuffix;
size_t sRewriteBytes = 0;
int sRewriteSkip = 0;

std::string PathOfFd(int fd)
{
    char buf[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

bool ShouldFailRewrite(int fd, size_t n, off_t offset)
{
    std::lock_guard<std::mutex> lock(sRewriteMutex);
    if (!sRewriteArmed)
        return false;
    struct stat st {};
    if (n != sRewriteBytes || ::fstat(fd, &st) != 0 || offset + off_t(n) > st.st_size)
        return false;
    const std::string path = PathOfFd(fd);
    if (path.size() < sRewriteSuffix.size() || std::string_view(path).substr(path.size() - sRewriteSuffix.size()) != sRewriteSuffix)
        return false;
    if (sRewriteSkip > 0) {
        --sRewriteSkip;
        return false;
    }
    sRewriteArmed = false;
    sRewriteFailed = true;
    return true;
}

} // namespace

namespace zlxtest {

void FailRewriteOf(const std::string& suffix, size_t bytes, int skip)
{
    std::lock_guard<std::mutex> lock(sRewriteMutex);
    sRewriteSkip = skip;
    sRewriteBytes = bytes;
    sRewriteArmed = true;
    sRewriteFailed = false;
    sRewriteSuffix = suffix;
}

bool RewriteFailed()
{
    std::lock_guard<std::mutex> lock(sRewriteMutex);
    return sRewriteFailed;
}

void StopFailingRewrites()
{
    std::lock_guard<std::mutex> lock(sRewriteMutex);
    sRewriteArmed = false;
}

} // namespace zlxtest

extern "C" ssize_t pwrite(int fd, const void* buffer, size_t n, off_t offset)
{
    if (ShouldFailRewrite(fd, n, offset)) {
        errno = EIO;
        return -1;
    }
    return ::syscall(SYS_pwrite64, fd, buffer, n, offset);
}
