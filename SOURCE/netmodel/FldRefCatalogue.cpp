// The shared empty-cell texts of the field-reference catalogue and the
// default field definitions of the consumption-profile catalogue table.
#include "SOURCE/netmodel/FldRefCatalogue.h"

#include <algorithm>

char gFldDefaultTexts[DFT_COUNT][FLDDEFAULTTEXT_LEN];

namespace {

// The catalogue table whose field definitions come from a static list.
constexpr int kProfileTableNo = 4;

} // namespace

int SetFldDefaultText(int No, std::string_view Text)
{
    if (No < 0 || No >= DFT_COUNT)
        return -1;
    char* buf = gFldDefaultTexts[No];
    const size_t n = std::min(Text.size(), size_t(FLDDEFAULTTEXT_LEN - 1));
    std::fill_n(buf, FLDDEFAULTTEXT_LEN, '\0');
    std::copy_n(Text.begin(), n, buf);
    return 0;
}

std::unique_ptr<CDefaultFldDefList> GetTypeTableDefaultFldDefs(int TableNo)
{
    if (TableNo != kProfileTableNo)
        return nullptr;
    auto list = std::make_unique<CDefaultFldDefList>();
    for (const StaticFldDesc* d = kPrfStaticFlds; d->Name; ++d)
        list->push_back(FldDefFromStatic(*d, 1));
    list->push_back(CDefaultFldDef{});
    return list;
}
