// The column names of a MapInfo MIF file: the names after its "Columns n"
// line, one per line, before "Data".
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// 0, or -1 when the file cannot be read or holds no column block.
int ReadMIFColumns(const std::filesystem::path& Path, std::vector<std::string>& Names);

// One column of the header: its name, IMEXTYPENUM for "Integer" columns
// and IMEXTYPESTRING for every other type, and its number from 0.
struct MIFColumn {
    std::string Name;
    int Typ = 0;
    int Pos = 0;
};
// The columns and the MID delimiter of a MIF header (a tab without a
// "Delimiter" clause). 0, or -1 when the file cannot be read, holds no
// "Data" line or a column line without a type (told to the user with the
// file and the line).
int ReadMIFColumns(const std::filesystem::path& Path, std::vector<MIFColumn>& Columns, std::string& Delimiter);
