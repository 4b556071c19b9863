// The printf conversions of a text, reduced to what decides the argument
// types: length modifier and conversion letter (and a "*" that takes an int).
#include "res/Bundle.h"

#include <cstring>

namespace res {
namespace {

constexpr const char* kFlags = "-+ #0'";
constexpr const char* kLetters = "diouxXeEfFgGaAcspn";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Width or precision: digits (dropped) or "*" (kept, it takes an argument).
void SkipCount(std::string_view text, size_t& i, std::string& out)
{
    if (i < text.size() && text[i] == '*') {
        out += '*';
        ++i;
        return;
    }
    while (i < text.size() && IsDigit(text[i]))
        ++i;
}

// hh, h, ll, l, L, j, z, t.
void TakeLength(std::string_view text, size_t& i, std::string& out)
{
    if (i >= text.size() || text[i] == '\0' || std::strchr("hlLjzt", text[i]) == nullptr)
        return;
    out += text[i];
    if ((text[i] == 'h' || text[i] == 'l') && i + 1 < text.size() && text[i + 1] == text[i])
        out += text[++i];
    ++i;
}

} // namespace

std::string FormatConversions(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        std::string conv = "%";
        ++i;
        while (i < text.size() && text[i] != '\0' && std::strchr(kFlags, text[i]) != nullptr)
            ++i;
        SkipCount(text, i, conv);
        if (i < text.size() && text[i] == '.') {
            ++i;
            SkipCount(text, i, conv);
        }
        TakeLength(text, i, conv);
        if (i < text.size() && text[i] != '\0' && std::strchr(kLetters, text[i]) != nullptr) {
            out += conv + text[i];
        } else {
            out += "%?";
            if (i < text.size())
                out += text[i];
        }
    }
    return out;
}

} // namespace res
