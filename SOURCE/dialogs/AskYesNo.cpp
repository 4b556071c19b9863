// The two-button questions on formatted texts and on texts by number.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <cstdarg>
#include <cstdio>

int AskYesNo(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return AskDlog(text, 0);
}

int AskOkCancel(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return AskDlog(text, 1);
}

int AskYesNoTxt(int textNo)
{
    return AskDlog(GetStr1(textNo), 0);
}

int AskOkCancelTxt(int textNo)
{
    return AskDlog(GetStr1(textNo), 1);
}
