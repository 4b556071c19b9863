// The user administration: dialog 205 on one user, the checks of its OK,
// the user list dialog (menu command 20329) and the list's dialog slots.
#include "SOURCE/conflists/UserDlog.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/conflists/ModalResDlg.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/conflists/UserPassword.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kUserDlg = 205;
constexpr int kCtlName = 101;
constexpr int kCtlPassword = 102;
constexpr int kCtlRepeat = 103;
constexpr int kCtlLevels = 104;
constexpr int kTxtNoName = 2442;
constexpr int kTxtNameTaken = 2443;
constexpr int kTxtTooShort = 3744;
constexpr int kTxtDiffer = 3745;
constexpr int kTxtNoAdmin = 3747;
constexpr int kTxtFirstLevel = 7500;
constexpr int kMaxChars = 31;
constexpr size_t kMinPassword = 3;

struct UserDlgState {
    WINDOW Win = NULL_WIN;
    int No = -1;
    int Result = SADLG_CANCEL;
};
UserDlgState* sOpen = nullptr;

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

void OnCreate(WINDOW Win, const UserRec& Rec)
{
    xvt_vobj_set_title(Ctl(Win, kCtlName), Rec.Name);
    for (int Id : {kCtlName, kCtlPassword, kCtlRepeat})
        kit::SetEditTextLimit(Ctl(Win, Id), kMaxChars);
    kit::SetEditMasked(Ctl(Win, kCtlPassword), true);
    kit::SetEditMasked(Ctl(Win, kCtlRepeat), true);
    const WINDOW Levels = Ctl(Win, kCtlLevels);
    xvt_list_clear(Levels);
    for (int Id = kTxtFirstLevel; ResStrExists(Id); ++Id)
        xvt_list_add(Levels, -1, GetStr1(Id));
    xvt_list_set_sel(Levels, Rec.Level, true);
}

void OnOk(WINDOW Win, UserDlgState& St)
{
    char Name[256] = {};
    char Password[256] = {};
    char Repeat[256] = {};
    xvt_vobj_get_title(Ctl(Win, kCtlName), Name, sizeof Name);
    xvt_vobj_get_title(Ctl(Win, kCtlPassword), Password, sizeof Password);
    xvt_vobj_get_title(Ctl(Win, kCtlRepeat), Repeat, sizeof Repeat);
    const int Level = xvt_list_get_sel_index(Ctl(Win, kCtlLevels));
    const int Refused = ApplyUserEntry(St.No, Name, Password, Repeat, Level);
    std::fill(std::begin(Password), std::end(Password), '\0');
    std::fill(std::begin(Repeat), std::end(Repeat), '\0');
    if (Refused == 0)
        CloseModalResDlg(St, SADLG_OK);
}

long UserDlogEvent(WINDOW Win, EVENT* Ev)
{
    if (!sOpen)
        return 0;
    UserDlgState& St = *sOpen;
    return OkCancelDlgEvent(
        St, Win, Ev, [&St](WINDOW W) { OnCreate(W, *static_cast<UserRec*>(gUserList->Data(St.No))); },
        [&St](WINDOW W) { OnOk(W, St); });
}

} // namespace

int ApplyUserEntry(int No, const char* Name, const char* Password, const char* Repeat, int Level)
{
    auto* Rec = gUserList ? static_cast<UserRec*>(gUserList->Data(No)) : nullptr;
    if (!Rec)
        return -1;
    if (IsBlankStr(Name)) {
        MessageDlogTxt(kTxtNoName);
        return kTxtNoName;
    }
    if (gUserList->FindName(Name, No) >= 0) {
        MessageDlog(GetStr1(kTxtNameTaken), Name);
        return kTxtNameTaken;
    }
    const bool HasPassword = std::any_of(std::begin(Rec->Password), std::end(Rec->Password),
                                         [](unsigned char c) { return c != 0; });
    const bool KeepPassword = !*Password && !*Repeat && HasPassword;
    if (!KeepPassword && std::strlen(Password) < kMinPassword) {
        MessageDlogTxt(kTxtTooShort);
        return kTxtTooShort;
    }
    if (!KeepPassword && std::strcmp(Password, Repeat) != 0) {
        MessageDlogTxt(kTxtDiffer);
        return kTxtDiffer;
    }
    unsigned char Check[kUserPwCheckSize] = {};
    if (!KeepPassword && !MakeUserPasswordCheck(Repeat, Check))
        return -1;
    std::snprintf(Rec->Name, sizeof Rec->Name, "%s", Name);
    if (!KeepPassword)
        std::memcpy(Rec->Password, Check, sizeof Check);
    if (Level >= 0)
        Rec->Level = int16_t(Level);
    return 0;
}

int HasAdminUser()
{
    for (int i = 0; gUserList && i < gUserList->Count(); ++i)
        if (static_cast<const UserRec*>(gUserList->Data(i))->Level == 1)
            return 1;
    return 0;
}

int RunUserDlog(int No)
{
    UserDlgState St;
    St.No = No;
    const int Run = RunModalResDlg(sOpen, St, kUserDlg, UserDlogEvent, "UserDlog",
                                   [&St] { CloseModalResDlg(St, SADLG_CANCEL); });
    gDlgData.Result = St.Result;
    return Run == 0 ? St.Result : SADLG_CANCEL;
}

int EditUserList()
{
    if (!gUserList)
        return -1;
    // A file that could not be read (damaged, or of a newer version) is not
    // overwritten by what the list held before.
    if (ReadWriteUserList(0) != 0)
        return -1;
    (void)gUserList->OpenDlog(nullptr, 0);
    return ReadWriteUserList(1);
}

int CUserList::CloseDlog(int Button, int KeepSaveData)
{
    if (Button == SADLG_OK && !HasAdminUser()) {
        MessageDlogTxt(kTxtNoAdmin);
        return 1;
    }
    return CStructArrDlg::CloseDlog(Button, KeepSaveData);
}

int CUserList::EditEntry(int No)
{
    (void)RunUserDlog(No);
    return 0;
}

int CUserList::EditNewEntry(int No, int)
{
    int Result = 0;
    if (RunUserDlog(No) != SADLG_OK) {
        DeleteEntry(No);
        Result = -1;
    }
    RefreshList();
    return Result;
}

// The list has no nested lists, yet its entries are edited and duplicated.
void CUserList::OnDlogEvent(WINDOW Win, EVENT* Ev, int)
{
    if (Ev->type != E_CREATE)
        return;
    for (int Id : {SADLG_EDIT, SADLG_DUPLICATE})
        if (const WINDOW C = xvt_win_get_ctl(Win, Id); C != NULL_WIN)
            xvt_vobj_set_visible(C, true);
}
