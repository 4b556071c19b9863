// Transient gas simulation: the card word, four characters held and
// compared as a whole (upper and lower case distinct, blanks significant).
// A shorter text is filled with blanks on the right.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct Word {
    std::array<char, 4> c{' ', ' ', ' ', ' '};

    constexpr Word() = default;
    constexpr Word(std::string_view text)
    {
        for (size_t i = 0; i < c.size() && i < text.size(); ++i)
            c[i] = text[i];
    }
    constexpr bool operator==(const Word&) const = default;

    std::string Text() const { return std::string(c.data(), c.size()); }
};
