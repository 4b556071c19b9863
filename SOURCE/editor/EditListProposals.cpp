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

// An object already among the text's objects moves to the end, so that
// Find gives the latest find.
void CEditListProposals::Add(std::string_view text, int16_t mngr, int32_t objNo)
{
    auto it = mEntries.find(text);
    if (it == mEntries.end())
        it = mEntries.emplace(std::string(text), Sources{}).first;
    Sources& sources = it->second;
    std::erase_if(sources, [&](const Source& s) { return s.Mngr == mngr && s.ObjNo == objNo; });
    sources.push_back(Source{mngr, objNo});
}

const CEditListProposals::Source* CEditListProposals::Find(std::string_view text) const
{
    const auto it = mEntries.find(text);
    return it == mEntries.end() || it->second.empty() ? nullptr : &it->second.back();
}

const CEditListProposals::Sources& CEditListProposals::SourcesOf(std::string_view text) const
{
    static const Sources kNone;
    const auto it = mEntries.find(text);
    return it == mEntries.end() ? kNone : it->second;
}
