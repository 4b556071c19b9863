// The column names of a MapInfo MIF file: the names after its "Columns n"
// line, one per line, before "Data".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// 0, or -1 when the file cannot be read or holds no column block.
int ReadMIFColumns(const std::filesystem::path& Path, std::vector<std::string>& Names);
