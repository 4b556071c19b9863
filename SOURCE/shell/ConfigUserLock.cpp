// CONFIG_USER.TXT. On Windows the holder's open file could not be deleted;
// here the holder's flock tells a live holder from a file left behind.
#include "SOURCE/shell/ConfigUserLock.h"

#include "SOURCE/base/Trace.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

os::LockFile gConfigLockFile;
fs::path gConfigLockPath;

namespace {

constexpr const char* kLockName = "CONFIG_USER.TXT";

// The holder's text up to its terminating zero.
std::string ReadOwner(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string text;
    std::getline(in, text, '\0');
    return text;
}

// The text with its terminating zero, replacing what the file held.
bool WriteOwner(const fs::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out.write(text.c_str(), std::streamsize(text.size() + 1)))
        return false;
    out.close();
    return !out.fail();
}

} // namespace

std::string ConfigLockOwnerText()
{
    char user[256], computer[256];
    GetUserAndComputerName(user, computer);
    return std::string(computer) + ":" + user;
}

int CheckConfigUserLock(const fs::path& Directory, std::string* Owner)
{
    const fs::path file = Directory / kLockName;
    std::error_code ec;
    if (!fs::exists(file, ec))
        return 1;
    if (gConfigLockFile.IsHeld() && fs::equivalent(gConfigLockPath, file, ec))
        return 1;
    if (!os::IsLockedByOther(file)) {
        // Nobody holds it: left behind by an instance that ended.
        fs::remove(file, ec);
        return 1;
    }
    const std::string holder = ReadOwner(file);
    if (holder == ConfigLockOwnerText())
        return 1;
    if (Owner)
        *Owner = holder;
    return 0;
}

int TakeConfigUserLock(const fs::path& Directory)
{
    if (CheckConfigUserLock(Directory, nullptr) == 0)
        return 0;
    ReleaseConfigUserLock();
    const fs::path file = Directory / kLockName;
    if (!gConfigLockFile.Acquire(file)) {
        TraceMsg(1, "TakeConfigUserLock: \"%s\" not taken: %s\n", file.c_str(), std::strerror(errno));
        return 1;
    }
    if (!WriteOwner(file, ConfigLockOwnerText())) {
        TraceMsg(0, "TakeConfigUserLock: \"%s\" can not be written; the directory is used without a lock\n",
                 file.c_str());
        std::error_code ec;
        fs::remove(file, ec);
        gConfigLockFile.Release();
        return 1;
    }
    gConfigLockPath = file;
    return 1;
}

void ReleaseConfigUserLock()
{
    if (!gConfigLockFile.IsHeld())
        return;
    // Deleted while still held, so that no other instance's new lock file
    // is the one removed.
    std::error_code ec;
    fs::remove(gConfigLockPath, ec);
    gConfigLockFile.Release();
    gConfigLockPath.clear();
}
