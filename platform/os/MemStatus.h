// Memory and disk figures for the log and the internal-error report:
// the machine's and this process's memory from /proc, a file system's size
// and free space from statvfs. All values are in bytes, 64 bit wide.
#pragma once

#include <cstdint>
#include <filesystem>

namespace os {

struct MemoryStatus {
    uint64_t totalPhys = 0;      // physical memory
    uint64_t availPhys = 0;      // memory available for new work
    uint64_t totalSwap = 0;
    uint64_t availSwap = 0;
    uint64_t processRss = 0;     // resident memory of this process
    uint64_t processVirt = 0;    // address space of this process
    uint64_t processPeakRss = 0; // highest resident memory so far
};

// Fills `status`; false when /proc/meminfo cannot be read.
bool ReadMemoryStatus(MemoryStatus& status);

// The counters of this process that have a meaning here: resident memory
// now and at its highest (VmRSS, VmHWM) and the page faults so far (minor
// and major).
struct ProcessMemory {
    uint64_t workingSet = 0;
    uint64_t peakWorkingSet = 0;
    uint64_t pageFaults = 0;
};

// Fills `memory`; false when /proc/self/status gives no resident size.
bool ReadProcessMemory(ProcessMemory& memory);

struct DiskStatus {
    uint64_t total = 0; // size of the file system holding the path
    uint64_t free = 0;  // space this user may still write
};

// Fills `status` for the file system of `path`; false on error (errno tells).
bool ReadDiskStatus(const std::filesystem::path& path, DiskStatus& status);

} // namespace os
