// The question before a file is overwritten.
#pragma once

// 1 when `path` does not exist or *overwriteAll is set; otherwise asks
// (text 2256 with the path) with the buttons OK, Cancel, skip (text 2254,
// offered with withSkip) and all (text 2255, offered with a flag pointer):
// OK gives 1, Cancel -1, skip 0, all sets *overwriteAll and gives 1. An
// unattended run takes OK, and the file it lets be overwritten is traced
// and written to the current log.
int AskOverwriteFile(const char* path, int* overwriteAll, int withSkip);
