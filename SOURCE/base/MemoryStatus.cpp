// Memory status line from the machine's memory and the free space of the
// current directory's file system.
#include "SOURCE/base/MemoryStatus.h"

#include "platform/os/MemStatus.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

char* GetMemoryStatusStr(char* buffer)
{
    constexpr size_t kMax = 255;
    os::MemoryStatus mem;
    if (!os::ReadMemoryStatus(mem)) {
        std::snprintf(buffer, kMax, "memory status not available");
        return buffer;
    }
    long totalMB = static_cast<long>(mem.totalPhys / (1024 * 1024)) + 1;
    long availKB = static_cast<long>(mem.availPhys / 1024) + 1;
    long freePercent = mem.totalPhys ? static_cast<long>(mem.availPhys * 100 / mem.totalPhys) : 0;
    int n = std::snprintf(buffer, kMax, "%ldMB RAM | PhysAvailHeap: %ldKB (%ld%% Free)", totalMB, availKB,
                          freePercent);
    std::error_code ec;
    os::DiskStatus disk;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (n > 0 && static_cast<size_t>(n) < kMax && !ec && os::ReadDiskStatus(cwd, disk))
        std::snprintf(buffer + n, kMax - n, " | %llu MB Disk Free",
                      static_cast<unsigned long long>(disk.free / (1024 * 1024)));
    return buffer;
}
