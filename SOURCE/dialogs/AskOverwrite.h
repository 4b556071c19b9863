// The question before a file is overwritten.
#pragma once

// 1 when `path` does not exist or *overwriteAll is set; otherwise asks
// (text 2256): OK gives 1, "all" (text 2255, offered with a flag pointer)
// sets the flag and gives 1, Cancel gives -1, the further button (text
// 2254, offered with withSkip) gives 0.
int AskOverwriteFile(const char* path, int* overwriteAll, int withSkip);
