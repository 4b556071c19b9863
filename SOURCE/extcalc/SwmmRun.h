// The storm-water run: the four hooks of the storm-water medium, through
// which a network is handed to the outside storm-water engine in one of
// its two model versions (USESWMM5 of the general parameters), and the
// directories of that run.
//
// The engine runs through a shell script in the storm-water program
// directory, ZlxSwmm5.sh for the newer model and ZolvSwmm.sh for the
// older one, started with three arguments (its own path, the program
// directory and the work directory) in the work directory. The script
// runs the engine on the files of the work directory and deletes
// Calc.Mem there when the engine has ended.
#pragma once

#include <filesystem>

inline constexpr const char* SWMM_PROGRAM_DIR = "SWMM";
inline constexpr const char* SWMM5_SCRIPT = "ZlxSwmm5.sh";
inline constexpr const char* SWMM4_SCRIPT = "ZolvSwmm.sh";
inline constexpr const char* SWMM_FINDINGS_FILE = "ZolvSwmm.Err";

// The program directory (SWMM below the base directory) and the work
// directory (the temporary directory) as the last directory check took
// them; empty before the first.
const std::filesystem::path& SwmmProgramDir();
const std::filesystem::path& SwmmWorkDir();

// Takes both directories anew: 0, or -1 after text 2755 with the path
// when the program directory is missing.
int CheckSWMMDirs();

// The prepare hook: directory check, the calculation-parameter dialog
// (not in batch mode; a cancel gives -1), BERZEIT 0 taken from ENDREGT,
// the optimisation charts closed, then the input file of the model
// version. 0 to go on, else the calculation is abandoned.
int PrepareSWMMRun();
// The run hook: deletes the engine's results of an earlier run, starts
// the script of the model version without waiting for it and lets the
// calculation's wait watch the new process; the starter's result (-1 for
// a missing directory or script).
int RunSWMM();
// The read hook: the end of the simulated period to the simulation
// window, the model version's readers, the time-series charts refreshed
// when they read the results; the network counts as unchanged
// afterwards. 0, or the failing reader's result (-1 for the directories).
int ReadSWMMResults();
// The show hook: the engine's report in a result window, the findings of
// the data check in a second one (or, at trace level 1 and above, the
// input file). 0, or -1 for the directories.
int ShowSWMMResults();
// The findings of the last data check in a result window when there are
// any; 0 (-1 for the directories).
int ShowSWMMCheckFindings();
