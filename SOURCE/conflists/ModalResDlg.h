// The modal run the small dialogs of this library share: one of their
// bundle templates runs while its state is the open one, and a dialog that
// nobody answers (an unattended run) is closed as cancelled.
#pragma once

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "platform/kit/App.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <utility>

// Runs template Res with Handler while Open points at St (the state of an
// outer dialog comes back afterwards). A dialog still open once the pending
// events are handled gets a trace line naming Who and is closed by Cancel.
// 0, or -1 when the dialog could not be created.
template <class State, class CancelFn>
int RunModalResDlg(State*& Open, State& St, int Res, EVENT_HANDLER Handler, const char* Who, CancelFn Cancel)
{
    State* outer = std::exchange(Open, &St);
    if (CreateResDlg(Res, WD_MODAL, EM_ALL, Handler, 0) == NULL_WIN && St.Win == NULL_WIN) {
        Open = outer;
        xvt_dm_post_error("Unable to create Dialog!");
        return -1;
    }
    xvt_app_process_pending_events();
    if (St.Win != NULL_WIN) {
        TraceMsg(0, "%s: no user answers; closed as cancelled\n", Who);
        Cancel();
    }
    Open = outer;
    return 0;
}

// Ends the open dialog of St with Result: the state forgets the window
// before it is destroyed, so that the destroy events find it closed.
template <class State>
void CloseModalResDlg(State& St, int Result)
{
    St.Result = Result;
    const WINDOW win = St.Win;
    St.Win = NULL_WIN;
    if (win != NULL_WIN)
        xvt_vobj_destroy(win);
}

// The events of a dialog with OK (1) and Cancel (2) only: creation keeps
// the window in St and runs OnCreate (Win), OK runs OnOk (Win), which closes
// the dialog when it accepts; Cancel and closing the window end it with 2.
template <class State, class CreateFn, class OkFn>
long OkCancelDlgEvent(State& St, WINDOW Win, EVENT* Ev, CreateFn OnCreate, OkFn OnOk)
{
    constexpr int kOk = 1;
    constexpr int kCancel = 2;
    switch (Ev->type) {
    case E_CREATE:
        St.Win = Win;
        OnCreate(Win);
        break;
    case E_CONTROL:
        if (Ev->v.ctl.id == kOk)
            OnOk(Win);
        else if (Ev->v.ctl.id == kCancel)
            CloseModalResDlg(St, kCancel);
        break;
    case E_CLOSE:
        CloseModalResDlg(St, kCancel);
        break;
    default:
        break;
    }
    return 0;
}
