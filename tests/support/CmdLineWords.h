// The words of a test as the program's command line (after the program's
// name).
#pragma once

#include "SOURCE/shell/CmdLine.h"

#include <string>
#include <vector>

namespace zlxtest {

inline void ReadCmdLineWords(std::vector<std::string> Words)
{
    Words.insert(Words.begin(), "zolvex32");
    std::vector<const char*> argv;
    for (const std::string& w : Words)
        argv.push_back(w.c_str());
    (void)ReadCommandLine(int(argv.size()), argv.data());
}

} // namespace zlxtest
