// The import/export configurations and the batch jobs in the configuration
// files. Their list classes come with the exchange formats; until then
// each list block is read apart in the list form (configurations with
// their tables and the tables' fields, jobs with their steps) and kept as
// read, and written back unchanged in its place.
#pragma once

#include <cstdint>

class CBinFile;
struct KeptBlock;

// Reads (Write 0) or writes the block; reading with Mode 0 keeps it, 1
// passes over it, 2 appends its entries of new names to the kept one (text
// 2799 when some names existed). 0 or -1.
[[nodiscard]] int ReadWriteImexConfList(int Write, CBinFile& File, int32_t Version, int Mode);
[[nodiscard]] int ReadWriteImexBatchList(int Write, CBinFile& File, int32_t Version, int Mode);

// The number of configurations kept as read.
int ImexConfCount();
// Fills the name list gIMEXConfList (names and exchange kinds) from the
// configurations kept as read; empty without them. Reading the block
// does it; whoever drops the kept block calls it again.
void ImexConfNamesFromKept();

// The blocks as kept (empty: none read).
KeptBlock& KeptImexConfList();
KeptBlock& KeptImexBatchList();
