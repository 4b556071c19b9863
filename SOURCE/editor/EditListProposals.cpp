// The value proposals of an edit list.
#include "SOURCE/editor/EditListProposals.h"

#include <algorithm>

// a .. z, and the accented letters 0xE0 .. 0xFE except the division sign
// 0xF7; 0xFF becomes 0x9F.
unsigned char UpperCp1252(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    if (c == 0xFF)
        return 0x9F;
    return c;
}

bool NoCaseLess::operator()(std::string_view a, std::string_view b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return UpperCp1252(static_cast<unsigned char>(x)) < UpperCp1252(static_cast<unsigned char>(y));
    });
}

void CEditListProposals::Add(std::string_view text, int16_t mngr, int32_t objNo)
{
    mEntries.insert_or_assign(std::string(text), Source{mngr, objNo});
}

const CEditListProposals::Source* CEditListProposals::Find(std::string_view text) const
{
    const auto it = mEntries.find(text);
    return it == mEntries.end() ? nullptr : &it->second;
}
