// The import/export configurations and the batch jobs in the configuration
// files. The configurations are read into and written from gIMEXConfList.
// The batch jobs' list class comes with the exchange formats; until then
// their block is read apart in the list form (jobs with their steps) and
// kept as read, and written back unchanged in its place.
#pragma once

#include <cstdint>

class CBinFile;
struct KeptBlock;

// Reads (Write 0) or writes the block; reading with Mode 0 replaces the
// list (keeps the block), 1 passes over it, 2 appends its entries of new
// names (text 2799 when some names existed). 0 or -1.
[[nodiscard]] int ReadWriteImexConfList(int Write, CBinFile& File, int32_t Version, int Mode);
[[nodiscard]] int ReadWriteImexBatchList(int Write, CBinFile& File, int32_t Version, int Mode);

// The number of import/export configurations (0 without list).
int ImexConfCount();

// The batch jobs' block as kept (empty: none read).
KeptBlock& KeptImexBatchList();
