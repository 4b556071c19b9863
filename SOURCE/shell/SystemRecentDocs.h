// The operating system's list of recently used documents.
#pragma once

#include <filesystem>

// Adds path to the system's recent documents: 0 when added, -1 when the
// system offers no such list to this program (nothing is added and the
// trace file says so).
int AddToSystemRecentDocs(const std::filesystem::path& path);
