// The processors of the machine as the kernel describes them below
// /sys/devices/system: NUMA nodes, packages, cores, logical processors and
// the caches of the first processor.
#pragma once

#include <cstdint>
#include <filesystem>

namespace os {

struct ProcessorTopology {
    int numaNodes = 0;
    int packages = 0;
    int cores = 0;
    int logical = 0;
    // Index 1 .. 3: size and line size of that cache level in bytes, 0 when
    // the level is not described.
    uint64_t cacheSize[4] = {};
    uint64_t cacheLine[4] = {};
};

// Reads the description below `root` (the cpu directory; the NUMA nodes are
// its sibling "node"). False when no processor with a topology is found.
bool ReadProcessorTopology(ProcessorTopology& topology,
                           const std::filesystem::path& root = "/sys/devices/system/cpu");

} // namespace os
