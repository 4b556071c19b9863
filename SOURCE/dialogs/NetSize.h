// The size of a network on disk.
#pragma once

#include <cstdint>
#include <filesystem>

// The total size in bytes of the files of network name in dir (every
// element type's file that exists); -1 when the element types are not
// known or a file's size cannot be read.
int64_t GetNetSize(const char* name, const std::filesystem::path& dir);
