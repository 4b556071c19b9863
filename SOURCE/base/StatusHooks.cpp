// The status hooks and their defaults, which write to the trace file.
#include "SOURCE/base/StatusHooks.h"

#include "SOURCE/base/HookSlot.h"
#include "SOURCE/base/Trace.h"

#include <cstdarg>
#include <cstdio>

namespace {

// The line the status window would show, every n-th step as asked.
int TraceProgress(long every, int showCounts, long position, long total, const char* text)
{
    if (every != 0 && position >= 2 && position % every != 0)
        return 0;
    char counts[64] = "";
    if (showCounts && position >= 2)
        std::snprintf(counts, sizeof counts, " (%ld/%ld)", position, total);
    TraceMsg(3, "%s%s...\n", text, counts);
    return 0;
}

void NoCounter() {}
void NoCounterValue(long) {}

int ProgressWithoutWindow(CStatusWindow*, long every, int showCounts, long position, long total, const char* text);

void TraceBarText(int level, const char* text)
{
    TraceMsg(3, "Status bar (%d): %s\n", level, text);
}

void NoBarDefault() {}

constexpr StatusHooks kDefaults{TraceProgress, NoCounter, NoCounterValue, NoCounterValue, ProgressWithoutWindow,
                                TraceBarText, NoBarDefault};

constinit StatusHooks sHooks = kDefaults;

// Without a given window the progress goes where the status window's does.
int ProgressWithoutWindow(CStatusWindow*, long every, int showCounts, long position, long total, const char* text)
{
    return sHooks.Progress(every, showCounts, position, total, text);
}

} // namespace

StatusHooks SetStatusHooks(const StatusHooks& hooks)
{
    const StatusHooks before = sHooks;
    TakeHook(sHooks.Progress, hooks.Progress, kDefaults.Progress);
    TakeHook(sHooks.ResetPos, hooks.ResetPos, kDefaults.ResetPos);
    TakeHook(sHooks.SetMax, hooks.SetMax, kDefaults.SetMax);
    TakeHook(sHooks.AddPos, hooks.AddPos, kDefaults.AddPos);
    TakeHook(sHooks.WindowProgress, hooks.WindowProgress, kDefaults.WindowProgress);
    TakeHook(sHooks.BarText, hooks.BarText, kDefaults.BarText);
    TakeHook(sHooks.BarDefault, hooks.BarDefault, kDefaults.BarDefault);
    return before;
}

const StatusHooks& CurStatusHooks()
{
    return sHooks;
}

int BaseStatusProgress(long every, int showCounts, long position, long total, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return sHooks.Progress(every, showCounts, position, total, text);
}

void BaseStatusResetPos()
{
    sHooks.ResetPos();
}

void BaseStatusSetMax(long max)
{
    sHooks.SetMax(max);
}

void BaseStatusAddPos(long n)
{
    sHooks.AddPos(n);
}

int BaseWindowProgress(CStatusWindow* win, long every, int showCounts, long position, long total, const char* text)
{
    return sHooks.WindowProgress(win, every, showCounts, position, total, text);
}

void BaseStatusBarText(int level, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    sHooks.BarText(level, text);
}

void BaseStatusBarDefault()
{
    sHooks.BarDefault();
}
