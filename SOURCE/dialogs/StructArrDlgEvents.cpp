// The structure-array list's dialog, event side: opening it as an editor,
// a chooser or a picker, the element edit dialog of an entry's nested
// list, the buttons New, Duplicate, Delete, Edit, Up and Down, the filter,
// the check list, the enabling after every event, and closing with its
// questions and the configuration write after lost nested lists.
#include "SOURCE/dialogs/StructArrDlg.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/dialogs/ListHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OwnerLists.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinPlace.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Timer.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXDGARR";
constexpr int kTxtChangedCancel = 769;
constexpr int kTxtNewExists = 1600;
constexpr int kTxtDeleteAsk = 2170;
constexpr int kTxtDuplicateExists = 2443;
constexpr int kTxtCopySuffix = 2445;
constexpr int kTxtNewStem = 2446;
constexpr int kTxtKeepChanges = 2447;
constexpr int kTxtCancelAsk = 2450;
constexpr int kTxtDiscard = 2797;
constexpr int kTxtNestedLost = 2798;
constexpr int kTxtFileError = 223;
constexpr long kAutoEditDelayMs = 100;
constexpr int kFilterMax = 127;
// The third button of a list's own (the import/export configurations'
// definitions file).
constexpr int kExtraButton3 = 24;

// What the list dialogs share: the running picker's name buffer, and the
// list dialog whose check list has the keyboard focus.
struct ListDlgShared {
    char* PickBuffer = nullptr;
    int PickBufferSize = 0;
    bool CheckListFocus = false;
    CStructArrDlg* CheckListOwner = nullptr;
};

ListDlgShared& Shared()
{
    static ListDlgShared shared;
    return shared;
}

long DlogCallback(WINDOW Win, EVENT* Ev)
{
    auto* List = reinterpret_cast<CStructArrDlg*>(xvt_vobj_get_data(Win));
    return List ? List->EventHandler(Win, Ev) : 0;
}

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

void Enable(WINDOW Win, int Id, bool On)
{
    if (const WINDOW C = Ctl(Win, Id); C != NULL_WIN)
        xvt_vobj_set_enabled(C, On);
}

void HideAndDisable(WINDOW Win, int Id)
{
    if (const WINDOW C = Ctl(Win, Id); C != NULL_WIN) {
        xvt_vobj_set_visible(C, false);
        xvt_vobj_set_enabled(C, false);
    }
}

// A filter of nothing but blanks, dots, tabs and line breaks counts as
// empty for the buttons.
bool FilterCountsAsEmpty(const char* Filter)
{
    return std::strspn(Filter, " .\t\r\n") == std::strlen(Filter);
}

std::string Upper(std::string Text)
{
    for (char& c : Text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return Text;
}

std::string Trimmed(const std::string& Text)
{
    const size_t First = Text.find_first_not_of(" \t");
    if (First == std::string::npos)
        return {};
    return Text.substr(First, Text.find_last_not_of(" \t") - First + 1);
}

// Runs a modal dialog: it processes the events queued for it; when it is
// still open then, no user can answer it and it closes as Cancel would.
void RunModalOrCancel(WINDOW Win, CStructArrDlg& List, const char* What)
{
    xvt_app_process_pending_events();
    if (Win != NULL_WIN && xvt_vobj_is_valid(Win)) {
        TraceMsg(0, "%s: no user answers the %s; closed as cancelled\n", List.mName, What);
        EVENT Close = MakeEvent(E_CLOSE);
        xvt_win_dispatch_event(Win, &Close);
        if (xvt_vobj_is_valid(Win))
            xvt_vobj_destroy(Win);
    }
}

} // namespace

int CStructArrDlg::OpenDlog(void* UserData, int Modeless)
{
    mUserData = UserData;
    if (mWin != NULL_WIN) {
        xvt_vobj_raise(mWin);
        return 0;
    }
    const long AppData = reinterpret_cast<long>(this);
    const WINDOW Win = CreateResDlg(STRUCTARR_DLG_RES, Modeless ? WD_MODELESS : WD_MODAL, EM_ALL, DlogCallback, AppData);
    if (Win == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return gDlgData.Result;
    }
    if (Modeless)
        return 0;
    RunModalOrCancel(mWin, *this, "list dialog");
    return gDlgData.Result;
}

int CStructArrDlg::SelectDlog(char* Buffer, int BufferSize, void* UserData)
{
    ListDlgShared& S = Shared();
    char* KeptBuffer = S.PickBuffer;
    const int KeptSize = S.PickBufferSize;
    S.PickBuffer = Buffer;
    S.PickBufferSize = BufferSize;
    mSelectMode = 1;
    const int Result = OpenDlog(UserData, 0);
    mSelectMode = 0;
    S.PickBuffer = KeptBuffer;
    S.PickBufferSize = KeptSize;
    return Result;
}

int CStructArrDlg::EditSubArr(int No, void* UserData, int Modeless)
{
    if (!mDataIsStructArr) {
        InternalError("DataIsStructArr()", No, kSrc, __LINE__);
        return 2;
    }
    const int ResID = ArrEditDlogNo(No);
    CStructArrDlg* Sub = StructArr(No);
    if (ResID == 0 || !Sub) {
        InternalError("ResID = ArrEditDlogNo(No)", No, kSrc, __LINE__);
        return 2;
    }
    mUserData = UserData;
    Sub->mUserData = UserData;
    Sub->SetParent(this, No);
    const int KeptHelp = gApplState.HelpContext;
    if (Sub->HelpId() != 0)
        gApplState.HelpContext = Sub->HelpId();
    const long AppData = reinterpret_cast<long>(Sub);
    const WINDOW Win = CreateResDlg(ResID, Modeless ? WD_MODELESS : WD_MODAL, EM_ALL, DlogCallback, AppData);
    if (Win == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
    } else if (!Modeless) {
        RunModalOrCancel(Sub->mWin, *Sub, "element edit dialog");
        // An open import/export definition window still works through the
        // nested list's owner; otherwise the link ends with the dialog.
        if (!gSubWinMgr.GetSub(IMEXDEFWIN)) {
            Sub->SetParent(nullptr, -1);
            SetName(No, Name(No));
        }
    }
    gApplState.HelpContext = KeptHelp;
    return gDlgData.Result;
}

int CStructArrDlg::ToggleCheckByKey(int Key)
{
    ListDlgShared& S = Shared();
    if (!S.CheckListFocus || !S.CheckListOwner || Key != ' ')
        return 0;
    CStructArrDlg& List = *S.CheckListOwner;
    const int Line = List.ListSelLine();
    if (Line < 0)
        return 0;
    const WINDOW Ctl = List.ListCtl();
    const int State = GetOwnerListCheck(Ctl, Line) == 1 ? 0 : 1;
    SetOwnerListCheck(Ctl, Line, State);
    List.SetChecked(List.EntryOfLine(Line), State);
    return 1;
}

int CStructArrDlg::CloseDlog(int Button, int KeepSaveData)
{
    if (mWin == NULL_WIN)
        return 0;
    bool Restored = false;
    if (Button == SADLG_CANCEL) {
        if (mOkCancel) {
            Restored = RestoreData() == 0;
        } else if (mChanged) {
            const int Answer = Ask4Dlog(GetStr1(kTxtKeepChanges), gButtonTexts.Cancel, GetStr2(kTxtDiscard), nullptr,
                                        "%s", GetStr3(kTxtCancelAsk));
            if (Answer == 1)
                return 1;
            if (Answer == 2)
                Restored = RestoreData() == 0;
        }
    }
    if (!Restored && mDataIsStructArr && !Parent() && HasSaveData() && mSaveData && mSaveData->Count > Count() &&
        !KeepSaveData && this != gObjectSelectionsList) {
        MessageDlog(GetStr1(kTxtNestedLost), mName);
        if (const int Error = ReadWriteZolvexIni(1); Error != 0) {
            TraceMsg(0, "%s: the configuration could not be written; the old file is kept\n", mName);
            MessageDlog(GetStr1(kTxtFileError), ZolvexIniPath().string().c_str(), mName, Error);
        }
    }
    if (!KeepSaveData)
        DropSaveData();
    gDlgData.Result = Button;
    const WINDOW Win = mWin;
    mWin = NULL_WIN;
    xvt_vobj_destroy(Win);
    return 0;
}

long CStructArrDlg::EventHandler(WINDOW Win, EVENT* Ev)
{
    switch (Ev->type) {
    case E_CREATE:
        OnCreate(Win);
        if (mWin != NULL_WIN) {
            EnableButtons(Win);
            OnDlogEvent(Win, Ev, SelEntry());
            HideForMode(Win);
        }
        break;
    case E_CONTROL:
        OnControl(Win, Ev);
        if (mWin != NULL_WIN) {
            EnableButtons(Win);
            OnDlogEvent(Win, Ev, SelEntry());
        }
        break;
    case E_TIMER:
        OnTimer(Win, Ev);
        break;
    case E_CLOSE:
        CloseDlog(SADLG_CANCEL, 0);
        break;
    case E_DESTROY:
        mWin = NULL_WIN;
        break;
    default:
        break;
    }
    TrackCheckListFocus(Win, Ev);
    return 1;
}

void CStructArrDlg::OnCreate(WINDOW Win)
{
    mFilter[0] = 0;
    PlaceWinNearEventPos(Win);
    mWin = Win;
    std::string Title = mName;
    OemUmlautsToAnsi(Title.data());
    xvt_vobj_set_title(Win, Title.c_str());
    if (HasSaveData() && !gApplState.IMEXAutoShowDlog)
        InternalError("! HasSaveData() || gApplState.IMEXAutoShowDlog", 0, kSrc, __LINE__);
    if (!HasSaveData())
        MakeSaveData();
    mChanged = 0;
    if (mOkCancel) {
        xvt_vobj_set_title(Ctl(Win, SADLG_OK), gButtonTexts.Ok);
        xvt_vobj_set_title(Ctl(Win, SADLG_CANCEL), gButtonTexts.Cancel);
    }
    for (int Id : {SADLG_EDIT, SADLG_DUPLICATE})
        if (const WINDOW C = Ctl(Win, Id); C != NULL_WIN)
            xvt_vobj_set_visible(C, mDataIsStructArr != 0);
    // The extra buttons are a list's own: it shows those it uses. So are
    // the two switches: one that the list has not labelled is not shown.
    for (int Id : {int(SADLG_EXTRA1), int(SADLG_EXTRA2), kExtraButton3})
        if (const WINDOW C = Ctl(Win, Id); C != NULL_WIN)
            xvt_vobj_set_visible(C, false);
    for (int Id : {int(SADLG_CHECK1), int(SADLG_CHECK2)}) {
        char Label[8] = {};
        if (const WINDOW C = Ctl(Win, Id); C != NULL_WIN) {
            const char* Title = xvt_vobj_get_title(C, Label, sizeof Label);
            if (!Title || !Title[0])
                xvt_vobj_set_visible(C, false);
        }
    }
    xvt_vobj_set_visible(Ctl(Win, SADLG_CHECKLIST), mCheckedListBox != 0);
    xvt_vobj_set_visible(Ctl(Win, SADLG_LIST), mCheckedListBox == 0);
    FillList();
    if (!mVisibleItems.empty()) {
        SelectLine(0);
        xvt_scr_set_focus_vobj(ListCtl());
    }
    if (const int Request = gApplState.IMEXAutoShowDlog) {
        gApplState.IMEXAutoShowDlog = 0;
        if (!gAutoTestRunning) {
            if (const int Line = kit::FindListLine(ListCtl(), gApplState.IMEXAutoDlogSelName); Line >= 0)
                SelectLine(Line);
            if (Request == 1)
                xvt_timer_create(Win, kAutoEditDelayMs);
        }
    }
    if (mSelectMode && Shared().PickBuffer)
        if (const int Line = kit::FindListLine(ListCtl(), Shared().PickBuffer); Line >= 0)
            SelectLine(Line);
}

void CStructArrDlg::HideForMode(WINDOW Win)
{
    if (IsReadOnly())
        for (int Id : {SADLG_DELETE, SADLG_EDIT, SADLG_DUPLICATE, SADLG_NEW, SADLG_CHECK1})
            HideAndDisable(Win, Id);
    if (mSelectMode)
        for (int Id : {SADLG_EXTRA1, SADLG_EXTRA2})
            HideAndDisable(Win, Id);
    xvt_vobj_set_visible(Ctl(Win, SADLG_CHECKLIST), mCheckedListBox != 0);
    xvt_vobj_set_visible(Ctl(Win, SADLG_LIST), mCheckedListBox == 0);
}

void CStructArrDlg::EnableButtons(WINDOW Win)
{
    const int Sel = SelEntry();
    const int Line = ListSelLine();
    const bool Edit = Sel >= 0 && !mSelectMode;
    for (int Id : {SADLG_DELETE, SADLG_EDIT, SADLG_DUPLICATE})
        Enable(Win, Id, Edit);
    const bool Movable = FilterCountsAsEmpty(mFilter) && Line >= 0;
    Enable(Win, SADLG_DOWN, Movable && Line < int(mVisibleItems.size()) - 1);
    Enable(Win, SADLG_UP, Movable && Line > 0);
    Enable(Win, SADLG_OK, Sel >= 0 || mOkCancel);
}

void CStructArrDlg::TrackCheckListFocus(WINDOW Win, EVENT* Ev)
{
    ListDlgShared& S = Shared();
    if (Ev->type == E_CONTROL || Ev->type == E_FOCUS || Ev->type == E_CREATE) {
        const WINDOW Focus = xvt_scr_get_focus_vobj();
        S.CheckListFocus = mCheckedListBox && Focus != NULL_WIN && Focus == Ctl(Win, SADLG_CHECKLIST);
    }
    if (Ev->type != E_DESTROY && mCheckedListBox)
        S.CheckListOwner = this;
    else if (S.CheckListOwner == this) {
        S.CheckListOwner = nullptr;
        S.CheckListFocus = false;
    }
}

void CStructArrDlg::OnTimer(WINDOW, EVENT* Ev)
{
    xvt_timer_destroy(Ev->v.timer.id);
    if (const int Sel = SelEntry(); Sel >= 0) {
        EditEntry(Sel);
        RefreshList();
    }
    mChanged = 1;
}

void CStructArrDlg::OnControl(WINDOW Win, EVENT* Ev)
{
    const int Id = Ev->v.ctl.id;
    const int Sel = SelEntry();
    switch (Id) {
    case SADLG_OK:
        OnOk();
        break;
    case SADLG_CANCEL:
        CloseDlog(SADLG_CANCEL, 0);
        break;
    case SADLG_DELETE:
        OnDelete(Sel);
        break;
    case SADLG_NEW:
    case SADLG_DUPLICATE:
        OnNewOrDuplicate(Id == SADLG_DUPLICATE, Sel);
        break;
    case SADLG_EDIT:
        if (Sel >= 0) {
            if (EditEntry(Sel) == 1)
                mChanged = 1;
            RefreshList();
        }
        break;
    case SADLG_UP:
    case SADLG_DOWN:
        OnMove(Id == SADLG_UP ? -1 : 1);
        break;
    case SADLG_CHECK1:
    case SADLG_CHECK2: {
        const WINDOW Box = Ctl(Win, Id);
        xvt_ctl_set_checked(Box, !xvt_ctl_is_checked(Box));
        mChanged = 1;
        break;
    }
    case SADLG_FILTER:
        OnFilter(Win);
        break;
    default:
        if (Id != ListCtlId())
            break;
        if (mCheckedListBox && !Ev->v.ctl.ci.v.lbox.dbl_click)
            OnListCheckClick(Win);
        // Only double clicks on a line count.
        if (!Ev->v.ctl.ci.v.lbox.dbl_click || IsBelowLastItem(ListCtl()))
            break;
        if (mSelectMode || !mOkCancel) {
            OnOk();
        } else if (Sel >= 0) {
            EditEntry(Sel);
            RefreshList();
            mChanged = 1;
        }
        break;
    }
}

void CStructArrDlg::OnListCheckClick(WINDOW)
{
    const WINDOW List = ListCtl();
    if (!IsOnSelectedCheck(List))
        return;
    const int Line = ListSelLine();
    const int No = EntryOfLine(Line);
    if (No < 0)
        return;
    const int State = IsChecked(No) ? 0 : 1;
    SetOwnerListCheck(List, Line, State);
    SetChecked(No, State);
}

void CStructArrDlg::OnOk()
{
    const int Sel = SelEntry();
    if (mSelectMode) {
        if (Sel >= 0 && Shared().PickBuffer && Shared().PickBufferSize > 0)
            std::snprintf(Shared().PickBuffer, size_t(Shared().PickBufferSize), "%s", Name(Sel));
        CloseDlog(SADLG_OK, 0);
        return;
    }
    if (!mOkCancel && (Sel < 0 || RefuseSelection(Sel)))
        return;
    CloseDlog(SADLG_OK, 0);
}

void CStructArrDlg::MarkChooserChanged()
{
    if (!mOkCancel && mWin != NULL_WIN)
        xvt_vobj_set_title(Ctl(mWin, SADLG_CANCEL), GetStr4(kTxtChangedCancel));
}

void CStructArrDlg::OnDelete(int Sel)
{
    if (Sel < 0)
        return;
    TraceMsg(2, "CStructArrDlg Delete Button Pressed\n");
    char Text[256];
    LineText(Text, Sel);
    if (AskOkCancel(GetStr1(kTxtDeleteAsk), Text) != 1)
        return;
    DeleteEntry(Sel);
    mChanged = 1;
    // The line goes and its follower is selected; the lines are then
    // matched to the entries, which moved up by one behind it.
    DeleteSelListItem(ListCtl());
    const int Line = ListSelLine();
    FillList();
    if (!mVisibleItems.empty())
        SelectLine(std::min(Line < 0 ? 0 : Line, int(mVisibleItems.size()) - 1));
    MarkChooserChanged();
}

std::string CStructArrDlg::DuplicateName(const char* Line) const
{
    std::string Name(Line, strnlen(Line, 255));
    const int Max = mMaxNameLen;
    if (int(Name.size()) < Max - 1) {
        Name += GetStr5(kTxtCopySuffix);
        if (int(Name.size()) > Max)
            Name.resize(size_t(Max));
        return Name;
    }
    if (int(Name.size()) < Max + 1)
        Name.resize(size_t(Max + 1), ' ');
    char& Mark = Name[size_t(Max - 1)];
    char& Digit = Name[size_t(Max)];
    if (Mark == '_' && std::isdigit(static_cast<unsigned char>(Digit)))
        ++Digit;
    else
        Mark = '_', Digit = '1';
    Name.resize(size_t(Max + 1));
    return Name;
}

void CStructArrDlg::OnNewOrDuplicate(int Duplicate, int Sel)
{
    if (Duplicate && Sel < 0)
        return;
    std::string Name;
    char Text[256];
    if (Duplicate) {
        TraceMsg(2, "CStructArrDlg Duplicate Button Pressed\n");
        Name = DuplicateName(LineText(Text, Sel));
    } else {
        TraceMsg(2, "CStructArrDlg New Button Pressed\n");
        const std::string Stem = GetStr6(kTxtNewStem);
        for (int n = 1;; ++n) {
            Name = Stem + " " + std::to_string(n);
            if (FindName(Name.c_str(), -1) < 0)
                break;
        }
    }
    Name = Trimmed(NormalizeName(Name.c_str()));
    if (Name.empty())
        return;
    int No = Count();
    if (const int Existing = FindName(Name.c_str(), -1); Existing >= 0) {
        if (Duplicate) {
            MessageDlog(GetStr1(kTxtDuplicateExists), Name.c_str());
            return;
        }
        if (AskOkCancel(GetStr1(kTxtNewExists), LineText(Text, Existing)) != 1)
            return;
        No = Existing;
    }
    if (SetupEntry(No, Name.c_str(), 0) != 0)
        return;
    No = No == Count() ? Count() - 1 : std::min(No, Count() - 1);
    MarkChooserChanged();
    if (Duplicate) {
        CopyElement(No, Sel);
        SetName(No, Name.c_str());
        if (InitCopy(No, 1) != 0) {
            DeleteEntry(No);
            RefreshList();
            return;
        }
        FillList();
        const int Line = kit::FindListLine(ListCtl(), Name.c_str());
        SelectLine(Line >= 0 ? Line : LineOfEntry(No));
    } else {
        FillList();
        SelectLine(LineOfEntry(No));
    }
    mChanged = 1;
    if (EditNewEntry(No, Duplicate) == 0 && mWin != NULL_WIN)
        xvt_scr_set_focus_vobj(Ctl(mWin, SADLG_OK));
}

int CStructArrDlg::EditNewEntry(int No, int Duplicate)
{
    if (!mDataIsStructArr || !StructArr(No))
        return 0;
    const int Kept = Count();
    EditEntry(No);
    int Result = 0;
    if (gDlgData.Result != SADLG_OK && Count() == Kept) {
        TraceMsg(0, "%s: the new %s entry was not confirmed; removed\n", mName, Duplicate ? "duplicated" : "");
        DeleteEntry(No);
        Result = -1;
    }
    RefreshList();
    return Result;
}

void CStructArrDlg::OnMove(int Offset)
{
    if (mSorted)
        return;
    const int Line = ListSelLine();
    if (Line < 0)
        return;
    MoveEntry(EntryOfLine(Line), Offset);
}

void CStructArrDlg::OnFilter(WINDOW Win)
{
    char Text[256] = {};
    xvt_vobj_get_title(Ctl(Win, SADLG_FILTER), Text, sizeof Text);
    const std::string Wanted = Upper(Text);
    if (strcasecmp(Wanted.c_str(), mFilter) != 0) {
        std::snprintf(mFilter, sizeof mFilter, "%.*s", kFilterMax, Wanted.c_str());
        RefreshList();
    }
}
