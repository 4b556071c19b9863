// The header of the solver's parameter file mgpar.txt: the name and the
// directory of the network it was written for.
#pragma once

// WriteMgpar, the writer of MGPAR.TXT.
#include "SOURCE/calcctl/CalcStatus.h"

#include <filesystem>
#include <string>

// Reads the first 96 bytes of "mgpar.txt" (found whatever its case) in
// Folder: Name from bytes 0-30 and Dir from bytes 39-78, both without
// trailing blanks (Dir with "/" for every "\" and a closing "/" when it is
// not empty), the flag character at byte 89 and the number written in
// bytes 79-80 (blanks around it allowed; 0 when they hold no number). 0,
// or -1 when the file does not exist, cannot be read or is shorter than
// the 90 bytes that hold these fields (nothing is changed then).
int ReadMgparHeader(const std::filesystem::path& Folder, std::string& Name, std::string& Dir, char& Flag,
                    int& Number);
// The same in the current directory.
int ReadMgparHeader(std::string& Name, std::string& Dir, char& Flag, int& Number);
