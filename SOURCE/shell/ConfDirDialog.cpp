// The configuration-directory dialog (226): the directory in control 10 and
// the known ones in its list. OK on a directory with a configuration
// switches to it (after the lock check and a confirmation); OK on a place
// without one copies the current configuration into its "config"
// subdirectory and switches there. An open network is written, closed and
// opened again around a switch after the start.
#include "SOURCE/shell/ConfDirs.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netfiles/ConfigImport.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netfiles/NetViewsReset.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ConfigUserLock.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/ResultTextWin.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "platform/os/Files.h"

#include <cstdio>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtInUse = 3681;
constexpr int kTxtAskCopy = 3644;
constexpr int kTxtAskSwitch = 3645;
constexpr int kTxtNoConfig = 3596;
constexpr int kTxtChooseDir = 20345;
constexpr int kTxtTakingOver = 20422;

struct DirDialog {
    WINDOW Win = NULL_WIN;
    int Result = 2;
};
DirDialog* sDirDialog = nullptr;

std::string CtlText(WINDOW win, int id)
{
    char text[1024] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(win, id), text, sizeof text);
    return text;
}

fs::path AsPath(const std::string& text)
{
    return os::ResolvePathNoCase(os::ToInternalPath(text));
}

bool HasWritableIni(const fs::path& dir)
{
    const auto ini = os::FindFileNoCase(dir, "ZOLVEX.INI");
    return ini && CanWriteFile(ini->c_str(), 1);
}

void Close(WINDOW win, int result)
{
    if (sDirDialog) {
        sDirDialog->Result = result;
        sDirDialog->Win = NULL_WIN;
    }
    xvt_vobj_destroy(win);
}

void FillDialog(WINDOW win)
{
    xvt_vobj_set_title(xvt_win_get_ctl(win, CONFDIR_CTL_LIST), gApplSetup.CONFIGDir.c_str());
    const WINDOW list = xvt_win_get_ctl(win, CONFDIR_CTL_LIST);
    xvt_list_clear(list);
    bool rootListed = false;
    for (const std::string& line : ReadConfDirs()) {
        TraceMsg(1, "Read \"%s\"\n", line.c_str());
        rootListed = rootListed || CompareDirs(AsPath(line), gApplSetup.HOMECONFIGDir) == 0;
        xvt_list_add(list, -1, line.c_str());
    }
    if (!rootListed)
        xvt_list_add(list, 0, gApplSetup.HOMECONFIGDir.c_str());
    xvt_vobj_set_enabled(xvt_win_get_ctl(win, CONFDIR_CTL_EDIT_FILE), gApplState.InitFinished != 0);
}

void Browse(WINDOW win)
{
    char path[512] = {};
    std::snprintf(path, sizeof path, "%s", CtlText(win, CONFDIR_CTL_LIST).c_str());
    if (AskDirectoryStr(path, GetStr1(kTxtChooseDir)) == 0)
        xvt_vobj_set_title(xvt_win_get_ctl(win, CONFDIR_CTL_LIST), path);
}

// An existing configuration directory: the lock and the confirmation. 1
// to switch, 0 when it is the current one, -1 to stay in the dialog.
int PrepareExisting(const fs::path& p)
{
    std::string owner;
    if (CheckConfigUserLock(p, &owner) == 0) {
        MessageDlog(GetStr1(kTxtInUse), p.c_str(), owner.c_str());
        return -1;
    }
    if (CompareDirs(p, gApplSetup.CONFIGDir) == 0)
        return 0;
    if (gApplState.InitFinished) {
        if (AskOkCancel(GetStr1(kTxtAskSwitch), p.c_str(), gApplSetup.CONFIGDir.c_str()) != 1)
            return -1;
        (void)StatusWinText(-1, 0, "%s", GetStr1(kTxtTakingOver));
    }
    (void)TakeConfigUserLock(p);
    return 1;
}

// A place without a configuration: the current configuration is copied
// into its "config" subdirectory, which becomes p. 1, or -1 to stay.
int PrepareNew(fs::path& p)
{
    if (!gApplState.InitFinished) {
        MessageDlog(GetStr1(kTxtNoConfig), p.c_str());
        return -1;
    }
    const bool isConfig = strcasecmp(p.filename().c_str(), "config") == 0;
    const fs::path base = isConfig ? p.parent_path() : p;
    const std::string name = isConfig ? p.filename().string() : "config";
    std::error_code ec;
    if (!fs::is_directory(base, ec)) {
        MessageDlog(GetStr1(kTxtNoConfig), base.c_str());
        return -1;
    }
    const fs::path target = base / name;
    if (AskOkCancel(GetStr1(kTxtAskCopy), gApplSetup.CONFIGDir.c_str(), target.c_str()) != 1)
        return -1;
    fs::path made;
    if (MakeSubDir(base, name.c_str(), &made, 1, 0) != 0)
        return -1;
    (void)StatusWinText(-1, 0, "%s", GetStr1(kTxtTakingOver));
    // Only a complete copy becomes the configuration in use.
    if (CopyDirTree(made, gApplSetup.CONFIGDir) != 0) {
        TraceMsg(0, "ConfDirDialog: the configuration was not copied to \"%s\"; it stays in \"%s\"\n", made.c_str(),
                 gApplSetup.CONFIGDir.c_str());
        return -1;
    }
    (void)TakeConfigUserLock(made);
    p = made;
    return 1;
}

// Step 4: the switch, with the open network written, closed and opened
// again after the start. -1 when the network could not be written.
int SwitchTo(WINDOW win, const fs::path& p)
{
    std::string netName;
    fs::path netDir;
    int readOnly = 0;
    if (gApplState.InitFinished && IsNetworkOpen()) {
        if (FlushNetwork() != 0) {
            // Nothing is switched: the directory in use gets its lock back.
            TraceMsg(0, "ConfDirDialog: the network was not written; the configuration stays in \"%s\"\n",
                     gApplSetup.CONFIGDir.c_str());
            (void)TakeConfigUserLock(gApplSetup.CONFIGDir);
            return -1;
        }
        netName = gNetzMngr->NetName();
        netDir = gNetzMngr->NetDir();
        readOnly = gNetzMngr->IsReadOnly();
        (void)ResetNetViews();
    }
    (void)WriteConfDirs(win, p.string());
    Close(win, 1);
    TraceMsg(0, "ConfDirDialog: configuration directory \"%s\"\n", p.c_str());
    gApplSetup.CONFIGDir = p;
    if (gApplState.InitFinished) {
        (void)ReInitAfterConfigImport();
        if (!netName.empty())
            (void)OpenNetEx(netName.c_str(), netDir, readOnly);
    }
    return 0;
}

void OnOk(WINDOW win)
{
    fs::path p = AsPath(CtlText(win, CONFDIR_CTL_LIST));
    if (!HasWritableIni(p)) {
        const auto sub = os::FindFileNoCase(p, "config");
        std::error_code ec;
        if (sub && fs::is_directory(*sub, ec))
            p = *sub;
    }
    int prepared;
    if (HasWritableIni(p)) {
        prepared = PrepareExisting(p);
        if (prepared == 0) {
            (void)WriteConfDirs(win, p.string());
            Close(win, 1);
        }
    } else {
        prepared = PrepareNew(p);
    }
    if (prepared == 1)
        (void)SwitchTo(win, p);
    CloseStatusWinIfTemp();
}

void OnCancel(WINDOW win)
{
    (void)WriteConfDirs(win, CtlText(win, CONFDIR_CTL_LIST));
    Close(win, 2);
}

long DirDialogEvents(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        if (sDirDialog)
            sDirDialog->Win = win;
        FillDialog(win);
        break;
    case E_CLOSE:
        OnCancel(win);
        break;
    case E_CONTROL:
        switch (ev->v.ctl.id) {
        case 1:
            OnOk(win);
            break;
        case 2:
            OnCancel(win);
            break;
        case CONFDIR_CTL_BROWSE:
            Browse(win);
            break;
        case CONFDIR_CTL_EDIT_FILE: {
            Close(win, CONFDIR_CTL_EDIT_FILE);
            std::string quoted = "\"";
            quoted += ConfDirsPath().string();
            quoted += '"';
            (void)OpenInTextEditor(quoted.c_str());
            break;
        }
        default:
            break;
        }
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

WINDOW ConfDirDialogWin()
{
    return sDirDialog ? sDirDialog->Win : NULL_WIN;
}

int RunConfDirDialog()
{
    DirDialog state;
    DirDialog* outer = sDirDialog;
    sDirDialog = &state;
    const WINDOW win = CreateResDlg(CONFDIR_DLG_RES, WD_MODAL, EM_ALL, DirDialogEvents, 0);
    if (win == NULL_WIN && state.Win == NULL_WIN && state.Result == 2) {
        sDirDialog = outer;
        xvt_dm_post_error("Unable to create Dialog!");
        return 2;
    }
    xvt_app_process_pending_events();
    if (state.Win != NULL_WIN && xvt_vobj_is_valid(state.Win)) {
        TraceMsg(0, "RunConfDirDialog: no user answers the configuration-directory dialog; closed as cancelled\n");
        EVENT close = MakeEvent(E_CLOSE);
        xvt_win_dispatch_event(state.Win, &close);
    }
    sDirDialog = outer;
    return state.Result;
}
