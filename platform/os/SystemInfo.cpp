// User, machine and process facts from the password database, uname,
// /proc/cpuinfo and the scheduler.
#include "platform/os/SystemInfo.h"

#include <climits>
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
