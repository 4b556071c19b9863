// The catalogue-table definitions block of the configuration files while
// the list of definitions is not built (tools and checks that read a
// configuration without it): the block is read apart table by table in
// its stored form, kept as read and written back unchanged.
#pragma once

#include <cstdint>

class CBinFile;
struct KeptBlock;

// Reads (Write 0) or writes the block of a file of Version; reading with
// PartValue 0 keeps it, else passes over it. 0 or -1.
[[nodiscard]] int ReadWriteTypeTableDefs(int Write, CBinFile& File, int32_t Version, int PartValue);
KeptBlock& KeptTypeTableDefs();
