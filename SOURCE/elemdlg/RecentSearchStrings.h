// The recent search strings of the edit lists, kept with the program's
// configuration.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CBinFile;

// The remembered search strings, the latest first.
std::vector<std::string>& RecentSearchStrings();

// Reads (Write 0) or writes the list in the string-list form of a file of
// Version; Skip passes over it. 0 or -1.
[[nodiscard]] int ReadWriteRecentSearchStrings(int Write, CBinFile& File, int32_t Version, int Skip);
