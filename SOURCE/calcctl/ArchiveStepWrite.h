// The network state written as one result set for the dynamic simulation
// (the counterpart of the sets the background reader receives), and the
// check that the archive masters of the network's medium have the columns
// the exchange needs.
#pragma once

#include <filesystem>

// The name of the temporary table each step file is built in.
inline constexpr const char* kArchiveTempName = "ARCHTEMP.DBF";

// Writes the set with the prefix name + "_" into folder: the general
// parameters and the replaced tables as copies, and for each archive type
// whose owner table is open a table built from the archive master in
// ARCHTEMP.DBF and renamed to "<name>_<stem>.dbf". While the watch folders
// run, a previous file of each name must first disappear. 0; -1 a master is
// missing; -2 a previous file stayed (message 3248); -3 a copy failed; -4
// the temporary table does not open; -7 the rename failed; or the error of
// the row writer.
int WriteArchiveStepFiles(const std::filesystem::path& folder, int options, const char* name);

// The number of required columns missing in the archive masters of the
// network's medium (each reported with text 3316); -4 when a master does
// not open.
int CheckArchiveMasters();
