// The recent-file list of the file menu: the ten networks opened last,
// newest first, kept in the program configuration; their menu titles, and
// opening one of them again. Also the program configuration's reader and
// writer, which the network's opening and closing call.
#pragma once

#include "SOURCE/shell/OptionVarsMisc.h"

#include <filesystem>

// Records network file `name` in directory `dir` as the newest entry: an
// entry of the same path (any case) moves to the front, else the oldest is
// dropped; the menu is rebuilt. A path of RECENTFILEPATHSIZE characters or
// more is an internal error and not recorded: -1; else 0.
int AddRecentFile(const std::filesystem::path& dir, const char* name);
// The menu titles of the recent-file entries, one per slot of
// RecentFilePaths: the slot's number, a blank and its path, or "Recent File"
// for an empty slot (whose entry is hidden).
extern char RecentFileTitles[RECENTFILECOUNT][RECENTFILEPATHSIZE];
// Fills RecentFileTitles from the slots; a slot without its terminating
// zero is reported as an internal error and gets the empty-slot title.
void BuildRecentFileTitles();
// Opens the network of slot n (0 .. 9) again: a network that no longer
// exists is reported (text 2343) and stays in the list; the open network
// itself, one whose files fail their check or one that another running
// copy shows does nothing more; with a network open and the option for
// several instances set, a new instance opens it, else it is opened here.
void OpenRecentFile(int n);
// 1 when slot n holds the open network's path (any case), 0 when not, -1
// for an n outside 0 .. 9.
int IsRecentFileOpen(int n);
// Reads (Write 0) or writes (Write 1) the program configuration: the
// open network's medium file, then ZOLVEX.INI (reading with an open network
// takes only the medium file). 0, or the error of the configuration file
// (-1 error, -2 a file of a newer version, -3 missing).
[[nodiscard]] int ReadWriteZolvexIni(int Write);
// Set while the configuration is read again after a change made elsewhere
// (another running copy, re-applied object definitions), so that reading it
// does not announce the change once more.
extern int gIniReloadFromOther;
