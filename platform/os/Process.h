// Starting other programs: always with an argument vector (no shell ever
// sees the arguments), in a given working directory. RunProcess waits for
// the program with a time limit and ends a hung program together with every
// process it started; StartProcess leaves the program running on its own.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace os {

struct ProcessResult {
    bool started = false;   // false: the program could not be started (see error)
    bool timedOut = false;  // true: the time limit passed and the program was ended
    int exitCode = -1;      // exit status when the program ended by itself, else -1
    int signal = 0;         // the signal that ended the program, else 0
    std::string error;      // why it could not be started, or what happened
};

// Starts argv[0] (searched on PATH when it holds no "/") with the arguments
// argv[1..] in `workDir` (empty: the current directory), in a process group
// of its own, and waits for it. When `timeout` passes first, the group gets
// SIGTERM, then SIGKILL after a short grace, and the result says timedOut.
// A timeout of zero or less waits without limit.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::filesystem::path& workDir,
                         std::chrono::milliseconds timeout);

// Starts the program like RunProcess but does not wait: it runs detached
// (it is never left as a zombie of this process). Returns its process id,
// or -1 when it could not be started, with the reason in `*error` (when
// given) and in errno.
int StartProcess(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                 std::string* error = nullptr);

// Splits a one-string command line into arguments as a Windows program's
// start-up does:
// - the program name (first argument) runs to the first blank or tab, or,
//   when it begins with a double quote, to the next double quote; it knows
//   no escapes;
// - every further argument is separated by blanks and tabs outside double
//   quotes; a double quote opens or closes a quoted part (which may hold
//   blanks), and "" inside a quoted part is one literal double quote;
// - 2n backslashes before a double quote are n backslashes and the quote
//   opens or closes; 2n+1 of them are n backslashes and a literal quote;
//   backslashes elsewhere stay as they are;
// - "" on its own is an empty argument.
std::vector<std::string> SplitCommandLine(std::string_view line);

// True while the process `pid` exists.
bool ProcessAlive(int pid);

} // namespace os
