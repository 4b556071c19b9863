// The transient gas calculation as an outside calculation: the hooks of
// its medium entry. The preparation writes the card file MEROXA.NET into
// the work directory (the temporary directory), the run starts the script
// ZlxROXA.sh of the program directory MEROXA below the base directory,
// which runs the simulation in the work directory and deletes Calc.Mem
// when it ends, and the read hook shows the listing MEROXA.PRN and reads
// MEROXA.OUT into the result tables and the element fields.
#pragma once

#include <cstdint>
#include <filesystem>

inline constexpr const char* MEROXA_PROGRAM_DIR = "MEROXA";
inline constexpr const char* MEROXA_SCRIPT = "ZlxROXA.sh";
inline constexpr const char* MEROXA_NET_FILE = "MEROXA.NET";
inline constexpr const char* MEROXA_PRN_FILE = "MEROXA.PRN";
inline constexpr const char* MEROXA_OUT_FILE = "meroxa.out";

// The directories of the last preparation (empty before the first).
const std::filesystem::path& MeroxaProgramDir();
const std::filesystem::path& MeroxaWorkDir();

// The prepare hook, also the action of the built-in exchange "$MEROXA":
// closes the text windows, asks whether to go on for a network without
// consumers (text 3127) and for one changed since its last calculation
// (text 3004), then PrepareMEROXAInput. The card file is shown when the
// trace level is 1 or more or the preparation failed. 0 to go on; -1, or
// the card writer's exchange code, to stop.
int32_t MEROXAPrepare();
// The hour of ZEITVON set up for consumptions and measurements, the
// program and work directories, the node marks and the card file: 0, -1,
// or the card writer's exchange code.
int PrepareMEROXAInput();
// The run hook: the results of an earlier run are deleted from the work
// directory, then the script (found whatever the case of its name) starts
// with its own path, the program directory and the work directory as three
// arguments, in the work directory, and the wait for Calc.Mem watches it.
// 0 started, 1 not started (text 3098), -1 work directory unusable (2120),
// script missing (2756) or old results that cannot be deleted.
int32_t MEROXARun();
// The read hook: the listing in a result window (title text 2392) shown at
// its end, a warning for the steps that it counts as having missed the set
// accuracy, then ReadMEROXAOut on the result file of the work directory,
// whose result it gives, so that a failed reading fails the calculation.
int32_t MEROXAReadResults();
