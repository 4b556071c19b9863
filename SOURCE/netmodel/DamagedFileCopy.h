// A network file that was read only up to its damage keeps its original:
// before it is first written over, the file is copied beside itself under
// a name of its own, so that what lay behind the damage is not lost.
#pragma once

#include <filesystem>

// The name of the kept original: "<file>.damaged", or "<file>.damaged<n>"
// with the first n from 2 that no file has yet.
std::filesystem::path DamagedCopyName(const std::filesystem::path& Path);

// Copies the file at Path to DamagedCopyName and tells the user which file
// was kept. 0, also when there is no file; -1 after a message when no copy
// could be made (the caller then leaves the file as it is).
[[nodiscard]] int KeepDamagedOriginal(const std::filesystem::path& Path);
