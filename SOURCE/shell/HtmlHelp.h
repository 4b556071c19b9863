// The program's help.
#pragma once

#include <filesystem>

// Set once the help file's local copy was checked in this run.
extern int gHelpFileCopied;

// The compiled HTML help file of the language in use ("ZOLVEX_84.chm" for
// German, "ZOLVEX_84_EN.chm" otherwise) in the Doc directory below
// `programDir`. When that lies on a network share or file system (`remote`),
// the file is used from the Doc directory of the user data directory
// instead, copied there once per run unless the copy there has the same
// modification time. Gives 0 with the file to show in `file`, or the
// failing directory result.
int FindHtmlHelpFile(const std::filesystem::path& programDir, bool remote, std::filesystem::path& file);

// Opens the compiled HTML help at the topic of the current command. This
// system has no viewer for compiled HTML help: after finding the file the
// user is told that it cannot be opened, naming it, and the result is -1.
int ShowHtmlHelp();
