// Helpers of the calculation tests: whether a message box showed a text,
// and the CR LF lines of a result file's text.
#pragma once

#include "platform/forms/MessageBox.h"

#include <string>
#include <string_view>
#include <vector>

namespace qzvtest {

inline bool Gemeldet(std::string_view text)
{
    for (const auto& box : forms::ShownBoxes())
        if (box.text.find(text) != std::string::npos)
            return true;
    return false;
}

// The lines of text, each ended by CR LF; an unended rest is left out.
inline std::vector<std::string> CrLfZeilen(const std::string& text)
{
    std::vector<std::string> zeilen;
    for (size_t pos = 0; pos < text.size();) {
        const size_t ende = text.find("\r\n", pos);
        if (ende == std::string::npos)
            break;
        zeilen.push_back(text.substr(pos, ende - pos));
        pos = ende + 2;
    }
    return zeilen;
}

} // namespace qzvtest
