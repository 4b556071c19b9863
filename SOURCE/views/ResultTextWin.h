// The result text window that shows a protocol or result file. The window
// itself (text view, scrolling to a character position) is not built yet:
// opening one says so in the trace file and gives -1.
#pragma once

#include <filesystem>

// Opens a result text window of `kind` (8, or 13 for error logs) on the
// file `name` in `dir` with the title; gives at once (0) while
// gUnattendedRun is set. -1 while the window cannot be shown.
int OpenResultTextWin(const std::filesystem::path& dir, const char* name, const char* title, int kind, int option);

// Opens an editable text window on the file `name` in `dir`. The text
// window is not built yet: the request is traced and refused with -1.
int OpenTextFileWin(const char* name, const std::filesystem::path& dir, int attr2, int fixedFont, int lineNumbers);
// Window-menu command: asks for a text file (title text 2394, starting in
// the directory chosen last time) and opens it in a text window.
void OpenTextFileCmd();
