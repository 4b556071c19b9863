// The fuzz targets that the runner program holds, each under its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zlxfuzz {

struct Entry {
    std::string_view Name;
    int (*Initialize)(int* argc, char*** argv);
    int (*TestOneInput)(const uint8_t* Data, size_t Size);
};

const std::vector<Entry>& Entries();
// The target of that name, or null.
const Entry* FindEntry(std::string_view Name);
// The names of all targets on standard error, after the usage line.
void PrintTargets(const char* Usage);

} // namespace zlxfuzz
