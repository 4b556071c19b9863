// Dialog 524 of the keyed import: what happens to the source records whose
// key the target already holds (radio buttons 101 .. 103 for skip, append
// and overwrite), with the prepared text (100).
#include "SOURCE/imex/DbfImport.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <string>

namespace {

constexpr int kCtlText = 100;
constexpr int kCtlMode0 = 101;

WINDOW sDlg = NULL_WIN;
int sResult = 2;
std::string sText;

void ShowMode(WINDOW win)
{
    for (int m = 0; m < 3; ++m)
        if (const WINDOW ctl = xvt_win_get_ctl(win, kCtlMode0 + m); ctl != NULL_WIN)
            xvt_ctl_set_checked(ctl, m == gDbfImportMode);
}

void Close(WINDOW win, int result)
{
    sResult = result;
    sDlg = NULL_WIN;
    xvt_vobj_destroy(win);
}

long ImportChoiceDlgProc(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        sDlg = win;
        if (const WINDOW ctl = xvt_win_get_ctl(win, kCtlText); ctl != NULL_WIN)
            xvt_vobj_set_title(ctl, sText.c_str());
        ShowMode(win);
        break;
    case E_CLOSE:
        Close(win, 2);
        break;
    case E_CONTROL:
        if (const int id = ev->v.ctl.id; id >= kCtlMode0 && id < kCtlMode0 + 3) {
            gDbfImportMode = id - kCtlMode0;
            ShowMode(win);
        } else if (id == 1 || id == 2) {
            Close(win, id);
        }
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

int RunDbfImportChoiceDlg(const char* text)
{
    sText = text ? text : "";
    sResult = 2;
    if (CreateResDlg(DBFIMPORT_DLG_RES, WD_MODAL, EM_ALL, ImportChoiceDlgProc, 0) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return 2;
    }
    xvt_app_process_pending_events();
    if (sDlg != NULL_WIN) {
        // Nobody answers an unattended run: the kept mode is taken.
        TraceMsg(0, "DbfImportChoice: no user answers; import mode %d is taken\n", gDbfImportMode);
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 1;
        xvt_win_dispatch_event(sDlg, &ev);
    }
    return sResult;
}
