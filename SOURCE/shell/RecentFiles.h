// The recent-file list of the program and the program configuration: a
// network that was opened joins the list (and the other running copies are
// told), and the configuration is saved when a network is closed.
#pragma once

#include "SOURCE/shell/OptionVarsMisc.h"

#include <filesystem>

// Adds the network with main file MainFile to the recent-file list and
// tells the other running copies. 0, or -1 when it was not added: the
// recent-file list is not built yet, so the trace file says so.
int AddRecentNetwork(const std::filesystem::path& MainFile);
// The menu titles of the recent-file entries, one per slot of
// RecentFilePaths: the slot's number, a blank and its path, or "Recent File"
// for an empty slot (whose entry is hidden).
extern char RecentFileTitles[RECENTFILECOUNT][RECENTFILEPATHSIZE];
// Fills RecentFileTitles from the slots; a slot without its terminating
// zero is reported as an internal error and gets the empty-slot title.
void BuildRecentFileTitles();
// Reads (Write 0) or writes (Write 1) the program configuration: the
// open network's medium file, then ZOLVEX.INI (reading with an open network
// takes only the medium file). 0, or the error of the configuration file
// (-1 error, -2 a file of a newer version, -3 missing).
[[nodiscard]] int ReadWriteZolvexIni(int Write);
// Set while the configuration is read again after a change made elsewhere
// (another running copy, re-applied object definitions), so that reading it
// does not announce the change once more.
extern int gIniReloadFromOther;
