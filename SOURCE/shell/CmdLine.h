// The parsed command line; the record lives with the base services, which
// read options of it, and the shell parses into it at start-up.
#pragma once

#include "SOURCE/base/CmdLine.h"

// Creates gCmndLine, parses the program arguments and applies them at once:
// trace level, working directory, stack dumps, low-memory mode, batch run,
// menu flag, worker threads, processor affinity and the thread options.
// Paths of file and directory options become absolute, since the start
// changes the working directory before they are used. Gives
// ReadControlFile's result.
int ReadCommandLine(int argc, const char* const* argv);
