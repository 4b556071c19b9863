// The fuzz targets that the corpus runner holds, each under its name.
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

} // namespace zlxfuzz
