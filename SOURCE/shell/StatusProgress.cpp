// Progress of long work: shown by the global status window on the GUI
// thread, else lines at trace level 3; status messages go to the trace
// file.
#include "SOURCE/shell/StatusProgress.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "platform/kit/Inject.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

CStatusWindow* gStatusWindow = nullptr;

int StatusProgress(long every, int showCounts, long position, long total, const char* format, ...)
{
    if (every != 0 && position >= 2 && position % every != 0)
        return 0;
    if (!IsApplThread())
        return 0;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (gStatusWindow)
        return gStatusWindow->ShowProgress(every, showCounts, position, total, text);
    char counts[64] = "";
    if (showCounts && position >= 2)
        std::snprintf(counts, sizeof counts, " (%ld/%ld)", position, total);
    TraceMsg(3, "%s%s...\n", text, counts);
    return 0;
}

void StatusAddPos(long n)
{
    if (gStatusWindow && IsApplThread())
        gStatusWindow->mBasePos += int(n);
}

void StatusResetPos()
{
    if (!gStatusWindow || !IsApplThread())
        return;
    gStatusWindow->mBasePos = 0;
    gStatusWindow->mCountStart = kit::ClockNow();
}

void StatusSetMax(long max)
{
    if (!gStatusWindow || !IsApplThread())
        return;
    gStatusWindow->mMaximum = int(max);
    gStatusWindow->mCountStart = kit::ClockNow();
}

namespace {

std::atomic<int> sMaxClass{0};

} // namespace

int StatusLog2Msg(int Kind, int Level, const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    int seen = sMaxClass.load();
    while (Kind > seen && !sMaxClass.compare_exchange_weak(seen, Kind)) {
    }
    TraceMsg(0, "StatusLog2Msg(0x%x, %d): %s\n", unsigned(Kind), Level, text);
    return 0;
}

int StatusMaxClass()
{
    return sMaxClass.load();
}

void StatusResetMaxClass()
{
    sMaxClass = 0;
}
