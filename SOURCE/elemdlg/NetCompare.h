// The comparison of a network with another one, which writes its result
// file "Compare.txt". The comparison itself is not built yet: the call
// says so in the trace file and fails.
#pragma once

#include <filesystem>

// Compares network name in dir with the network of the main file other.
// 0 when the result file was written; -1 (not available yet).
int CompareNetworks(const char* name, const std::filesystem::path& dir, const std::filesystem::path& other);
