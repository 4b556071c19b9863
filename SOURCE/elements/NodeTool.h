// The node tool, run without arguments on its global option record, which
// the caller (the import's post-processing) fills before the call.
#pragma once

#include <array>

inline constexpr int NODETOOL_OPTIONS_SIZE = 52;

// The node tool's option record, kept as stored.
extern std::array<unsigned char, NODETOOL_OPTIONS_SIZE> gNodeToolOptions;

// The node tool is not part of the program yet: the user is told (note
// 1373 with its dialog 220) and the result is -1, never a success.
int RunNodeTool();
