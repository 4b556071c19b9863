// Small helpers of the solver stages.
#include "calc/CCALC/BerHelpers.h"

#include <cstring>
#include <string_view>

void berzufall(double& value, int16_t& seed)
{
    // The arithmetic is that of 16-bit integers: the product wraps, and so
    // does the correction of a negative seed.
    int16_t s = static_cast<int16_t>(static_cast<uint16_t>(seed) * 899u);
    if (s < 0)
        s = static_cast<int16_t>(static_cast<uint16_t>(s) + 32768u);
    seed = s;
    value = s / 32767.0;
}

int32_t bertextlen(const int32_t& len, const char* text)
{
    for (int32_t i = 0; i < len; ++i)
        if (text[i] == ' ')
            return i;
    return len;
}

int32_t bertextsuche(const char* table, int32_t width, const char* pattern, const int32_t& count)
{
    if (!table || !pattern || width <= 0)
        return 0;
    const std::string_view pat(pattern);
    for (int32_t i = 0; i < count; ++i) {
        const char* entry = table + static_cast<size_t>(i) * width;
        const std::string_view text(entry, strnlen(entry, static_cast<size_t>(width)));
        // The empty pattern stands at the end of every text: an entry that
        // is not empty contains it.
        const bool found = pat.empty() ? !text.empty() : text.find(pat) != std::string_view::npos;
        if (found)
            return 1;
    }
    return 0;
}
