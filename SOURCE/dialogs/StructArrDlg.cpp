// The structure-array list's dialog, list side: the visible list control,
// lines and entries through the filter and the sort order, filling and
// refreshing the list and single lines.
#include "SOURCE/dialogs/StructArrDlg.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/shell/OwnerLists.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXSTRAR";

} // namespace

CStructArrDlg::CStructArrDlg(const char* Name, int NameFldSize, int RecSize, int DataIsStructArr, int ArrEditDlogNo,
                             int Sorted, int UniqueNames, int OkCancel, int CheckedListBox)
    : mSize(RecSize), mMaxNameLen(NameFldSize - 2), mDataIsStructArr(DataIsStructArr), mSorted(Sorted),
      mUniqueNames(UniqueNames), mOkCancel(OkCancel), mArrEditDlogNo(ArrEditDlogNo), mCheckedListBox(CheckedListBox)
{
    std::snprintf(mName, sizeof mName, "%s", Name ? Name : "");
}

CStructArrDlg::~CStructArrDlg()
{
    if (mWin != NULL_WIN && xvt_vobj_is_valid(mWin)) {
        const WINDOW Win = mWin;
        mWin = NULL_WIN;
        xvt_vobj_destroy(Win);
    }
}

int CStructArrDlg::RefuseSelection(int)
{
    return 0;
}

void CStructArrDlg::OnDlogEvent(WINDOW, EVENT*, int) {}

WINDOW CStructArrDlg::ListCtl() const
{
    if (mWin == NULL_WIN)
        return NULL_WIN;
    return xvt_win_get_ctl(mWin, mCheckedListBox ? SADLG_CHECKLIST : SADLG_LIST);
}

int CStructArrDlg::ListSelLine() const
{
    const WINDOW Ctl = ListCtl();
    return Ctl == NULL_WIN ? -1 : xvt_list_get_sel_index(Ctl);
}

int CStructArrDlg::EntryOfLine(int Line) const
{
    if (Line == -1)
        return -1;
    if (Line < 0) {
        InternalError("ndx >= 0", Line, kSrc, __LINE__);
        return 0;
    }
    if (size_t(Line) >= mVisibleItems.size()) {
        InternalError("ndx < mVisibleItems.size()", Line, kSrc, __LINE__);
        return 0;
    }
    return mVisibleItems[size_t(Line)];
}

int CStructArrDlg::LineOfEntry(int No) const
{
    for (size_t i = 0; i < mVisibleItems.size(); ++i)
        if (mVisibleItems[i] == No)
            return int(i);
    return -1;
}

void CStructArrDlg::SelectLine(int Line)
{
    if (WINDOW Ctl = ListCtl(); Ctl != NULL_WIN)
        xvt_list_set_sel(Ctl, Line, true);
}

void CStructArrDlg::AddLine(WINDOW Ctl, int Pos, const char* Text, int Checked)
{
    if (mCheckedListBox) {
        InsertOwnerListItem(Ctl, Text, Pos, Checked);
        return;
    }
    std::string Shown = Text ? Text : "";
    OemUmlautsToAnsi(Shown.data());
    xvt_list_add(Ctl, Pos, Shown.c_str());
}

int CStructArrDlg::FillList()
{
    const WINDOW Ctl = ListCtl();
    if (Ctl == NULL_WIN)
        return -1;
    xvt_list_clear(Ctl);
    for (char* p = mFilter; *p; ++p)
        *p = char(std::toupper(static_cast<unsigned char>(*p)));
    mVisibleItems.clear();
    if (mSorted && mCheckedListBox) {
        InternalError("! mCheckedListBox", 0, kSrc, __LINE__);
        return -1;
    }
    std::vector<std::string> Lines(size_t(std::max(Count(), 0)));
    char Text[256];
    for (int i = 0; i < Count(); ++i) {
        if (IsFilteredOut(i))
            continue;
        Lines[size_t(i)] = LineText(Text, i);
        mVisibleItems.push_back(i);
    }
    // A sorted list shows its lines by their text ignoring case; entries
    // with equal texts keep their own order.
    if (mSorted)
        std::stable_sort(mVisibleItems.begin(), mVisibleItems.end(), [&Lines](int a, int b) {
            return strcasecmp(Lines[size_t(a)].c_str(), Lines[size_t(b)].c_str()) < 0;
        });
    for (int i : mVisibleItems)
        AddLine(Ctl, -1, Lines[size_t(i)].c_str(), mCheckedListBox ? IsChecked(i) : 0);
    return 0;
}

void CStructArrDlg::RefreshList()
{
    const int Sel = SelEntry();
    if (FillList() != 0)
        return;
    if (const int Line = LineOfEntry(Sel); Line >= 0)
        SelectLine(Line);
    else if (!mVisibleItems.empty())
        SelectLine(0);
}

int CStructArrDlg::UpdateListLine(int Line)
{
    const WINDOW Ctl = ListCtl();
    if (Line < 0 || Line >= xvt_list_count_all(Ctl) || size_t(Line) >= mVisibleItems.size()) {
        InternalError("LineNo >= 0 && LineNo < Count()", Line, kSrc, __LINE__);
        return -1;
    }
    const int Sel = ListSelLine();
    const int No = mVisibleItems[size_t(Line)];
    char Text[256];
    xvt_list_rem(Ctl, Line);
    AddLine(Ctl, Line, LineText(Text, No), mCheckedListBox ? IsChecked(No) : 0);
    if (Sel >= 0)
        SelectLine(Sel);
    return 0;
}

int CStructArrDlg::FindSortedLine(const char* Name)
{
    if (!mSorted)
        return ListSelLine();
    std::string Want = Name ? Name : "";
    OemUmlautsToAnsi(Want.data());
    // Every entry's text in the order the sorted list shows them, whether
    // or not its dialog is open; of equal texts the last one counts.
    std::vector<std::string> Lines;
    char Text[256];
    for (int i = 0; i < Count(); ++i) {
        LineText(Text, i);
        OemUmlautsToAnsi(Text);
        Lines.emplace_back(Text);
    }
    std::stable_sort(Lines.begin(), Lines.end(),
                     [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    int Found = -1;
    for (size_t Line = 0; Line < Lines.size(); ++Line)
        if (strcasecmp(Lines[Line].c_str(), Want.c_str()) == 0)
            Found = int(Line);
    return Found;
}

int CStructArrDlg::ListCtlId() const
{
    return mCheckedListBox ? SADLG_CHECKLIST : SADLG_LIST;
}
