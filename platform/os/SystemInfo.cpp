// User, machine and process facts from the password database, uname,
// /proc/cpuinfo and the scheduler.
#include "platform/os/SystemInfo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <sched.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace os {

std::string UserName()
{
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return pw->pw_name;
    return "?";
}

std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return "?";
    return name;
}

std::string OsVersionLine()
{
    utsname u {};
    if (::uname(&u) != 0)
        return "?";
    return std::string(u.sysname) + " " + u.release + " " + u.version + " " + u.machine;
}

bool IsAdministrator()
{
    return ::geteuid() == 0;
}

std::string ProcessorDescription()
{
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("model name", 0) != 0)
            continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            break;
        const auto start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    utsname u {};
    return ::uname(&u) == 0 ? std::string(u.machine) : std::string("?");
}

int ProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<int>(n) : 1;
}

int SetProcessAffinity(unsigned long mask)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (unsigned bit = 0; bit < sizeof mask * CHAR_BIT; ++bit) {
        if (mask & (1UL << bit))
            CPU_SET(bit, &set);
    }
    if (CPU_COUNT(&set) == 0)
        return EINVAL;
    // Every thread of the process follows the mask, as the process-wide
    // mask did.
    if (::sched_setaffinity(0, sizeof set, &set) != 0)
        return errno;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t tid = static_cast<pid_t>(std::atoi(it->path().filename().c_str()));
        if (tid > 0)
            ::sched_setaffinity(tid, sizeof set, &set);
    }
    return 0;
}

int ThreadId()
{
    return static_cast<int>(::gettid());
}

int ProcessId()
{
    return static_cast<int>(::getpid());
}

std::string LastErrorText(int err)
{
    char buf[256];
    return ::strerror_r(err, buf, sizeof buf); // the GNU form returns the text
}

} // namespace os
