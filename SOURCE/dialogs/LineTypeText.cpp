// User line types as texts.
#include "SOURCE/dialogs/LineTypeText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

char* LineTypeToText(const char* bytes, int count, char* out)
{
    char* p = out;
    *p = 0;
    for (int i = 0; i < count && bytes[i] != 0; ++i)
        p += std::sprintf(p, i ? ", %u" : "%u", unsigned(static_cast<unsigned char>(bytes[i])));
    return out;
}

void TextToLineType(const char* text, char* bytes, int count)
{
    int n = 0;
    const char* p = text;
    while (*p && n < count) {
        if (!std::isalnum(static_cast<unsigned char>(*p))) {
            ++p;
            continue;
        }
        std::string run;
        while (*p && std::isalnum(static_cast<unsigned char>(*p)))
            run += *p++;
        bytes[n++] = char(std::atoi(run.c_str()));
    }
    for (; n < count; ++n)
        bytes[n] = 0;
}
