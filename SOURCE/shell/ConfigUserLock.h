// The lock of a configuration directory: while an instance works with a
// configuration directory it holds CONFIG_USER.TXT there, which names its
// computer and user ("computer:user" and a terminating zero), so that a
// second user is told who is working there. The holder keeps an flock on
// the file; a file nobody holds is left over from an instance that ended
// and counts as free.
#pragma once

#include "platform/os/LockFile.h"

#include <filesystem>
#include <string>

// The lock file of this instance and its path (no lock: not held, empty).
extern os::LockFile gConfigLockFile;
extern std::filesystem::path gConfigLockPath;

// The text a holder writes: computer name, ":" and user name.
std::string ConfigLockOwnerText();
// 1 when Directory may be used: no lock file, one left by an ended
// instance (deleted here), our own lock, or one of the same computer and
// user. 0 when another computer or user holds it; Owner (when given) then
// receives the holder's text.
int CheckConfigUserLock(const std::filesystem::path& Directory, std::string* Owner);
// 0 when another holder exists. Otherwise our own lock is given up and
// Directory's lock file taken and written; 1, also when the file cannot
// be taken (the directory is then used without a lock).
int TakeConfigUserLock(const std::filesystem::path& Directory);
// Deletes and closes our own lock file; nothing when none is held.
void ReleaseConfigUserLock();
