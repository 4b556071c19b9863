// The value proposals of an edit list.
#include "SOURCE/editor/EditListProposals.h"

void CEditListProposals::Add(std::string_view text, int16_t mngr, int32_t objNo)
{
    mEntries.insert_or_assign(std::string(text), Source{mngr, objNo});
}

const CEditListProposals::Source* CEditListProposals::Find(std::string_view text) const
{
    const auto it = mEntries.find(text);
    return it == mEntries.end() ? nullptr : &it->second;
}
