// The header of the solver's parameter file mgpar.txt: the name and the
// directory of the network it was written for.
#pragma once

// WriteMgpar, the writer of MGPAR.TXT.
#include "SOURCE/calcctl/CalcStatus.h"

#include <string>

// Reads the first 96 bytes of "mgpar.txt" in the working directory: Name
// from bytes 1-31 and Dir from bytes 40-79, both without trailing blanks
// (Dir with "/" for every "\" and a closing "/" when it is not empty), the
// flag character at byte 90 and the two-digit number at bytes 80-81 (0 when
// they are no digits). 0, or -1 when the file does not exist or cannot be
// read.
int ReadMgparHeader(std::string& Name, std::string& Dir, char& Flag, int& Number);
