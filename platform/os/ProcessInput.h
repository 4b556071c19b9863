// Running a program that reads a text on its standard input: started by
// argument vector (no shell sees the arguments) in a process group of its
// own, the text written while its standard output and error are collected,
// and ended with its whole group when a time limit passes.
#pragma once

#include "platform/os/Process.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace os {

struct FedProcessResult {
    ProcessResult run;          // started, timed out, exit code, signal, error
    bool inputWritten = false;  // the whole input reached the program
    std::string output;         // standard output and error together (at most 64 KiB)
};

// Starts argv[0] (searched on PATH when it holds no "/") with the
// arguments argv[1..] in `workDir` (empty: the current directory), writes
// `input` to its standard input, closes it, and waits for the program to
// end. When `timeout` passes first, the program's group gets SIGTERM, then
// SIGKILL, and the result says timedOut. A program that ends without
// reading all of its input leaves inputWritten false; this process never
// gets SIGPIPE for it.
FedProcessResult RunProcessWithInput(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                                     std::string_view input, std::chrono::milliseconds timeout);

} // namespace os
