// The list-and-edit dialog: the list of entries beside the edit controls
// of the selected entry, stored whenever the selection moves and before
// New, Duplicate, Up, Down and OK, and into the selected entry and its line
// after every other control event; the owner's names checked on OK.
#include "SOURCE/dialogs/StructListAndEditDlg.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ListHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/shell/HtmlHelp.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kSrc = "KYXDGLED";
constexpr int kTxtInvalidEntry = 2444;
constexpr int kTxtNameMissing = 2442;
constexpr int kTxtNameExists = 2443;
constexpr int kHelpButton = 51;
constexpr int kFilterMax = 127;

long EditDlogCallback(WINDOW Win, EVENT* Ev)
{
    auto* List = reinterpret_cast<CStructArrDlg*>(xvt_vobj_get_data(Win));
    return List ? List->EventHandler(Win, Ev) : 0;
}

bool CountsAsEmpty(const char* Text)
{
    return std::strspn(Text, " .\t\r\n") == std::strlen(Text);
}

void Enable(WINDOW Win, int Id, bool On)
{
    if (const WINDOW C = xvt_win_get_ctl(Win, Id); C != NULL_WIN)
        xvt_vobj_set_enabled(C, On);
}

} // namespace

CStructListAndEditDlg::CStructListAndEditDlg(const char* Name, int NameFldSize, int RecSize, int DataIsStructArr,
                                             int ArrEditDlogNo, int Sorted, int UniqueNames, int OkCancel)
    : CStructArrDlg(Name, NameFldSize, RecSize, DataIsStructArr, ArrEditDlogNo, Sorted, UniqueNames, OkCancel, 0)
{
}

CStructListAndEditDlg::CStructListAndEditDlg(const CStructListAndEditDlg& Other)
    : CStructArrDlg(Other), mLastSelLine(Other.mLastSelLine), mSelLine(Other.mSelLine)
{
}

int CStructListAndEditDlg::RunEditDlog(void* UserData, int Modeless)
{
    SetParent(nullptr, -1);
    mUserData = UserData;
    const int KeptHelp = gApplState.HelpContext;
    if (HelpId() != 0)
        gApplState.HelpContext = HelpId();
    const long AppData = reinterpret_cast<long>(this);
    const WINDOW Win =
        CreateResDlg(ArrEditDlogNo(0), Modeless ? WD_MODELESS : WD_MODAL, EM_ALL, EditDlogCallback, AppData);
    if (Win == NULL_WIN && mWin == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
    } else if (!Modeless && mWin != NULL_WIN && xvt_vobj_is_valid(mWin)) {
        // Headless the dialog works off the events queued for it; one that
        // is still open then has no user and closes as cancelled. A closed
        // one pumps nothing more: the events behind its answers belong to
        // the dialogs below it, whose handlers may free this list.
        xvt_app_process_pending_events();
        if (mWin != NULL_WIN && xvt_vobj_is_valid(mWin)) {
            TraceMsg(0, "%s: no user answers the edit dialog; closed as cancelled\n", mName);
            CloseDlog(SADLG_CANCEL, 0);
        }
    }
    if (!Modeless)
        gApplState.HelpContext = KeptHelp;
    return gDlgData.Result;
}

int CStructListAndEditDlg::ShowSelButtons()
{
    if (mSelLine < 0)
        return -1;
    if (mWin == NULL_WIN)
        return 0;
    UpdateButtons(mWin, EntryOfLine(mSelLine));
    return 0;
}

void CStructListAndEditDlg::UpdateButtons(WINDOW Win, int No)
{
    const bool Free = CountsAsEmpty(mFilter);
    const bool Sel = No >= 0 && No < Count();
    Enable(Win, SADLG_DELETE, Sel && Free);
    Enable(Win, SADLG_DUPLICATE, Sel && Free);
    Enable(Win, SADLG_EDIT, Sel && Free);
    Enable(Win, SADLG_UP, Sel && No > 0 && Free);
    Enable(Win, SADLG_DOWN, Sel && No < Count() - 1 && Free);
    Enable(Win, SADLG_NEW, Free);
}

void CStructListAndEditDlg::SelChange(WINDOW Win, int32_t* LastSelLine, int32_t* SelLine)
{
    if (Count() == 0)
        return;
    const int Lines = int(mVisibleItems.size());
    if (*LastSelLine >= Lines || *SelLine >= Lines) {
        TraceMsg(0, "Count = %d, *SelLine = %d, *LastSelLine = %d, Filter= \"%s\"\n", Count(), *SelLine,
                 *LastSelLine, mFilter);
        if (*LastSelLine >= Lines)
            InternalError("*LastSelLine < Count()", *LastSelLine, kSrc, __LINE__);
        else
            InternalError("*SelLine < Count()", *SelLine, kSrc, __LINE__);
        return;
    }
    const int32_t Old = *LastSelLine;
    *LastSelLine = *SelLine;
    if (Old >= 0) {
        if (StoreEntry(Win, EntryOfLine(Old)) != 0) {
            // The user stays on the entry with the invalid value, which
            // stays in the controls to be corrected.
            *LastSelLine = *SelLine = Old;
            SelectLine(Old);
            return;
        }
        char Text[256];
        ReplaceListItem(ListCtl(), Old, LineText(Text, EntryOfLine(Old)));
    }
    if (*SelLine >= 0)
        EntryToDlog(Win, EntryOfLine(*SelLine));
    SelectLine(*SelLine);
}

int CStructListAndEditDlg::StoreEntry(WINDOW Win, int No)
{
    char Message[512] = {};
    if (DlogToEntry(Win, No, Message) == 0)
        return 0;
    if (CountsAsEmpty(Message))
        MessageDlogTxt(kTxtInvalidEntry);
    else
        MessageDlog("%s", Message);
    return -1;
}

int CStructListAndEditDlg::StoreLine(WINDOW Win, int Line)
{
    const int No = EntryOfLine(Line);
    if (No < 0)
        return -1;
    (void)DlogToEntry(Win, No, nullptr); // invalid values wait for the next selection change
    const int Sel = EntryOfLine(mSelLine);
    if (Sel < 0)
        return -1;
    char Text[256];
    ReplaceListItem(ListCtl(), Line, LineText(Text, Sel));
    return 0;
}

int CStructListAndEditDlg::StoreSelected()
{
    if (mSelLine < 0 || mWin == NULL_WIN)
        return 0;
    return DlogToEntry(mWin, EntryOfLine(mSelLine), nullptr);
}

int CStructListAndEditDlg::ShowSelected()
{
    if (mSelLine < 0 || mWin == NULL_WIN)
        return 0;
    return EntryToDlog(mWin, EntryOfLine(mSelLine));
}

int CStructListAndEditDlg::DlogToEntry(WINDOW, int, char*)
{
    return 0;
}

int CStructListAndEditDlg::EntryToDlog(WINDOW, int)
{
    return 0;
}

void CStructListAndEditDlg::OnCreateEdit(WINDOW Win)
{
    mWin = Win;
    mFilter[0] = 0;
    mChanged = 0;
    if (!HasSaveData())
        MakeSaveData();
    FillList();
    mLastSelLine = -2;
    mSelLine = Count() > 0 ? 0 : -1;
}

void CStructListAndEditDlg::OnNewOrDuplicate(WINDOW Win, bool Duplicate)
{
    const int Source = mSelLine >= 0 ? EntryOfLine(mSelLine) : -1;
    if (Duplicate && Source < 0)
        return;
    if (Source >= 0 && StoreEntry(Win, Source) != 0)
        return;
    if (NewEntry("", 0) != 0)
        return;
    int No = Count() - 1;
    if (Duplicate) {
        CopyElement(No, Source);
        if (!mSorted && MoveEntry(No, Source + 1 - No) == 0)
            No = Source + 1;
    }
    mChanged = 1;
    FillList();
    mSelLine = LineOfEntry(No);
    mLastSelLine = Duplicate ? mSelLine : -1;
    if (Duplicate) {
        EntryToDlog(Win, No);
        SelectLine(mSelLine);
    }
}

void CStructListAndEditDlg::OnUpDown(WINDOW Win, int Offset)
{
    if (mSelLine < 0)
        return;
    const int No = EntryOfLine(mSelLine);
    if (StoreEntry(Win, No) != 0 || MoveEntry(No, Offset) != 0)
        return;
    mChanged = 1;
    FillList();
    mSelLine = mLastSelLine = LineOfEntry(No + Offset);
    SelectLine(mSelLine);
}

bool CStructListAndEditDlg::OwnerNameAccepted()
{
    CStructArrDlg* Owner = Parent();
    if (!Owner || !Owner->mUniqueNames || ParentEntry() < 0 || ParentEntry() >= Owner->Count())
        return true;
    const char* OwnName = Owner->Name(ParentEntry());
    if (!OwnName || CountsAsEmpty(OwnName)) {
        MessageDlogTxt(kTxtNameMissing);
        return false;
    }
    if (Owner->FindName(OwnName, ParentEntry()) >= 0) {
        MessageDlog(GetStr1(kTxtNameExists), OwnName);
        return false;
    }
    return true;
}

void CStructListAndEditDlg::OnFilter(WINDOW Win)
{
    char Text[256] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(Win, SADLG_FILTER), Text, sizeof Text);
    std::string Wanted(Text);
    for (char& c : Wanted)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (Wanted.size() > size_t(kFilterMax))
        Wanted.resize(size_t(kFilterMax));
    if (Wanted == mFilter)
        return;
    // The fields shown so far go into their entry before its line may
    // leave the list.
    const int Shown = mLastSelLine >= 0 ? EntryOfLine(mLastSelLine) : -1;
    if (Shown >= 0)
        (void)DlogToEntry(Win, Shown, nullptr);
    std::snprintf(mFilter, sizeof mFilter, "%s", Wanted.c_str());
    RefreshList();
    mSelLine = mLastSelLine = ListSelLine();
    ShowSelected();
}

bool CStructListAndEditDlg::OnEditControl(WINDOW Win, int Id)
{
    const int32_t KeptSel = mSelLine, KeptLast = mLastSelLine;
    switch (Id) {
    case SADLG_OK:
        if (!OwnerNameAccepted())
            return false;
        if (mLastSelLine >= 0 && StoreEntry(Win, EntryOfLine(mLastSelLine)) != 0)
            return false;
        CloseDlog(SADLG_OK, 0);
        break;
    case SADLG_CANCEL:
        CloseDlog(SADLG_CANCEL, 0);
        break;
    case SADLG_DELETE:
        OnDelete();
        break;
    case SADLG_NEW:
    case SADLG_DUPLICATE:
        OnNewOrDuplicate(Win, Id == SADLG_DUPLICATE);
        break;
    case SADLG_UP:
    case SADLG_DOWN:
        OnUpDown(Win, Id == SADLG_UP ? -1 : 1);
        break;
    case SADLG_LIST:
    case SADLG_CHECKLIST:
        if (const int Line = ListSelLine(); Line >= 0)
            mSelLine = Line;
        break;
    case SADLG_FILTER:
        OnFilter(Win);
        break;
    case kHelpButton:
        (void)ShowHtmlHelp();
        break;
    default:
        break;
    }
    // A new filter changes the lines and the buttons even where the
    // selected line keeps its number.
    return Id == SADLG_FILTER || mSelLine != KeptSel || mLastSelLine != KeptLast;
}

void CStructListAndEditDlg::OnDelete()
{
    const int Line = DeleteSelListItem(ListCtl());
    if (Line < 0 || size_t(Line) >= mVisibleItems.size())
        return;
    DeleteEntry(mVisibleItems[size_t(Line)]);
    mChanged = 1;
    FillList();
    if (Line == mSelLine)
        mLastSelLine = -3;
    mSelLine = mVisibleItems.empty() ? -1 : std::min(Line, int(mVisibleItems.size()) - 1);
    if (mLastSelLine >= int(mVisibleItems.size()))
        mLastSelLine = -3;
    SelectLine(mSelLine);
}

long CStructListAndEditDlg::EventHandler(WINDOW Win, EVENT* Ev)
{
    bool LinesChanged = false;
    switch (Ev->type) {
    case E_CREATE:
        OnCreateEdit(Win);
        break;
    case E_CLOSE:
        CloseDlog(SADLG_CANCEL, 0);
        break;
    case E_DESTROY:
        mWin = NULL_WIN;
        break;
    case E_CONTROL:
        LinesChanged = OnEditControl(Win, Ev->v.ctl.id);
        break;
    default:
        break;
    }
    if (Ev->type != E_SIZE && mWin != NULL_WIN && mLastSelLine != mSelLine) {
        TraceMsg(0, "%s %d, win = %lx; ep->type = %s; mLastSelLine = %d; mSelLine = %d\n", kSrc, 174,
                 reinterpret_cast<unsigned long>(Win), TaskWinEventName(int(Ev->type)), mLastSelLine, mSelLine);
        SelChange(Win, &mLastSelLine, &mSelLine);
        LinesChanged = true;
    }
    if (mWin == NULL_WIN || Ev->type == E_DESTROY)
        return 1;
    if (LinesChanged || Ev->type == E_CREATE)
        UpdateButtons(Win, EntryOfLine(mSelLine));
    if (Ev->type == E_CONTROL && Ev->v.ctl.id != SADLG_FILTER && mSelLine >= 0 && Count() > 0)
        StoreLine(Win, mSelLine);
    return 1;
}
