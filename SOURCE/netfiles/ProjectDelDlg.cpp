// Dialog 223 of the project re-evaluation: the count of affected elements,
// the three choices and the project that elements are moved to.
#include "SOURCE/netfiles/ProjectDelDlg.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <vector>

int gDelProjChoice = 1;
uint16_t gDelProjTarget = 0;
int gDelProjObjCount = 0;
int gOrphanObjCount = 0;

namespace {

constexpr int kTxtAffected = 3583;
constexpr int kTxtOrphans = 3697;

// The dialog being shown, and the project IDs of its list lines.
WINDOW sDlg = NULL_WIN;
std::vector<uint16_t> sListIDs;

// Checks the button of the choice (6001 for choice 0) and enables the
// project list only while 6002 is checked.
void SetUpGroup(WINDOW win)
{
    const int checked = 6000 + (gDelProjChoice == 0 ? 1 : gDelProjChoice);
    for (int id : {DELPROJ_CTL_CLEAR, DELPROJ_CTL_MOVE, DELPROJ_CTL_DELETE})
        xvt_ctl_set_checked(xvt_win_get_ctl(win, id), id == checked);
    xvt_vobj_set_enabled(xvt_win_get_ctl(win, DELPROJ_CTL_LIST), checked == DELPROJ_CTL_MOVE);
}

// The open network's projects, sorted by full name, with the target
// selected.
void FillList(WINDOW win)
{
    const WINDOW list = xvt_win_get_ctl(win, DELPROJ_CTL_LIST);
    xvt_list_clear(list);
    sListIDs.clear();
    if (!gNetzMngr || !gNetzMngr->Data())
        return;
    CSortedProjects sorted;
    gNetzMngr->Data()->ProjectMap().GetSorted(sorted);
    for (CProjectRec* rec : sorted) {
        char title[sizeof rec->mTitle];
        std::snprintf(title, sizeof title, "%s", rec->mTitle);
        xvt_list_add(list, -1, OemUmlautsToAnsi(title));
        if (rec->mID == gDelProjTarget)
            xvt_list_set_sel(list, int(sListIDs.size()), true);
        sListIDs.push_back(rec->mID);
    }
}

void SetText(WINDOW win)
{
    char text[1024];
    char orphans[512];
    std::snprintf(orphans, sizeof orphans, GetStr1(kTxtOrphans), gOrphanObjCount);
    std::snprintf(text, sizeof text, GetStr1(kTxtAffected), gDelProjObjCount + gOrphanObjCount);
    std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), "%s", orphans);
    xvt_vobj_set_title(xvt_win_get_ctl(win, DELPROJ_CTL_TEXT), OemUmlautsToAnsi(text));
}

void Close(WINDOW win)
{
    sDlg = NULL_WIN;
    xvt_vobj_destroy(win);
}

void TakeTarget(WINDOW win)
{
    const int sel = xvt_list_get_sel_index(xvt_win_get_ctl(win, DELPROJ_CTL_LIST));
    if (sel >= 0 && size_t(sel) < sListIDs.size())
        gDelProjTarget = sListIDs[size_t(sel)];
}

} // namespace

WINDOW DelProjDlgWin()
{
    return sDlg;
}

long DelProjDlgHandler(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        sDlg = win;
        SetText(win);
        FillList(win);
        SetUpGroup(win);
        break;
    case E_CLOSE:
        gDelProjChoice = 0;
        Close(win);
        break;
    case E_CONTROL:
        switch (ev->v.ctl.id) {
        case DELPROJ_CTL_CLEAR:
        case DELPROJ_CTL_MOVE:
        case DELPROJ_CTL_DELETE:
            gDelProjChoice = ev->v.ctl.id - 6000;
            SetUpGroup(win);
            break;
        case 2:
            gDelProjChoice = 0;
            TakeTarget(win);
            Close(win);
            break;
        case 1:
            TakeTarget(win);
            Close(win);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return 1;
}

void RunDelProjDlg()
{
    if (CreateResDlg(DELPROJ_DLG_RES, WD_MODAL, EM_ALL, DelProjDlgHandler, 0) == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return;
    }
    xvt_app_process_pending_events();
    if (sDlg != NULL_WIN) {
        TraceMsg(0, "DelProjDlg: no user answers; the remembered choice %d is taken\n", gDelProjChoice);
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 1;
        xvt_win_dispatch_event(sDlg, &ev);
    }
}
