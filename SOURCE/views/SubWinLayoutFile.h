// The window list of the sub-window manager in the configuration files:
// the layout flags (from 7.9), the window count, then per window its type
// and its layout record.
#pragma once

#include <cstdint>

class CBinFile;

// Reads (Write 0) or writes the list of a file of Version; reading with
// Mode 0 takes it (the windows are replaced), any other mode reads it apart
// and takes nothing. 0 or -1.
[[nodiscard]] int ReadWriteSubWinList(int Write, CBinFile& File, int32_t Version, int Mode);
