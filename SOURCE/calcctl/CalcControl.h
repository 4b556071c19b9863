// What the base services and the table storage use of the calculation
// control so far: the switch of the field-reference check during the
// calculation's field transfer, the calculation's own protocol, the
// archive folders of the watch folders, whether the last calculation
// failed, and (through ArchiveReaderBG.h) whether the background reader of
// received result sets is busy. The writing of a set is in
// ArchiveStepWrite.h.
#pragma once

#include "SOURCE/base/LogFile.h"
#include "SOURCE/calcctl/ArchiveReaderBG.h"

#include <atomic>
#include <filesystem>

class CLogFile;

// 1 while the calculation's field transfer runs past its first object.
extern std::atomic<int> gSkipFldRefCheck;
// 1 while the solver runs: the work record points into the table caches,
// which must then neither grow nor be freed.
extern std::atomic<int> gSolverRunning;
// The calculation's own protocol, gCalcLog, is in LogFile.h.

// The archive folders TOPO and TOPOIN below the archive root, made when
// missing: 0 or -1 (ArchivePaths.cpp).
int GetTopoDir(std::filesystem::path& dir);
int GetTopoInDir(std::filesystem::path& dir);
// Prepares the result-archive tables of the open network from the masters
// of its medium: the table of every archive type whose owner's table is
// open, and the general parameters' archive. 0, or -1 without an open
// network or when a table could not be made (ArchiveStepWrite.cpp).
int PrepareResultArchive(int flag);
// 1 when the last calculation failed, else 0: the driver counted its run
// as failed, or the error files say so (with the network parameter
// REDMSGFAIL: an error-class status message was issued). In CalcEnd.cpp.
int CalcFailed();
// Records the outcome of the driver's run; RemoveCalcErrFiles clears it
// when the next run begins.
void SetCalcFailed(int failed);
int LastDriverRunFailed();
