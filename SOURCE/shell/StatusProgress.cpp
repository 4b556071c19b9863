// Progress of long work: shown by the global status window on the GUI
// thread, else in the status bar at the progress level.
#include "SOURCE/shell/StatusProgress.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Inject.h"

#include <cstdarg>
#include <cstdio>

CStatusWindow* gStatusWindow = nullptr;

namespace {

// The status bar level of progress texts.
constexpr int kProgressLevel = 3;

} // namespace

int StatusProgress(long every, int showCounts, long position, long total, const char* format, ...)
{
    if (every != 0 && position >= 2 && position % every != 0)
        return 0;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (!IsApplThread())
        return 0;
    if (gStatusWindow && gStatusWindow->mDlgWin != NULL_WIN)
        return gStatusWindow->ShowProgress(every, showCounts, position, total, text);
    char counts[64] = "";
    if (showCounts && position >= 2)
        std::snprintf(counts, sizeof counts, " (%ld/%ld)", position, total);
    StatusBarText(kProgressLevel, "%s%s...", text, counts);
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
