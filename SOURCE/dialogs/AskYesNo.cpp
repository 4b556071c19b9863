// The Yes/No question on a formatted text.
#include "SOURCE/dialogs/MessageDlog.h"

#include <cstdarg>
#include <cstdio>

int AskYesNo(const char* format, ...)
{
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return AskDlog(text, 0);
}
