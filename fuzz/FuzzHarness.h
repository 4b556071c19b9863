// What every fuzz target shares: the program's set-up for reading outside
// files without a user (German texts, batch mode, a scratch user data
// directory with its temporary folder, a trace kept in memory), and the
// rule that makes a finding of what must never follow from damaged input: an
// internal error, or a question asked from a worker thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace zlxfuzz {

// Once per process; later calls do nothing.
void Init();
// The scratch directory of this process (in RAM where /dev/shm exists),
// removed at exit.
const std::filesystem::path& Scratch();
// Writes the bytes as the whole file; a failed write ends the run, since
// every later result would be about a file that is not there.
void WriteFile(const std::filesystem::path& Path, std::string_view Bytes);
// The input as text bytes.
inline std::string_view Bytes(const uint8_t* Data, size_t Size)
{
    return {reinterpret_cast<const char*>(Data), Size};
}
// Starts the trace (kept in memory) over when it has grown large, so that
// a long run keeps bounded memory.
void TrimTrace();
// Ends the run as a finding, with the reason on standard error.
[[noreturn]] void Finding(const char* Reason);

} // namespace zlxfuzz

// The entry points libFuzzer calls, also called by the corpus runner.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);
