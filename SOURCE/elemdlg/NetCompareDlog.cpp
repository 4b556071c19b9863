// The network comparison's options dialog (218), the checks before it and
// the report window.
#include "SOURCE/elemdlg/NetCompare.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netfiles/NetCopy.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/views/ResultTextWin.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <string>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtSameNetwork = 2142;
constexpr int kTxtTitle = 2143;
constexpr int kTxtLogTitle = 2157;
constexpr int kTxtNoNetwork = 2529;
constexpr int kCtlTitle = 10;
constexpr int kCtlFirstOption = 100;
constexpr int kOptions = 6;

// The dialog's window while it is open, and how it ended.
WINDOW sDlg = NULL_WIN;
int sResult = 2;

int* Option(int i)
{
    NetCompareOptions& o = gNetCompareOptions;
    int* const options[kOptions] = {&o.SkipIdFlds,     &o.CalcInputsOnly, &o.ListAll,
                                    &o.SkipUserStamps, &o.SkipCoords,     &o.NumberingOnly};
    return options[i];
}

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

void End(WINDOW win, int result)
{
    sResult = result;
    sDlg = NULL_WIN;
    xvt_vobj_destroy(win);
}

} // namespace

long CompareDlogEvent(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        sDlg = win;
        if (const char* title = reinterpret_cast<const char*>(xvt_vobj_get_data(win)); title && Ctl(win, kCtlTitle)) {
            std::string shown = title;
            OemUmlautsToAnsi(shown.data());
            xvt_vobj_set_title(Ctl(win, kCtlTitle), shown.c_str());
        }
        for (int i = 0; i < kOptions; ++i)
            if (const WINDOW c = Ctl(win, kCtlFirstOption + i))
                xvt_ctl_set_checked(c, *Option(i) != 0);
        break;
    case E_CLOSE:
        End(win, 2);
        break;
    case E_CONTROL: {
        const int id = ev->v.ctl.id;
        if (id >= kCtlFirstOption && id < kCtlFirstOption + kOptions) {
            if (const WINDOW c = Ctl(win, id))
                xvt_ctl_set_checked(c, !xvt_ctl_is_checked(c));
        } else if (id == 1) {
            for (int i = 0; i < kOptions; ++i)
                if (const WINDOW c = Ctl(win, kCtlFirstOption + i))
                    *Option(i) = xvt_ctl_is_checked(c) ? 1 : 0;
            End(win, 1);
        } else if (id == 2) {
            End(win, 2);
        }
        break;
    }
    default:
        break;
    }
    return 0;
}

int AskCompareOptions(const char* name, const fs::path& dir)
{
    if (!IsNetworkOpen()) {
        MessageDlogTxt(kTxtNoNetwork);
        return 0;
    }
    if (strcasecmp(name, gNetzMngr->NetName()) == 0 && CompareDirs(dir, gNetzMngr->NetDir()) == 0) {
        MessageDlogTxt(kTxtSameNetwork);
        return 0;
    }
    if (CheckNetFiles(name, dir, 1) != 0)
        return 0;
    char title[1200];
    std::snprintf(title, sizeof title, GetStr1(kTxtTitle), (gNetzMngr->NetDir() / gNetzMngr->NetName()).c_str(),
                  (dir / name).c_str());
    sResult = 2;
    if (CreateResDlg(NETCOMPARE_DLG_RES, WD_MODAL, EM_ALL, CompareDlogEvent, reinterpret_cast<long>(title)) ==
        NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return 0;
    }
    xvt_app_process_pending_events();
    if (sDlg != NULL_WIN) {
        // Nobody answers an unattended run: the kept options are taken.
        EVENT ok = MakeEvent(E_CONTROL);
        ok.v.ctl.id = 1;
        xvt_win_dispatch_event(sDlg, &ok);
    }
    return sResult == 1 ? 1 : 0;
}

int ShowCompareLog()
{
    return OpenTextFileWinTitled(NETCOMPARE_FILE, gApplSetup.TEMPDir, 0, 1, 0, GetStr1(kTxtLogTitle));
}
