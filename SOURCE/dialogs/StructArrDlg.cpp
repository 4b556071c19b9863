// The structure-array list's dialog: OK and Cancel, the editing buttons,
// the two check boxes, the selection hooks and the list control.
#include "SOURCE/dialogs/StructArrDlg.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXSTRAR";

long DlogCallback(WINDOW Win, EVENT* Ev)
{
    auto* List = reinterpret_cast<CStructArrDlg*>(xvt_vobj_get_data(Win));
    return List ? List->EventHandler(Win, Ev) : 0;
}

// Buttons that edit the list.
bool IsEditButton(int Id)
{
    return Id == SADLG_DELETE || Id == SADLG_NEW || Id == SADLG_EDIT || Id == SADLG_UP || Id == SADLG_DOWN ||
           Id == SADLG_DUPLICATE;
}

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
    if (Line < 0)
        return -1;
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

int CStructArrDlg::FillList()
{
    const WINDOW Ctl = ListCtl();
    if (Ctl == NULL_WIN)
        return -1;
    xvt_list_clear(Ctl);
    mVisibleItems.clear();
    if (mSorted && mCheckedListBox) {
        InternalError("! mCheckedListBox", 0, kSrc, __LINE__);
        return -1;
    }
    std::vector<std::string> Lines;
    char Text[256];
    for (int i = 0; i < mCount; ++i) {
        LineText(Text, i);
        if (!mCheckedListBox)
            OemUmlautsToAnsi(Text);
        Lines.emplace_back(Text);
        mVisibleItems.push_back(i);
    }
    // A sorted list shows its lines by their text ignoring case; entries
    // with equal texts keep their own order.
    if (mSorted)
        std::stable_sort(mVisibleItems.begin(), mVisibleItems.end(), [&Lines](int a, int b) {
            return strcasecmp(Lines[size_t(a)].c_str(), Lines[size_t(b)].c_str()) < 0;
        });
    for (int i : mVisibleItems)
        xvt_list_add(Ctl, -1, Lines[size_t(i)].c_str());
    return 0;
}

int CStructArrDlg::CloseDlog(int Button, int KeepSaveData)
{
    gDlgData.Result = Button;
    if (Button == SADLG_CANCEL && HasSaveData())
        RestoreData();
    if (!KeepSaveData)
        DropSaveData();
    if (mWin != NULL_WIN) {
        const WINDOW Win = mWin;
        mWin = NULL_WIN;
        xvt_vobj_destroy(Win);
    }
    return 0;
}

long CStructArrDlg::EventHandler(WINDOW Win, EVENT* Ev)
{
    switch (Ev->type) {
    case E_CREATE:
        mWin = Win;
        xvt_vobj_set_title(Win, mName);
        xvt_vobj_set_visible(xvt_win_get_ctl(Win, mCheckedListBox ? SADLG_LIST : SADLG_CHECKLIST), false);
        FillList();
        OnDlogEvent(Win, Ev, SelEntry());
        break;
    case E_CLOSE:
        CloseDlog(SADLG_CANCEL, 0);
        break;
    case E_DESTROY:
        mWin = NULL_WIN;
        break;
    case E_CONTROL: {
        const int Id = Ev->v.ctl.id;
        const int Sel = SelEntry();
        if (Id == SADLG_OK || (Id == ListCtlId() && Ev->v.ctl.ci.v.lbox.dbl_click)) {
            if (mOkCancel || (Sel >= 0 && !RefuseSelection(Sel)))
                return CloseDlog(SADLG_OK, 0), 1;
        } else if (Id == SADLG_CANCEL) {
            return CloseDlog(SADLG_CANCEL, 0), 1;
        } else if (Id == SADLG_CHECK1 || Id == SADLG_CHECK2) {
            const WINDOW Box = xvt_win_get_ctl(Win, Id);
            xvt_ctl_set_checked(Box, !xvt_ctl_is_checked(Box));
            mChanged = 1;
        } else if (IsEditButton(Id)) {
            OnEditButton(Id, Sel);
        }
        if (mWin != NULL_WIN)
            OnDlogEvent(Win, Ev, SelEntry());
        break;
    }
    default:
        break;
    }
    return 1;
}

void CStructArrDlg::OnEditButton(int Id, int Sel)
{
    switch (Id) {
    case SADLG_NEW:
        if (SetupEntry(Count(), nullptr, 0) == 0)
            mChanged = 1;
        break;
    case SADLG_DELETE:
        if (Sel >= 0 && DeleteEntry(Sel) == 0) {
            mChanged = 1;
            ShowEntry(Sel < Count() ? Sel : Count() - 1);
        }
        break;
    case SADLG_EDIT:
        if (Sel >= 0 && EditEntry(Sel) == 1) {
            mChanged = 1;
            ShowEntry(Sel);
        }
        break;
    case SADLG_DUPLICATE:
        if (Sel >= 0 && DuplicateEntry(Sel) == 0) {
            mChanged = 1;
            ShowEntry(Count() - 1);
        }
        break;
    default:
        TraceMsg(0, "%s: moving entries in the list dialog is not available\n", mName);
        break;
    }
}

void CStructArrDlg::ShowEntry(int No)
{
    if (ListCtl() == NULL_WIN)
        return;
    FillList();
    if (const int Line = LineOfEntry(No); Line >= 0)
        SelectLine(Line);
}

int CStructArrDlg::ListCtlId() const
{
    return mCheckedListBox ? SADLG_CHECKLIST : SADLG_LIST;
}

int CStructArrDlg::OpenDlog(void* UserData, int Modeless)
{
    mUserData = UserData;
    if (mWin != NULL_WIN)
        return 0;
    const long AppData = reinterpret_cast<long>(this);
    if (CreateResDlg(STRUCTARR_DLG_RES, Modeless ? WD_MODELESS : WD_MODAL, EM_ALL, DlogCallback, AppData) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        gDlgData.Result = SADLG_CANCEL;
        return gDlgData.Result;
    }
    if (Modeless)
        return 0;
    xvt_app_process_pending_events();
    if (mWin != NULL_WIN) {
        TraceMsg(0, "%s: no user answers the list dialog; closed as cancelled\n", mName);
        CloseDlog(SADLG_CANCEL, 0);
    }
    return gDlgData.Result;
}
