// A kit setting for unattended runs: with the environment variable
// ZLX_KIT_SAVE_PNG naming a file, the image of the task window's first
// child window (the program's main drawing window, created first) is
// written there as PNG after each of its paints. The file then holds the
// last picture the program painted.
#pragma once

namespace kit::detail {

struct WinObj;

// Called when a paint of `w` has ended.
void SaveRunPicture(const WinObj& w);

} // namespace kit::detail
