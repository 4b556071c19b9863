// What the base services may show of long work and state: the progress of
// the status window (position, maximum, cancel answer), a given status
// window's progress line and the status-bar text. The status window and
// the status bar live above base; the program installs them at start-up.
// Until then the defaults write the progress and status-bar texts to the
// trace file at level 3 and never cancel (nobody can press a button that
// does not exist); the position counters then have nothing to move.
#pragma once

class CStatusWindow;

struct StatusHooks {
    // Progress step `position` of `total` with its text; every > 0 shows
    // only every n-th step; showCounts appends the counts. The window's
    // cancel answer: 0 to go on.
    int (*Progress)(long every, int showCounts, long position, long total, const char* text) = nullptr;
    void (*ResetPos)() = nullptr;
    void (*SetMax)(long max) = nullptr;
    void (*AddPos)(long n) = nullptr;
    // The same on a given status window; its cancel answer.
    int (*WindowProgress)(CStatusWindow* win, long every, int showCounts, long position, long total,
                          const char* text) = nullptr;
    // The status-bar text at a level, and back to the default text.
    void (*BarText)(int level, const char* text) = nullptr;
    void (*BarDefault)() = nullptr;
};

// Installs `hooks`; a null member takes its default. Gives the hooks that
// were installed before (tests put them back). Install before the first
// worker thread starts.
StatusHooks SetStatusHooks(const StatusHooks& hooks);
const StatusHooks& CurStatusHooks();

// The calls of the base services: printf-style texts, formatted here.
int BaseStatusProgress(long every, int showCounts, long position, long total, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
void BaseStatusResetPos();
void BaseStatusSetMax(long max);
void BaseStatusAddPos(long n);
int BaseWindowProgress(CStatusWindow* win, long every, int showCounts, long position, long total, const char* text);
void BaseStatusBarText(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void BaseStatusBarDefault();
