#include "SOURCE/conflists/ChartDefList.h"

#include "SOURCE/base/ResStrings.h"

namespace {
constexpr int kNameFieldSize = 32;
constexpr int kLinesDialog = 143;
} // namespace

// Nested lists, the lines dialog, sorted, names checked for user lists, an
// applying list with a plain list box.
CChartDefList::CChartDefList(int NameTextNo, int ChartKind, int UserList)
    : CKeptNestedList(GetStr1(NameTextNo), kNameFieldSize, CHARTDEF_REC_SIZE, CHARTLINE_REC_SIZE, kLinesDialog, 1,
                      UserList, 0, 0),
      mChartKind(ChartKind)
{
}

CChartDefList::CChartDefList(const CChartDefList& Other)
    : CKeptNestedList(Other.GetListName(), kNameFieldSize, CHARTDEF_REC_SIZE, CHARTLINE_REC_SIZE,
                      Other.mArrEditDlogNo, Other.mSorted, Other.mUniqueNames, Other.mOkCancel,
                      Other.mCheckedListBox),
      mChartKind(Other.mChartKind)
{
    // Copied here, where the copies of the lines are made with the entries.
    CopyAll(const_cast<CChartDefList&>(Other));
}

std::unique_ptr<CStructArrDlg> CChartDefList::NewListEntry(const char* Name, int)
{
    return std::make_unique<CChartLineList>(Name);
}

// No nested lists or edit dialog, unsorted, the owner's names checked, an
// editor.
CChartLineList::CChartLineList(const char* Name)
    : CStructListAndEditDlg(Name, kNameFieldSize, CHARTLINE_REC_SIZE, 0, 0, 0, 1, 1)
{
}

CChartDefList* gSpatialChartCurSettings = nullptr;
CChartDefList* gSpatialChartList = nullptr;
CChartDefList* gTimeChartsCurSetup = nullptr;
CChartDefList* gTimeChartList = nullptr;
