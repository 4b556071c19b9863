// Showing a written text file to the user: the desktop's viewer for the
// file is started on its own, the file's path passed as one argument.
#pragma once

// Opens Path with the desktop's default program (xdg-open). Without a
// display nothing is started and a trace line says so. 0 when the viewer
// was started, -1 otherwise.
int ShowTextFile(const char* Path);
