// The user login of the start and of menu command 20334, its dialog 206,
// and the field-list definitions as far as they are built.
#include "SOURCE/conflists/UserLogin.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ModalResDlg.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/conflists/UserPassword.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Controls.h"
#include "platform/os/SystemInfo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kLoginDlg = 206;
constexpr int kCtlName = 101;
constexpr int kCtlPassword = 102;
constexpr int kTxtLoginRefused = 3746;
constexpr int kTxtFirstLevel = 7500;
constexpr int kNameChars = 31;

struct LoginDlgState {
    WINDOW Win = NULL_WIN;
    int Result = SADLG_CANCEL;
};
LoginDlgState* sOpen = nullptr;

void SetUser(const char* Name, int Level)
{
    std::snprintf(gCurUserName, sizeof gCurUserName, "%s", Name);
    gCurUserLevel = Level;
}

std::string AccountName()
{
    char Name[32] = {};
    std::snprintf(Name, sizeof Name, "%s", os::UserName().c_str());
    AnsiUmlautsToOem(Name);
    return Name;
}

void OnCreate(WINDOW Win)
{
    char Shown[32] = {};
    std::snprintf(Shown, sizeof Shown, "%s", gCurUserName);
    OemUmlautsToAnsi(Shown);
    xvt_vobj_set_title(xvt_win_get_ctl(Win, kCtlName), Shown);
    kit::SetEditMasked(xvt_win_get_ctl(Win, kCtlPassword), true);
    kit::SetEditTextLimit(xvt_win_get_ctl(Win, kCtlPassword), kNameChars);
}

void OnOk(WINDOW Win, LoginDlgState& St)
{
    char Name[256] = {};
    char Password[256] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(Win, kCtlName), Name, sizeof Name);
    AnsiUmlautsToOem(Name);
    xvt_vobj_get_title(xvt_win_get_ctl(Win, kCtlPassword), Password, sizeof Password);
    const int No = FindLoginUser(Name, Password);
    std::fill(std::begin(Password), std::end(Password), '\0');
    if (No < 0) {
        MessageDlogTxt(kTxtLoginRefused);
        return;
    }
    SetUser(Name, static_cast<UserRec*>(gUserList->Data(No))->Level);
    CloseModalResDlg(St, SADLG_OK);
}

long LoginDlogEvent(WINDOW Win, EVENT* Ev)
{
    if (!sOpen)
        return 0;
    LoginDlgState& St = *sOpen;
    return OkCancelDlgEvent(St, Win, Ev, OnCreate, [&St](WINDOW W) { OnOk(W, St); });
}

int RunLoginDlog()
{
    LoginDlgState St;
    const int Run = RunModalResDlg(sOpen, St, kLoginDlg, LoginDlogEvent, "LoginDlog",
                                   [&St] { CloseModalResDlg(St, SADLG_CANCEL); });
    return Run == 0 && St.Result == SADLG_OK ? 1 : 0;
}

} // namespace

int InitFieldListDefs()
{
    // The field-list definitions are the nested lists of the object
    // definitions, which the start reads from the definitions file and
    // gives to the element types' template tables before the managers of
    // the interaction are made; what is left is to say so.
    TraceMsg(1, "InitFieldListDefs: the field-list definitions came with the object definitions\n");
    return 0;
}

int LowestUserLevel()
{
    int Lines = 0;
    while (ResStrExists(kTxtFirstLevel + Lines))
        ++Lines;
    return std::max(Lines - 1, 2);
}

int FindLoginUser(const char* Name, std::string_view Password)
{
    if (!gUserList || !Name)
        return -1;
    const int No = gUserList->FindName(Name, -1);
    if (No < 0)
        return -1;
    const auto* Rec = static_cast<const UserRec*>(gUserList->Data(No));
    return UserPasswordMatches(Password, Rec->Password) ? No : -1;
}

// Only a missing file lets the account in as administrator; a file that
// could not be read, or one that lists nobody, gives the lowest level, so
// that a damaged or emptied file never opens every menu.
int LoginWithoutDialog(int ReadResult, bool FileThere)
{
    const std::string Account = AccountName();
    const bool Empty = !gUserList || gUserList->Count() == 0;
    if (!FileThere && Empty) {
        SetUser(Account.c_str(), 1);
    } else if (ReadResult != 0 || Empty) {
        SetUser(Account.c_str(), LowestUserLevel());
    } else if (gBatchMode) {
        const int No = gUserList->FindName(Account.c_str(), -1);
        SetUser(Account.c_str(), No < 0 ? LowestUserLevel() : static_cast<UserRec*>(gUserList->Data(No))->Level);
    } else {
        return 0;
    }
    TraceMsg(0, "\n*** Neuer Username \"%s\" \n\n", gCurUserName);
    return 1;
}

int UserLogin()
{
    const bool FileThere = UserListFileExists();
    const int Read = ReadWriteUserList(0);
    if (LoginWithoutDialog(Read, FileThere)) {
        ConstructMenuTree();
        RedrawStatusBar();
        return 1;
    }
    const int LoggedIn = RunLoginDlog();
    TraceMsg(0, "\n*** User \"%s\" angemeldet\n\n", gCurUserName);
    if (LoggedIn) {
        ConstructMenuTree();
        RedrawStatusBar();
    }
    return LoggedIn;
}

void MenuUserLogin()
{
    (void)UserLogin();
}

int IsUserListEmpty()
{
    return !gUserList || gUserList->Count() == 0 ? 1 : 0;
}
