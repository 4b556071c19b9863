// The string dialog 516 with its optional check box, and the string
// question by text number.
#include "SOURCE/dialogs/InputDlogs.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/InputPlace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

InputDlgData gInputDlgData;
int gStrDlogCancelled = 0;

namespace {

WINDOW sStrWin = NULL_WIN;
const char* sPrompt = "";

void EndStrDlog(WINDOW win, int result)
{
    gDlgData.Result = result;
    InputDlgData& d = gInputDlgData;
    if (result == 1) {
        std::vector<char> typed(size_t(d.StrMax) + 1, '\0');
        xvt_vobj_get_title(xvt_win_get_ctl(win, STRDLG_EDIT), typed.data(), d.StrMax + 1);
        AnsiUmlautsToOem(typed.data());
        std::snprintf(d.StrBuf, size_t(d.StrMax) + 1, "%s", typed.data());
        if (d.OptFlag)
            *d.OptFlag = int16_t(xvt_ctl_is_checked(xvt_win_get_ctl(win, STRDLG_CHECK)) ? 1 : 0);
    }
    sStrWin = NULL_WIN;
    xvt_vobj_destroy(win);
}

void InitStrDlog(WINDOW win)
{
    const InputDlgData& d = gInputDlgData;
    sStrWin = win;
    const WINDOW edit = xvt_win_get_ctl(win, STRDLG_EDIT);
    kit::SetEditTextLimit(edit, d.StrMax);
    xvt_vobj_set_title(edit, d.StrBuf);
    xvt_vobj_set_title(xvt_win_get_ctl(win, STRDLG_PROMPT), sPrompt);
    const WINDOW check = xvt_win_get_ctl(win, STRDLG_CHECK);
    if (d.OptFlag) {
        std::string label = d.OptText ? d.OptText : "";
        for (char& c : label) {
            if (c == '&')
                c = '~';
        }
        xvt_vobj_set_title(check, label.c_str());
        xvt_ctl_set_checked(check, *d.OptFlag != 0);
    } else {
        xvt_vobj_set_visible(check, false);
        xvt_vobj_set_enabled(check, false);
    }
    PlaceAtMainThird(win);
}

long StrDlogEvents(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        InitStrDlog(win);
        break;
    case E_CLOSE:
        EndStrDlog(win, 2);
        break;
    case E_CONTROL:
        if (ev->v.ctl.id == 1 || ev->v.ctl.id == 2)
            EndStrDlog(win, ev->v.ctl.id);
        else if (ev->v.ctl.id == STRDLG_CHECK) {
            const WINDOW check = xvt_win_get_ctl(win, STRDLG_CHECK);
            xvt_ctl_set_checked(check, !xvt_ctl_is_checked(check));
        }
        break;
    default:
        break;
    }
    return 1;
}

} // namespace

WINDOW StrDlogWin()
{
    return sStrWin;
}

int GetStrAndOpt(char* Buf, int Max, int16_t* OptFlag, const char* OptText, const char* format, ...)
{
    char prompt[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(prompt, sizeof prompt, format, args);
    va_end(args);
    InputDlgData& d = gInputDlgData;
    const InputDlgData outer = d;
    const char* outerPrompt = sPrompt;
    d.StrBuf = Buf;
    d.StrMax = Max;
    d.OptFlag = OptFlag;
    d.OptText = OptText;
    sPrompt = prompt;
    TraceMessageHeader("GetStrAndOpt", prompt);
    gDlgData.Result = 2;
    if (CreateResDlg(STRDLG_RES, WD_MODAL, EM_ALL, StrDlogEvents, 0) == NULL_WIN) {
        // Without a dialog there is no answer: the caller must not go on
        // with an empty string as if the user had confirmed it.
        xvt_dm_post_error("Unable to create Dialog!");
        gStrDlogCancelled = 1;
    } else {
        xvt_app_process_pending_events();
        if (sStrWin != NULL_WIN) {
            TraceMsg(0, "GetStrAndOpt: no user answers; closed as cancelled\n");
            EndStrDlog(sStrWin, 2);
        }
    }
    TraceMsg(0, "==> User Response: \"%s\"\n", gDlgData.Result == 1 ? "OK" : "CANCEL");
    TraceMessageEnd();
    d = outer;
    sPrompt = outerPrompt;
    return gDlgData.Result == 1 ? 0 : 1;
}

char* GetStringDlog(int TextNo, char* Buf, int Max, int Keep, const char* format, ...)
{
    char prompt[4097];
    if (TextNo != -1) {
        std::snprintf(prompt, sizeof prompt, "%s", GetStr1(TextNo));
    } else {
        va_list args;
        va_start(args, format);
        std::vsnprintf(prompt, sizeof prompt, format, args);
        va_end(args);
    }
    if (!Keep && Max >= 0)
        Buf[0] = '\0';
    OemUmlautsToAnsi(prompt);
    gStrDlogCancelled = GetStrAndOpt(Buf, Max, nullptr, nullptr, "%s", prompt) != 0 ? 1 : 0;
    TraceMsg(-1, "==>>\"%s\"\n==>>\"%s\"\n", prompt, Buf);
    return Buf;
}
