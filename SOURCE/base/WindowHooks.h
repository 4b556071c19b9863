// What the base services may open or show in the program's windows: a
// result text window on a file, and the status-bar hints of the window
// under the mouse and of a highlighted menu command. The windows, menus and
// status bar live above base; the program installs these functions at
// start-up. Until then a result text window cannot be shown (the file's
// path goes to the trace file and the call gives -1), a window has no hint
// (there are no program windows to hint at) and a menu command's hint is
// the default status text.
#pragma once

#include "platform/kit/KitTypes.h"

#include <filesystem>

// Kinds of result text windows.
inline constexpr int RESULTTEXTWIN = 8;  // result text window
inline constexpr int RESULTTEXTWIN2 = 13; // second result text window (error log)

struct WindowHooks {
    // Opens a result text window of `kind` on the file `name` in `dir`;
    // 0, or -1 when it cannot be shown.
    int (*ResultTextWin)(const std::filesystem::path& dir, const char* name, const char* title, int kind,
                         int option) = nullptr;
    // The hint of a mouse move over `win` (not the task window).
    void (*WindowHint)(WINDOW win, EVENT* ep) = nullptr;
    // The hint of a highlighted menu command (not 0).
    void (*MenuHint)(int command) = nullptr;
};

// Installs `hooks`; a null member takes its default. Gives the hooks that
// were installed before (tests put them back).
WindowHooks SetWindowHooks(const WindowHooks& hooks);
const WindowHooks& CurWindowHooks();

int BaseOpenResultTextWin(const std::filesystem::path& dir, const char* name, const char* title, int kind, int option);
