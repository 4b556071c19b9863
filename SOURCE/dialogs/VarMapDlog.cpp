// Variable-map dialogs: the dialog object, its run, the shared event
// handling and the kit's callback.
#include "SOURCE/dialogs/VarMapDlog.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/dialogs/VarDlgItems.h"
#include "SOURCE/dialogs/ViewRefresh.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/KnfModified.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/shell/GdipDraw.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <cinttypes>
#include <cstdint>

namespace {

// The dialog-number buttons that open their dialog nested on top of the
// current one; the other dialog numbers replace the current dialog.
constexpr int kNestedButtons[] = {101, 108, 110, 112, 113, 114, 115, 116, 120, 121, 123, 125,
                                  127, 130, 144, 146, 152, 154, 163, 175, 186, 195, 215};
constexpr short kLineDown = 2;

// No user answers: a batch or unattended run, or the kit has nobody in
// front of it (headless by default). The answers an automatic test queued
// for the dialog are typed into it.
bool IsUnattended()
{
    return (gBatchMode != 0 || gUnattendedRun != 0 || kit::IsUnattended()) && !AutoTestEventsQueued();
}

bool IsNestedButton(int id)
{
    for (int n : kNestedButtons)
        if (n == id)
            return true;
    return false;
}

bool IsActiveCtl(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_vobj_is_visible(ctl) && xvt_vobj_is_enabled(ctl);
}

// The handle as an integer of pointer width.
intptr_t HandleNo(WINDOW win)
{
    return reinterpret_cast<intptr_t>(win);
}

// With nobody to press a button, OK ends the dialog at once.
void PostOk(WINDOW win)
{
    kit::PostToGuiThread([win] {
        if (!xvt_vobj_is_valid(win))
            return;
        EVENT ok = MakeEvent(E_CONTROL);
        ok.v.ctl.id = CTL_OK;
        xvt_win_dispatch_event(win, &ok);
    });
}

// Apply in a nested dialog stores the parent's controls first.
void StoreParentCtls(const EVENT* ev)
{
    TraceMsg(0, "Restoring Parent\n");
    const auto own = gDlgData.Vars;
    gDlgData.Vars = *gDlgData.DlgBuff;
    ReadVarCtls(gDlgData.ParentWin, ev);
    gDlgData.Vars = own;
}

// A value or spin control of option variable i; Changed is set unless a
// list stored its selection or the variable has no control.
void VarCtlEvent(WINDOW win, EVENT* ev, int id)
{
    if (id >= VARCTL_VALUE && id < VARCTL_VALUE + 1000) {
        const int i = id - VARCTL_VALUE;
        if (StoreVarListSel(win, i, ev))
            return;
        if (i >= VarSaveMapCount() || (VarSaveMap[i].Flags & VARF_NOCTL))
            return;
        if (VarSaveMap[i].Format == nullptr)
            if (const WINDOW ctl = xvt_win_get_ctl(win, id))
                xvt_ctl_set_checked(ctl, !xvt_ctl_is_checked(ctl));
    } else if (id >= VARCTL_SPIN && id < VARCTL_SPIN + 1000) {
        SpinVarCtl(win, id - VARCTL_SPIN, ev->v.ctl.ci.v.scroll.what == kLineDown);
    }
    gDlgData.Changed = 1;
}

void ControlEvent(WINDOW win, EVENT* ev)
{
    const int id = ev->v.ctl.id;
    TraceMsg(1, "Control %d Touched \n", id);
    switch (id) {
    case CTL_OK:
        ReadVarCtls(win, ev);
        FreeVarCtls(win, ev);
        gDlgData.Result = 1;
        return;
    case CTL_CANCEL:
        FreeVarCtls(win, ev);
        gDlgData.Result = 2;
        gDlgData.Changed = 0;
        return;
    case CTL_APPLY:
        if (gDlgData.DlgBuff)
            StoreParentCtls(ev);
        ReadVarCtls(win, ev);
        InvalidateGrafWin();
        UpdateAllEdiWins(0);
        return;
    case CTL_HELP:
        ShowHelpWithContext(gApplState.HelpContext);
        return;
    default:
        break;
    }
    if (id >= DLG_FIRST_DLGNO && id <= DLG_LAST_DLGNO && IsActiveCtl(win, id)) {
        if (IsNestedButton(id)) {
            RunNestedDlog(win, id, 0);
        } else {
            ReadVarCtls(win, ev);
            FreeVarCtls(win, ev);
            gDlgData.NextDlgNo = id;
        }
        return;
    }
    VarCtlEvent(win, ev, id);
}

} // namespace

CVarMapDlog::CVarMapDlog(int ResId, int HelpId, int RedrawFlag, int RefreshFlag, const int* VarList)
    : mResId(ResId), mHelpId(HelpId), mRedrawFlag(RedrawFlag), mRefreshFlag(RefreshFlag), mVarList(VarList)
{
}

int CVarMapDlog::Run(int Mode)
{
    if (mRefreshFlag)
        (void)SaveViewStateBeforeDlog();
    mMode = Mode;
    if (mHelpId)
        gApplState.HelpContext = mHelpId;
    if (IsDisabled())
        return -1;
    static const int kNoVars[] = {-1};
    const int* vars = VarList();
    LoadVarNos(vars ? vars : kNoVars);
    gDlgData.Destroyed = 0;
    mWin = NULL_WIN;
    const WINDOW win =
        xvt_dlg_create_res(WD_MODAL, mResId, EM_ALL, &VarDlogCallback, static_cast<long>(reinterpret_cast<intptr_t>(this)));
    if (win == NULL_WIN && mWin == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return -1;
    }
    if (mWin != NULL_WIN && xvt_vobj_is_valid(mWin))
        xvt_app_process_pending_events();
    if (mWin != NULL_WIN && xvt_vobj_is_valid(mWin)) {
        // Headless with nobody to answer: the dialog ends as cancelled.
        TraceMsg(0, "Dialog %d: no user answers the dialog; closed as cancelled\n", mResId);
        FreeVarCtls(mWin, nullptr);
        gDlgData.Result = 2;
        gDlgData.Changed = 0;
        xvt_vobj_destroy(mWin);
    }
    mWin = NULL_WIN;
    AfterDialog();
    if (mRefreshFlag && gDlgData.Changed)
        gKnfModified = 1;
    return gDlgData.Result;
}

long CVarMapDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = DlgVarEventHandler(win, ev);
    const bool confirm = ev->type == E_CONTROL && (ev->v.ctl.id == CTL_OK || ev->v.ctl.id == CTL_APPLY);
    if (!confirm || gApplState.ReadingNetz)
        return result;
    if (mRefreshFlag)
        (void)RefreshAfterDlog(0);
    if (mRedrawFlag || mRefreshFlag) {
        if (gNetzMngr)
            gNetzMngr->SetVisibles();
        InvalidateGrafWin();
    }
    return result;
}

long DlgVarEventHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_MOUSE_MOVE)
        TraceMsg(1, "^\n");
    else
        TraceMsg(1, "\n -> DIALOG-Event = %s, win = %" PRIdPTR "\n", TaskWinEventName(ev->type), HandleNo(win));
    switch (ev->type) {
    case E_CREATE:
        InitVarCtls(win, ev);
        gDlgData.Changed = 0;
        PlaceWinNearEventPos(win);
        if (IsUnattended())
            PostOk(win);
        SetWinTransparency(win);
        break;
    case E_CLOSE:
        FreeVarCtls(win, ev);
        gDlgData.Result = 2;
        break;
    case E_CONTROL:
        ControlEvent(win, ev);
        break;
    default:
        break;
    }
    if (ev->type == E_MOUSE_MOVE)
        TraceMsg(1, ".\n");
    else
        TraceMsg(1, " <- DIALOG-Event = %s, win = %" PRIdPTR "\n\n\n", TaskWinEventName(ev->type), HandleNo(win));
    return 0;
}

long VarDlogCallback(WINDOW win, EVENT* ev)
{
    auto* dlg = reinterpret_cast<CVarMapDlog*>(static_cast<intptr_t>(xvt_vobj_get_data(win)));
    if (!dlg)
        return 0;
    if (ev->type == E_CREATE)
        dlg->mWin = win;
    gDlgData.NextDlgNo = 0;
    const bool exits = IsDlgExitEvent(ev, 0) != 0;
    if (exits)
        gDlgData.KeepOpen = 0;
    const long result = dlg->EventHandler(win, ev);
    const auto destroy = [dlg, win] {
        if (xvt_vobj_is_valid(win))
            xvt_vobj_destroy(win);
        if (dlg->mWin == win)
            dlg->mWin = NULL_WIN;
    };
    if (!gDlgData.Destroyed && !gDlgData.KeepOpen && exits)
        destroy();
    if (const int next = gDlgData.NextDlgNo) {
        if (!gDlgData.Destroyed)
            destroy();
        RunDlog(next);
    }
    return result;
}
