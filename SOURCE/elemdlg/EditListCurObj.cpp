// The catalogue proposals of a value field.
#include "SOURCE/elemdlg/EditListCurObj.h"

#include "SOURCE/catalogs/TypeTableList.h"

namespace {
constexpr int kLayerTableIndex = 12;
} // namespace

void CEditListCurObjProposalsLRU::SetField(int16_t type, int16_t fld)
{
    mType = type;
    mFld = fld;
    mTableIndex = -1;
    mTable = fld > 0 ? FindTypeTableForTagFld(type, fld, &mTableIndex) : nullptr;
    if (!mTable && fld > 0)
        mTable = FindTypeTableForDepFld(type, fld, &mTableIndex);
    if (!mTable)
        mTableIndex = -1;
}

void CEditListCurObjProposalsLRU::CollectProposals(const std::string& upperText)
{
    if (mTable)
        mTable->AddProposals(upperText.c_str(), mProposals);
}

std::string CEditListCurObjProposalsLRU::ProposalToText(std::string_view line) const
{
    const size_t tab = line.find('\t');
    if (mTableIndex == kLayerTableIndex && tab != std::string_view::npos) {
        std::string_view rest = line.substr(tab + 1);
        const size_t first = rest.find_first_not_of(' ');
        if (first != std::string_view::npos) {
            rest = rest.substr(first);
            return std::string(rest.substr(0, rest.find_last_not_of(' ') + 1));
        }
    }
    return CEditListReduceRLU::ProposalToText(line);
}
