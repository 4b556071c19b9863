// Instance markers in the temporary directory: INSTERR.BIN (an error
// happened) and INSTLIVE.BIN (the instance runs or ended without shutdown),
// the lock file that shows a directory belongs to a live instance, and the
// start-up rescue of the trace files of crashed instances.
#pragma once

#include <filesystem>

// Takes this instance's lock on its TEMPDir (kept until the process ends).
// False when TEMPDir is not set or another live instance holds it.
[[nodiscard]] bool LockInstanceTempDir();
// True when a live instance other than this one holds `dir`.
bool IsTempDirOfLiveInstance(const std::filesystem::path& dir);

// Writes INSTERR.BIN (one blank) in TEMPDir.
void WriteInstanceErrorFile();
// Writes INSTLIVE.BIN (one blank) and removes INSTERR.BIN in TEMPDir.
void MarkInstanceAlive();
// The user ends the program in answer to an internal error: the orderly
// end that follows keeps INSTERR.BIN.
void NoteEndOnError();
// The orderly end: removes INSTLIVE.BIN and, unless the end was chosen in
// answer to an internal error, INSTERR.BIN from TEMPDir.
void RemoveInstanceAliveFile();
// Rescues the trace files of crashed instances in Temp and Temp_1, Temp_2,
// ... below the user data directory as Error%03d.log, tells the user with
// text 2350, then marks this instance alive.
void CheckCrashedInstances();
