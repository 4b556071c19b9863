// The zip backup command: dialog 219 for its two options, then the backup
// under the busy event mask with a status window.
#include "SOURCE/netfiles/NetZip.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/NetSize.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/WinEventMask.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

namespace {

constexpr int kTxtStatus = 3013;
constexpr long kBusyMask = 16;
constexpr int kBusyCursor = 4;

WINDOW sDlg = NULL_WIN;
// The answer of the dialog: 1 OK, 0 cancelled.
int sDlgResult = 0;
// The check boxes' states while the dialog is open.
int sAllTables = 1;
int sConfig = 1;

void ShowChecks(WINDOW win)
{
    xvt_ctl_set_checked(xvt_win_get_ctl(win, ZIPNET_CTL_ALLTABLES), sAllTables != 0);
    xvt_ctl_set_checked(xvt_win_get_ctl(win, ZIPNET_CTL_CONFIG), sConfig != 0);
}

void Close(WINDOW win, int result)
{
    sDlgResult = result;
    sDlg = NULL_WIN;
    xvt_vobj_destroy(win);
}

void OnControl(WINDOW win, int id)
{
    switch (id) {
    case ZIPNET_CTL_ALLTABLES:
        sAllTables = !sAllTables;
        ShowChecks(win);
        break;
    case ZIPNET_CTL_CONFIG:
        sConfig = !sConfig;
        ShowChecks(win);
        break;
    case 1:
        ZipNetOptions() = {sAllTables, sConfig};
        Close(win, 1);
        break;
    case 2:
        Close(win, 0);
        break;
    default:
        break;
    }
}

long ZipNetDlgEvent(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        sDlg = win;
        for (int id : {100, 101})
            if (const WINDOW ctl = xvt_win_get_ctl(win, id); ctl != NULL_WIN)
                xvt_vobj_set_visible(ctl, false);
        ShowChecks(win);
        break;
    case E_CLOSE:
        Close(win, 0);
        break;
    case E_CONTROL:
        OnControl(win, ev->v.ctl.id);
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

WINDOW ZipNetDlgWin()
{
    return sDlg;
}

int RunZipNetDlg()
{
    sAllTables = ZipNetOptions().AllTypeTables;
    sConfig = ZipNetOptions().ConfigFile;
    sDlgResult = 0;
    if (CreateResDlg(ZIPNET_DLG_RES, WD_MODAL, EM_ALL, ZipNetDlgEvent, 0) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return 0;
    }
    xvt_app_process_pending_events();
    if (sDlg != NULL_WIN) {
        TraceMsg(0, "ZipNetDlg: no user answers; the kept options are taken\n");
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 1;
        xvt_win_dispatch_event(sDlg, &ev);
    }
    return sDlgResult;
}

int ZipNetDialog(const char* netName, const std::filesystem::path& dir, const char* zipName,
                 const std::filesystem::path& targetDir)
{
    if (RunZipNetDlg() == 0)
        return 0;
    std::vector<std::filesystem::path> pathList;
    pathList.reserve(size_t(ZIP_PATHCOUNT));
    const int64_t size = GetNetSize(netName, dir);
    if (size < 0)
        return -1;
    const long total = long(2 * (size / 1024));
    SetZipProgressTotal(total);
    StatusWinText(1, int(total), GetStr1(kTxtStatus), netName);
    SetAllWinsEventMask(kBusyMask, kBusyCursor);
    std::filesystem::path tempDir;
    const int r = ZipNetwork(netName, dir, zipName, targetDir, pathList, tempDir);
    SetAllWinsEventMask(-1, 0);
    FsysStub();
    StatusBarDefault();
    CloseStatusWinIfTemp();
    SetZipProgressTotal(0);
    return r;
}
