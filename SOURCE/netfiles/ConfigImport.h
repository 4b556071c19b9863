// Import of a whole configuration directory into the configuration in
// force: at start the CONFIG directory of an older installation beside the
// program, from the configuration manager any directory the user chooses.
// The new content is copied into a staging directory first and replaces
// the old configuration only when the copy is complete.
#pragma once

#include <filesystem>

// AtStart 1: only an older configuration found beside the program is
// offered, nothing is asked otherwise. 0 after an import; 1 when the user
// declined the found configuration; the failing step's result when
// nothing was imported.
int ImportConfigDir(int AtStart);
// The configuration manager's command: ImportConfigDir (0).
void ImportConfigDirCmd();
// Re-reads the settings and rebuilds what depends on them after the
// configuration changed while the program runs; the result of the last
// step.
int ReInitAfterConfigImport();
// Per-entry callback of a directory walk: deletes a file, and a directory
// when RemoveDirs is set (else leaves it). 0, or -1 when the deletion failed.
int DeleteFileOrDir(const char* Name, const std::filesystem::path& Dir, int RemoveDirs);
// 1 when Source is the configuration directory Config, lies inside it or
// holds it: importing such a source would copy the configuration onto
// itself.
int IsConfigDirOverlap(const std::filesystem::path& Source, const std::filesystem::path& Config);
