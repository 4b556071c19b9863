// The modal input dialog for one line of text.
#include "SOURCE/dialogs/InputTextDlog.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <string>

namespace {

// The text being edited while the dialog is open.
struct InputState {
    WINDOW Win = NULL_WIN;
    const char* Prompt = "";
    std::string Text;
    int Confirmed = 0;
};
InputState* sOpenInput = nullptr;

void CloseInput(WINDOW Win, int Button)
{
    gDlgData.Result = Button;
    if (sOpenInput) {
        if (Button == 1) {
            char Buffer[1024] = {};
            xvt_vobj_get_title(xvt_win_get_ctl(Win, INPUTTEXT_EDIT), Buffer, sizeof Buffer);
            sOpenInput->Text = Buffer;
            sOpenInput->Confirmed = 1;
        }
        sOpenInput->Win = NULL_WIN;
    }
    xvt_vobj_destroy(Win);
}

long InputEvents(WINDOW Win, EVENT* Ev)
{
    switch (Ev->type) {
    case E_CREATE:
        if (sOpenInput) {
            sOpenInput->Win = Win;
            xvt_vobj_set_title(xvt_win_get_ctl(Win, INPUTTEXT_PROMPT), sOpenInput->Prompt);
            xvt_vobj_set_title(xvt_win_get_ctl(Win, INPUTTEXT_EDIT), sOpenInput->Text.c_str());
        }
        break;
    case E_CLOSE:
        CloseInput(Win, 2);
        break;
    case E_CONTROL:
        if (Ev->v.ctl.id == 1 || Ev->v.ctl.id == 2)
            CloseInput(Win, Ev->v.ctl.id);
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

WINDOW InputTextDlogWin()
{
    return sOpenInput ? sOpenInput->Win : NULL_WIN;
}

int InputTextDlog(const char* Prompt, char* Text, int Len)
{
    if (!Text || Len <= 0)
        return 0;
    InputState State;
    State.Prompt = Prompt ? Prompt : "";
    State.Text = Text;
    InputState* Outer = sOpenInput;
    sOpenInput = &State;
    if (CreateResDlg(INPUTTEXT_DLG_RES, WD_MODAL, EM_ALL, InputEvents, 0) == NULL_WIN) {
        sOpenInput = Outer;
        xvt_dm_post_error("Unable to create Dialog!");
        gDlgData.Result = 2;
        return 0;
    }
    xvt_app_process_pending_events();
    if (State.Win != NULL_WIN) {
        TraceMsg(0, "InputTextDlog: no user answers \"%s\"; closed as cancelled\n", State.Prompt);
        CloseInput(State.Win, 2);
    }
    sOpenInput = Outer;
    if (!State.Confirmed)
        return 0;
    std::snprintf(Text, size_t(Len), "%s", State.Text.c_str());
    return 1;
}
