// The window list of the sub-window manager in the configuration files:
// the layout flags, then per window its type and its layout record (the
// table editor adds its element type and turned flag). Opening windows
// from a stored list comes with the docked layout; until then the list is
// read apart window by window, kept as read and written back unchanged.
#pragma once

#include <cstdint>

class CBinFile;
struct KeptBlock;

// Reads (Write 0) or writes the block of a file of Version; reading with
// Mode 0 keeps it, else passes over it. 0 or -1.
[[nodiscard]] int ReadWriteSubWinList(int Write, CBinFile& File, int32_t Version, int Mode);
KeptBlock& KeptSubWinList();
