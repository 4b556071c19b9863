// What the program writes about the machine and the process (version
// line, process memory, processors, directories) and the text of the last
// system error, with the Linux facts in the Windows program's line
// formats.
#pragma once

#include <cstddef>
#include <cstdio>

// The system version line "*** Windows %s Version %ld.%ld [Build %ld] %s"
// and a line of 60 asterisks; into `stream`, or the trace file when null.
void LogWindowsVersion(std::FILE* stream = nullptr);
// The process memory counters, one line each; into `stream`, or the trace
// file when null. Counters without a meaning here (the page file and the
// quota pools) read "n/a". When they cannot be read the failure is shown
// instead.
void LogProcessMemory(std::FILE* stream = nullptr);
// The processor description (NUMA nodes, packages, cores, logical
// processors, cache sizes); stores the logical-processor count through
// `count` when given. Writes nothing more without a stream. Gives 0, or -1
// (with a line saying so) when the system does not describe its processors.
int LogProcessorInfo(std::FILE* stream, int* count = nullptr);
// The installation's and this instance's directories, framed by lines of
// 60 asterisks, into the trace file.
void LogDirectories();

// The system's text of the last error (errno) up to its first line end, at most
// size - 1 characters, empty when there is none; resets the error and gives
// its code.
int GetLastErrorText(char* buffer, size_t size);
