// What the import targets share: the element types an import receives
// into (nodes, pipes and their bends), set once per process, and the
// receiving pipes with their bend table in memory (the tables of the
// import tests).
#pragma once

namespace zlxtest {
class MemNet;
class MemTable;
} // namespace zlxtest

namespace zlxfuzz {

inline constexpr short kImportPipes = 2;
inline constexpr short kImportBends = 3;

// Installs the types as the program's element types.
void InstallImportTypes();
// Receiving pipes of Records records, with their bend table, in Net.
zlxtest::MemTable* PipeReceiver(zlxtest::MemNet& Net, int Records);

} // namespace zlxfuzz
