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

// At most this many strings are remembered, each at most this long (the
// string records of the configuration file hold 512 bytes with the end).
inline constexpr size_t kMaxRecentStrings = 100;
inline constexpr size_t kMaxRecentStringLen = 511;

// Adds a text as the newest string: nothing for a blank text; an equal
// string already there moves to the newest place; beyond the limit the
// oldest go. A longer text is cut to kMaxRecentStringLen.
void AddRecentString(std::vector<std::string>& list, std::string_view text);

// Reads (Write 0) or writes the list under the tag "sgRecentSearchStrings"
// in the string-list form of a file of Version; Skip passes over it. The
// newest 100 strings are written; a list read keeps its newest 100
// distinct non-blank strings, and a negative count fails the read. 0 or -1.
[[nodiscard]] int ReadWriteRecent(int Write, CBinFile& File, int32_t Version, int Skip = 0);
