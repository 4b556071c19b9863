// The progress window's display and cancel answer.
#include "SOURCE/dialogs/StatusWindow.h"

#include <cstdio>

int CStatusWindow::ShowProgress(long every, int showCounts, long position, long total, const char* text)
{
    if (every != 0 && position >= 2 && position % every != 0)
        return mCancelled;
    mText = text ? text : "";
    if (showCounts && position >= 2) {
        char counts[64];
        std::snprintf(counts, sizeof counts, " (%ld/%ld)", position, total);
        mText += counts;
    }
    mPosition = position;
    mTotal = total;
    return mCancelled;
}
