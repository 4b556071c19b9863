// The batch job list and the step lists of its jobs.
#include "SOURCE/imex/ImexBatchList.h"

#include "SOURCE/base/ResStrings.h"

namespace {

constexpr int kBatchNameFieldSize = 32;
constexpr int kBatchListText = 3254;
constexpr int kBatchStepsDlg = 202;

} // namespace

CImExBatchList gImExBatchList;

// Nested lists edited in dialog 202, sorted, unique names, a chooser.
CImExBatchList::CImExBatchList()
    : CStructArrDlg("", kBatchNameFieldSize, IMEXBATCH_REC_SIZE, 1, kBatchStepsDlg, 1, 1, 0, 0)
{
}

const char* CImExBatchList::GetListName() const
{
    return GetStr1(kBatchListText);
}

std::unique_ptr<CStructArrDlg> CImExBatchList::NewListEntry(const char* Name, int)
{
    return std::make_unique<CImExBatchEntries>(Name);
}

// No nested lists, unsorted, the owner's names checked, an editor.
CImExBatchEntries::CImExBatchEntries(const char* Name)
    : CStructListAndEditDlg(Name, kBatchNameFieldSize, IMEXBATCHSTEP_REC_SIZE, 0, 0, 0, 1, 1)
{
}
