// The catalogue proposals of a value field. The list never grows beyond
// 100 lines after the recent strings, so that a large catalogue does not
// fill a list nobody reads.
#include "SOURCE/elemdlg/EditListCurObj.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"

namespace {
constexpr int kTxtProposals = 1963;
constexpr int kMaxLines = 100;
constexpr int kRecentWithProposals = 5;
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

int CEditListCurObjProposalsLRU::Refill()
{
    const int recent = CEditListReduceRLU::Refill();
    const WINDOW list = ListCtl();
    if (list == NULL_WIN)
        return 0;
    const int n = xvt_list_count_all(list);
    mProposals.Clear();
    CollectProposals(EditText(true));
    const bool proposals = mProposals.Count() > 0;
    if (proposals && recent)
        while (xvt_list_count_all(list) > kRecentWithProposals)
            (void)xvt_list_rem(list, xvt_list_count_all(list) - 1);
    if (xvt_list_count_all(list) > 0 && proposals)
        (void)xvt_list_add(list, -1, "");
    if (proposals)
        (void)xvt_list_add(list, -1, GetStr1(kTxtProposals));
    int added = 0;
    for (const auto& [text, source] : mProposals.Entries()) {
        if (n + added > kMaxLines)
            break;
        (void)xvt_list_add(list, -1, text.c_str());
        ++added;
    }
    return xvt_list_count_all(list) > 0 ? 1 : 0;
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
