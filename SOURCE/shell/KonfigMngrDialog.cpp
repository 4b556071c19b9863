// The configuration dialog (237): the configuration directory in use, the
// directory dialog, saving and loading configuration files and the
// settings of dynamic and medium configurations (dialog 239).
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/shell/ConfDirs.h"
#include "SOURCE/shell/KonfigDialogs.h"
#include "SOURCE/shell/KonfigMngrExtDlog.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

namespace {

struct KonfigDialog {
    WINDOW Win = NULL_WIN;
    int Result = 2;
};
KonfigDialog* sKonfigDialog = nullptr;

void ShowDir(WINDOW win)
{
    xvt_vobj_set_title(xvt_win_get_ctl(win, KONFIG_CTL_DIR), gApplSetup.CONFIGDir.c_str());
}

void Close(WINDOW win, int result)
{
    if (sKonfigDialog) {
        sKonfigDialog->Result = result;
        sKonfigDialog->Win = NULL_WIN;
    }
    xvt_vobj_destroy(win);
}

void OnControl(WINDOW win, int id)
{
    switch (id) {
    case 1:
    case 2:
        Close(win, id);
        break;
    case KONFIG_CTL_DIRS:
        (void)RunConfDirDialog();
        ShowDir(win);
        xvt_scr_set_focus_vobj(xvt_win_get_ctl(win, 1));
        break;
    case KONFIG_CTL_SAVE:
        (void)SaveKonfigDialog(); // the dialog reports its own failures
        break;
    case KONFIG_CTL_LOAD:
        (void)LoadKonfigDialog();
        xvt_scr_set_focus_vobj(xvt_win_get_ctl(win, 1));
        break;
    case KONFIG_CTL_SETTINGS:
        RunDlog(CKonfigMngrExtDlog::RES_ID);
        break;
    default:
        break;
    }
}

long KonfigDialogEvents(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        if (sKonfigDialog)
            sKonfigDialog->Win = win;
        ShowDir(win);
        break;
    case E_CLOSE:
        Close(win, 2);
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

WINDOW KonfigDialogWin()
{
    return sKonfigDialog ? sKonfigDialog->Win : NULL_WIN;
}

int RunKonfigDialog()
{
    KonfigDialog state;
    KonfigDialog* outer = sKonfigDialog;
    sKonfigDialog = &state;
    if (CreateResDlg(KONFIG_DLG_RES, WD_MODAL, EM_ALL, KonfigDialogEvents, 0) == NULL_WIN &&
        state.Win == NULL_WIN && state.Result == 2) {
        sKonfigDialog = outer;
        xvt_dm_post_error("Unable to create Dialog!");
        return 2;
    }
    xvt_app_process_pending_events();
    if (state.Win != NULL_WIN && xvt_vobj_is_valid(state.Win)) {
        TraceMsg(0, "RunKonfigDialog: no user answers the configuration dialog; closed as cancelled\n");
        Close(state.Win, 2);
    }
    sKonfigDialog = outer;
    return state.Result;
}

void KonfigDialogCmd(MenuItemDef*)
{
    (void)RunKonfigDialog();
}
