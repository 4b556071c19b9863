// The import/export configurations and the batch jobs in the configuration
// files, read into and written from gIMEXConfList and gImExBatchList.
#pragma once

#include <cstdint>

class CBinFile;

// Reads (Write 0) or writes the block; reading with Mode 0 replaces the
// list (keeps the block), 1 passes over it, 2 appends its entries of new
// names (text 2799 when some names existed). 0 or -1.
[[nodiscard]] int ReadWriteImexConfList(int Write, CBinFile& File, int32_t Version, int Mode);
[[nodiscard]] int ReadWriteImexBatchList(int Write, CBinFile& File, int32_t Version, int Mode);

// The number of import/export configurations (0 without list).
int ImexConfCount();
