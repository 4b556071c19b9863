// Memory figures from /proc/meminfo and /proc/self/status; disk figures
// from statvfs.
#include "platform/os/MemStatus.h"

#include <fstream>
#include <sstream>
#include <string>
#include <sys/statvfs.h>

namespace os {
namespace {

// Calls `take(key, bytes)` for every "Key:   1234 kB" line of a /proc file.
template <typename Take>
bool ReadKbLines(const char* file, Take take)
{
    std::ifstream in(file);
    if (!in)
        return false;
    in.imbue(std::locale::classic());
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::istringstream value(line.substr(colon + 1));
        value.imbue(std::locale::classic());
        uint64_t number = 0;
        std::string unit;
        if (!(value >> number))
            continue;
        value >> unit;
        take(line.substr(0, colon), unit == "kB" ? number * 1024 : number);
    }
    return true;
}

} // namespace

bool ReadMemoryStatus(MemoryStatus& status)
{
    MemoryStatus s;
    uint64_t memFree = 0;
    bool haveAvailable = false;
    const bool ok = ReadKbLines("/proc/meminfo", [&](const std::string& key, uint64_t bytes) {
        if (key == "MemTotal")
            s.totalPhys = bytes;
        else if (key == "MemAvailable") {
            s.availPhys = bytes;
            haveAvailable = true;
        } else if (key == "MemFree")
            memFree = bytes;
        else if (key == "SwapTotal")
            s.totalSwap = bytes;
        else if (key == "SwapFree")
            s.availSwap = bytes;
    });
    if (!ok)
        return false;
    if (!haveAvailable)
        s.availPhys = memFree;
    ReadKbLines("/proc/self/status", [&](const std::string& key, uint64_t bytes) {
        if (key == "VmRSS")
            s.processRss = bytes;
        else if (key == "VmSize")
            s.processVirt = bytes;
        else if (key == "VmHWM")
            s.processPeakRss = bytes;
    });
    status = s;
    return true;
}

bool ReadProcessMemory(ProcessMemory& memory)
{
    ProcessMemory m;
    bool haveRss = false;
    ReadKbLines("/proc/self/status", [&](const std::string& key, uint64_t bytes) {
        if (key == "VmRSS") {
            m.workingSet = bytes;
            haveRss = true;
        } else if (key == "VmHWM") {
            m.peakWorkingSet = bytes;
        }
    });
    if (!haveRss)
        return false;
    // /proc/self/stat: "pid (comm) state ..." with minflt the 10th and
    // majflt the 12th field; comm may hold blanks, so count behind ")".
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (std::getline(stat, line)) {
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        rest.imbue(std::locale::classic());
        std::string field;
        uint64_t minflt = 0, majflt = 0;
        // Fields 3 .. 9, then minflt (10), cminflt (11), majflt (12).
        for (int i = 3; i <= 9; ++i)
            rest >> field;
        rest >> minflt >> field >> majflt;
        if (rest)
            m.pageFaults = minflt + majflt;
    }
    memory = m;
    return true;
}

bool ReadDiskStatus(const std::filesystem::path& path, DiskStatus& status)
{
    struct statvfs st {};
    if (::statvfs(path.c_str(), &st) != 0)
        return false;
    status.total = static_cast<uint64_t>(st.f_blocks) * st.f_frsize;
    status.free = static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
    return true;
}

} // namespace os
