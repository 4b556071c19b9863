// Dialog 246 of the compaction: the choice of widths (6001 .. 6003), the
// switch that deletes unused columns (6100) and the prepared preview text
// (61). The choice and the switch stay for the next compaction of the run.
#include "SOURCE/netfiles/CompactState.h"
#include "SOURCE/netfiles/NetCompact.h"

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

WINDOW sDlg = NULL_WIN;
int sDlgResult = 2;
int sDelUnused = 0;
std::string sText;

void ShowState(WINDOW win)
{
    for (int c = 0; c < 3; ++c)
        if (const WINDOW ctl = xvt_win_get_ctl(win, COMPACT_CTL_CHOICE0 + c); ctl != NULL_WIN)
            xvt_ctl_set_checked(ctl, c == gCompactChoice);
    if (const WINDOW ctl = xvt_win_get_ctl(win, COMPACT_CTL_DELUNUSED); ctl != NULL_WIN)
        xvt_ctl_set_checked(ctl, sDelUnused != 0);
}

void Close(WINDOW win, int result)
{
    gCompactDelUnused = sDelUnused;
    sDlgResult = result;
    sDlg = NULL_WIN;
    xvt_vobj_destroy(win);
}

void OnControl(WINDOW win, int id)
{
    if (id >= COMPACT_CTL_CHOICE0 && id < COMPACT_CTL_CHOICE0 + 3) {
        gCompactChoice = id - COMPACT_CTL_CHOICE0;
        ShowState(win);
    } else if (id == COMPACT_CTL_DELUNUSED) {
        sDelUnused = !sDelUnused;
        ShowState(win);
    } else if (id == 1 || id == 2) {
        Close(win, id);
    }
}

long CompactDlgEvent(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        sDlg = win;
        if (const WINDOW ctl = xvt_win_get_ctl(win, COMPACT_CTL_TEXT); ctl != NULL_WIN)
            xvt_vobj_set_title(ctl, sText.c_str());
        ShowState(win);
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

WINDOW CompactDlgWin()
{
    return sDlg;
}

int RunCompactDlg(const char* text)
{
    sText = text ? text : "";
    sDelUnused = gCompactDelUnused;
    sDlgResult = 2;
    if (CreateResDlg(COMPACT_DLG_RES, WD_MODAL, EM_ALL, CompactDlgEvent, 0) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return 2;
    }
    xvt_app_process_pending_events();
    if (sDlg != NULL_WIN) {
        // Nobody answers an unattended run: nothing is changed.
        TraceMsg(0, "CompactDlg: no user answers; the compaction is not run\n");
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 2;
        xvt_win_dispatch_event(sDlg, &ev);
    }
    return sDlgResult;
}
