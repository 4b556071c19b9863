// The formatting front of the status progress.
#include "SOURCE/shell/StatusProgressFmt.h"

#include "SOURCE/shell/StatusProgress.h"

#include <cstdarg>
#include <cstdio>
#include <string>

int StatusProgressFmt(long every, int showCounts, long position, long total, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return StatusProgress(every, showCounts, position, total, "%s", text.c_str());
}
