// The recent search strings of the edit lists, kept with the program's
// configuration.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CBinFile;

// The remembered search strings, the oldest first.
std::vector<std::string>& RecentSearchStrings();

// At most this many strings are remembered.
inline constexpr size_t kMaxRecentStrings = 100;

// Adds a text as the newest string: nothing for a blank text; an equal
// string already there moves to the newest place; beyond the limit the
// oldest go.
void AddRecentString(std::vector<std::string>& list, std::string_view text);

// Reads (Write 0) or writes the list in the string-list form of a file of
// Version; Skip passes over it. 0 or -1.
[[nodiscard]] int ReadWriteRecentSearchStrings(int Write, CBinFile& File, int32_t Version, int Skip);
