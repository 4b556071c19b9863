// Starting the other programs of the system: one command line (or a script
// with its two directories) becomes a new process that runs on its own;
// nothing waits for it or keeps it. The command line is split into an
// argument vector by the rules of os::SplitCommandLine and no shell ever
// sees it. A program that cannot be started is shown to the user with the
// system's reason (MessageDlogLastError, declared with the base services'
// messages).
#pragma once

#include "SOURCE/base/UserMessages.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Starts `commandLine` in `workDir` (null or empty: the current directory
// is inherited), which is set for the new process only. Traces the command
// line at level 1. Gives 0 when the process was created, 1 (after text
// 3098 with the command line and the reason) when it was not. The hide
// flag has no meaning here: programs get no hidden console window.
int RunSysCommandIn(std::string_view commandLine, const char* workDir, int hide);
// The same in the current directory.
int RunSysCommand(std::string_view commandLine, int hide);
// Starts the program argv[0] with the arguments argv[1..] as they are
// (nothing is split or unquoted again) in `workDir`; 0 or 1 as above. The
// new process's id goes to `*pid` when given.
int RunSysArgvIn(const std::vector<std::string>& argv, const char* workDir, int* pid = nullptr);
// Starts the script `batchName` in `batchDir` with three arguments: its
// full path, `batchDir` and `workDir`, in `workDir`. Gives -1 and starts
// nothing when `workDir` is not a usable directory (internal error, text
// 2120), the script is missing (text 2756 with its path) or a directory's
// path is too long (the directory warning); else RunSysCommandIn's result.
// The new process's id goes to `*pid` when given.
int RunBatchFileIn(const char* batchName, const std::filesystem::path& batchDir,
                   const std::filesystem::path& workDir, int* pid = nullptr);
