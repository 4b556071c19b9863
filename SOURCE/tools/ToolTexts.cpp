// Texts of the network tools that the menus show.
#include "SOURCE/tools/ToolTexts.h"

#include "SOURCE/base/ResStrings.h"

#include <cstdio>

int gSwitchFldEnd = 0;

char* GetNextToolNumberText(char* buffer, size_t size)
{
    char format[256];
    std::snprintf(buffer, size, LoadResString(3393, format, sizeof format), gSwitchFldEnd + 1);
    return buffer;
}
