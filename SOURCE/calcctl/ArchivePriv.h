// Helpers shared by the archive scan and the archive import.
#pragma once

#include <filesystem>

// The folder `name` below base, found whatever its case on disk; made when
// create is set. 0 with its path in out, or -1 (with the lookup's message
// unless quiet).
int FindArchiveSubDir(const std::filesystem::path& base, const char* name, int create, int quiet,
                      std::filesystem::path& out);
