// Numbered texts of the language library for the watch folders.
#include "SOURCE/watch/WatchText.h"

#include "SOURCE/base/ResStrings.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

std::string WatchText(int Id)
{
    char buffer[1024] = {};
    LoadResString(Id, buffer, sizeof buffer);
    return buffer;
}

std::string WatchFormat(int Id, ...)
{
    const std::string format = WatchText(Id);
    va_list args;
    va_start(args, Id);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format.c_str(), copy);
    va_end(copy);
    std::vector<char> out(size_t(n > 0 ? n : 0) + 1);
    std::vsnprintf(out.data(), out.size(), format.c_str(), args);
    va_end(args);
    return out.data();
}
