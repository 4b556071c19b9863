// The network open dialog.
#pragma once

#include <filesystem>

// Not 0 while the network open dialog is shown.
extern int gOpenNetDlogActive;

// Lets the user choose a network's main file, starting in dir with name
// preset: 0 and the chosen name (without extension) and directory, or
// nonzero when cancelled. mode 1 is the open button labelled OK, mode 0
// the open with a multiple selection. The kit's file dialog offers neither
// the read-only box nor the new-instance choice yet: both come back 0.
int NetFileDialog(char* name, std::filesystem::path& dir, const char* title, const char* filter, int mode,
                  int* newInstance, int* readOnly);
