// The date dialog 245: a prompt and the kit's date picker.
#include "SOURCE/dialogs/InputDlogs.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/InputPlace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdarg>
#include <cstdio>

namespace {

WINDOW sDateWin = NULL_WIN;
const char* sDatePrompt = "";

void EndDateDlog(WINDOW win, int result)
{
    gDlgData.Result = result;
    if (result == 1)
        CTTime::GetFromDatePicker(win, DATEDLG_PICKER, &gInputDlgData.DateVal);
    sDateWin = NULL_WIN;
    xvt_vobj_destroy(win);
}

long DateDlogEvents(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        sDateWin = win;
        xvt_vobj_set_title(xvt_win_get_ctl(win, DATEDLG_PROMPT), sDatePrompt);
        CTTime::SetToDatePicker(win, DATEDLG_PICKER, gInputDlgData.DateVal);
        PlaceAtMainThird(win);
        break;
    case E_CLOSE:
        EndDateDlog(win, 2);
        break;
    case E_CONTROL:
        if (ev->v.ctl.id == 1 || ev->v.ctl.id == 2)
            EndDateDlog(win, ev->v.ctl.id);
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

WINDOW DateDlogWin()
{
    return sDateWin;
}

int AskDate(CTTime* Date, const char* format, ...)
{
    char prompt[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(prompt, sizeof prompt, format, args);
    va_end(args);
    const char* outerPrompt = sDatePrompt;
    sDatePrompt = prompt;
    gInputDlgData.DateVal = *Date;
    gDlgData.Result = 2;
    if (CreateResDlg(DATEDLG_RES, WD_MODAL, EM_ALL, DateDlogEvents, 0) == NULL_WIN) {
        // Without a dialog there is no date: answer Cancel so the caller
        // keeps its own.
        xvt_dm_post_error("Unable to create Dialog!");
    } else {
        xvt_app_process_pending_events();
        if (sDateWin != NULL_WIN) {
            TraceMsg(0, "AskDate: no user answers \"%s\"; closed as cancelled\n", prompt);
            EndDateDlog(sDateWin, 2);
        }
    }
    sDatePrompt = outerPrompt;
    if (gDlgData.Result == 1)
        *Date = gInputDlgData.DateVal;
    return gDlgData.Result == 1 ? 0 : 1;
}
