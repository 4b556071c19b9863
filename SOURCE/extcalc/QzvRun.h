// The start of the electrical program on the exchange file: the program
// directory and the run hook that starts the program in the exchange
// directory.
#pragma once

#include "SOURCE/extcalc/QzvExchangeDir.h"

#include <filesystem>

inline constexpr const char* QZV_EXCHANGE_FILE = "QZVData.csv";
inline constexpr const char* QZV_PROGRAM_DIR = "QZVWIN";
inline constexpr const char* QZV_PROGRAM = "qzv32";

// The electrical program's directory below the base directory.
std::filesystem::path QzvProgramDir();
// The run hook: in the exchange directory the result files of an earlier
// run are deleted, then the program is started with the arguments
// "ZLXCSV_01" and the exchange file's path, each one argument whatever
// blanks or quotes the paths hold. 0 when it started, 1 when it could not
// be started (text 3098), -1 when the exchange directory is unusable, the
// program directory (2755) or the program (2756) is missing.
int QzvStartCalc();
