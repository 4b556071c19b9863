// The master structures of a medium's element tables, and the comparison
// and update of a network table against the structure of its master.
#pragma once

#include <cstdint>
#include <filesystem>

// Reads the structure of the master table of every element type that has
// records and a master file, for medium Letter (the user's master directory
// first, then the master directory, then their "DEFAULT" subdirectories,
// the latter not for the network parameters). A type whose master is found
// gets it as its master structure (CElementDesc::MasterRef); the others
// have none. The number of master structures read.
int ReadMasterStructs(char Letter);
// Forgets every master structure and closes its file.
void FreeMasterStructs();

// Compares the table at Path with the master structure of type Typ: 0 when
// they agree or the type has no master structure, 1 when they differ, -1
// when the table cannot be read. With Write a differing table is rewritten
// with the master's fields, keeping every record; the result is then 1
// when that was done and -1 when it failed (the table is as it was).
int CompareWithMaster(uint16_t Typ, const std::filesystem::path& Path, int Write);
