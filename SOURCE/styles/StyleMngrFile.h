// The style list in the configuration files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CBinFile;
class CStyle;

// Reads (Write 0) or writes the style list block of a file of Version:
// reading with Mode 0 replaces the style manager's list, 1 passes over the
// block, 2 appends its styles of new names (text 2799 when some names
// existed). 0 or -1.
[[nodiscard]] int ReadWriteStyleList(int Write, CBinFile& File, int32_t Version, int Mode);
// The styles of a stored list block, in order: 0, or -1 with the styles
// read so far.
[[nodiscard]] int ReadStoredStyles(CBinFile& file, int32_t version, std::vector<std::unique_ptr<CStyle>>& styles);
// The number of styles in the style manager's list.
int StyleCount();
