// rename() of the test program, failing on request for chosen targets.
#include "tests/netfiles/RenameFailure.h"

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <string_view>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::mutex sMutex;
bool sFailing = false;
std::string sSuffix;

bool ShouldFail(std::string_view to)
{
    std::lock_guard<std::mutex> lock(sMutex);
    return sFailing && to.size() >= sSuffix.size() && to.substr(to.size() - sSuffix.size()) == sSuffix;
}

} // namespace

namespace zlxtest {

void FailRenamesTo(const std::string& suffix)
{
    std::lock_guard<std::mutex> lock(sMutex);
    sFailing = true;
    sSuffix = suffix;
}

void StopFailingRenames()
{
    std::lock_guard<std::mutex> lock(sMutex);
    sFailing = false;
    sSuffix.clear();
}

} // namespace zlxtest

extern "C" int rename(const char* from, const char* to)
{
    if (ShouldFail(to)) {
        errno = EIO;
        return -1;
    }
    return int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
}
