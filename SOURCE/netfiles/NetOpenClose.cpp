// Opening and closing the one open network, with the windows that show it.
#include "SOURCE/netfiles/NetOpenClose.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/OpenNetDlg.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/editor/EdiInputMenu.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netfiles/NetViewsReset.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/InstanceNotify.h"
#include "SOURCE/views/StartPicture.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"

#include <array>
#include <cstdio>
#include <strings.h>

namespace {

constexpr int kTxtAskClose = 2418;
constexpr int kTxtOpenTitle = 204;
constexpr int kTxtOpenFilter = 206;
constexpr int kMsgCloseQuery = 1106;
// The sub windows that show the open network, closed in this order.
constexpr std::array kNetSubWinKinds = {8, 13, 12, 10, 14, 6, 11};

bool IsTheOpenNet(const char* netName, const std::filesystem::path& dir)
{
    return IsNetworkOpen() && netName && strcasecmp(gNetzMngr->NetName(), netName) == 0 &&
           CompareDirs(gNetzMngr->NetDir(), dir) == 0;
}

// The empty program window after a failed open or a close.
void ShowEmptyMainWin()
{
    ShowStartPicture();
    InvalidateMainWin();
    SetTaskWinTitle();
}

// The shell allows the program to end: started up and not busy.
bool MayEndProgram()
{
    return gApplState.InitFinished && !gApplState.CommandBusy && !gApplState.DrawBusy && !gApplState.CalcBusy;
}

// The open dialog and the directory dialogs start where the last opened
// network lies; the configuration keeps it for the next start.
void RememberLastNet(const char* netName, const std::filesystem::path& dir)
{
    StrCopyN(gApplSetup.LastNetzSpec.name, netName ? netName : "", sizeof gApplSetup.LastNetzSpec.name);
    StrCopyN(gApplSetup.LastNetzSpec.dirPath, dir.c_str(), sizeof gApplSetup.LastNetzSpec.dirPath);
}

// The network in a new program instance; the network open here stays. The
// code of an instance that holds the network already, else 0, or -1 when
// the new instance could not be started (after a message).
int OpenInNewInstance(const char* netName, const std::filesystem::path& dir, int readOnly)
{
    if (const int elsewhere = IsOpenInOtherInstance(netName, dir); elsewhere != 0)
        return elsewhere;
    return StartInstanceForNet(netName, dir, readOnly);
}

} // namespace

int OpenNetEx(const char* netName, const std::filesystem::path& dir, int readOnly)
{
    if (const int elsewhere = IsOpenInOtherInstance(netName, dir); elsewhere != 0)
        return elsewhere;
    if (IsTheOpenNet(netName, dir))
        return 0;
    CloseNetAndWindows();
    if (gNetzMngr && gNetzMngr->OpenNetwork(netName ? netName : "", dir, readOnly) == 0 && IsNetworkOpen()) {
        RememberLastNet(netName, dir);
        return 0;
    }
    ShowEmptyMainWin();
    return -1;
}

int OpenNet(const char* netName, const std::filesystem::path& dir)
{
    return OpenNetEx(netName, dir, 0);
}

void CloseNetAndWindows()
{
    const int closingBefore = gApplState.Closing;
    gApplState.Closing = 1;
    if (gModes.CurOpMode != d_None)
        SetOpMode(d_None);
    CloseAllEdiWins();
    CloseEditDlgs();
    ResetEdiInputMenus();
    for (const int kind : kNetSubWinKinds)
        gSubWinMgr.CloseSubs(kind);
    ResetGrafWin();
    if (gNetzMngr)
        gNetzMngr->CloseNetwork();
    gApplState.Closing = closingBefore;
}

int CloseNetIfOpen(const char* netName, const std::filesystem::path& dir, int ask)
{
    if (!IsTheOpenNet(netName, dir))
        return 0;
    if (!ask)
        return 1;
    if (AskYesNo("%s", GetStr1(kTxtAskClose)) != 1)
        return 1;
    ResetNetViews();
    return 0;
}

int AskCloseNetIfOpen(const char* netName, const std::filesystem::path& dir)
{
    return CloseNetIfOpen(netName, dir, 1);
}

int OpenNetDialog(int mode)
{
    char name[257] = "";
    StrCopyN(name, gApplSetup.LastNetzSpec.name, sizeof name);
    std::filesystem::path dir = gApplSetup.LastNetzSpec.dirPath;
    DirOrDefault(dir);
    int readOnly = 0;
    int readOnlyFlag = 0;
    int newInstance = 0;
    char title[512] = "";
    StrCopyN(title, GetStr1(kTxtOpenTitle), sizeof title);
    if (const int r = OpenNetworkDlg(name, dir, title, GetStr2(kTxtOpenFilter), mode, &readOnly, &readOnlyFlag,
                                     &newInstance);
        r != 0)
        return r;
    if (IsTheOpenNet(name, dir) || CheckNetFiles(name, dir, readOnly) != 0) {
        StatusBarDefault();
        return 0;
    }
    // Without a network here the new instance would be this one.
    if (newInstance && IsNetworkOpen())
        return OpenInNewInstance(name, dir, readOnly);
    return OpenNetEx(name, dir, readOnly);
}

int OpenNetCommand()
{
    return OpenNetDialog(1);
}

int CloseNetCommand()
{
    ResetNetViews();
    if (SendDDEMessage(1, kMsgCloseQuery, "") > 0) {
        if (MayEndProgram()) {
            TraceMsg(0, "CloseNetCommand: another instance runs; this one ends\n");
            xvt_app_destroy();
        }
    }
    return 0;
}
