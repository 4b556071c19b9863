// The parsed command line; the record lives with the base services, which
// read options of it, and the shell parses into it at start-up.
#pragma once

#include "SOURCE/base/CmdLine.h"
