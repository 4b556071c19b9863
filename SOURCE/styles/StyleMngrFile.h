// The style list in the configuration files. The style objects come with
// the display styles; until then the list block is read apart style by
// style in its stored form and kept as read, and written back unchanged.
#pragma once

#include <cstdint>

class CBinFile;
struct KeptBlock;

// Reads (Write 0) or writes the style list block of a file of Version;
// reading with Mode 0 keeps it, 1 passes over it, 2 appends its styles of
// new names to the kept ones (text 2799 when some names existed). 0 or -1.
[[nodiscard]] int ReadWriteStyleList(int Write, CBinFile& File, int32_t Version, int Mode);
KeptBlock& KeptStyleList();
// The number of styles: those of the style manager and those kept as read.
int StyleCount();
