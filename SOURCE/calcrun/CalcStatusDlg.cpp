// The status dialog of an outside calculation.
#include "SOURCE/calcrun/CalcStatusDlg.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcEndHooks.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>

namespace {

constexpr int kCalcStatusDlgRes = 501;
constexpr short kCancelId = 2;

// Cancel, or the dialog's close box, asks the end processing to give the
// run up: its next timer tick stops waiting and reports the abort.
long CalcStatusDlgEvents(WINDOW win, EVENT* ev)
{
    const bool cancel = (ev->type == E_CONTROL && ev->v.ctl.id == kCancelId) || ev->type == E_CLOSE;
    if (cancel && gCalcRunState.StatusDlg == win) {
        gCalcRunState.Abort = 1;
        TraceMsg(0, "Calculation status dialog: the user cancelled the wait for the calculation program\n");
    }
    return 0;
}

} // namespace

int OpenCalcStatusDlg()
{
    const WINDOW win = CreateResDlg(kCalcStatusDlgRes, WD_MODELESS, EM_ALL, CalcStatusDlgEvents, 0);
    if (win == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return -1;
    }
    gCalcRunState.StatusDlg = win;
    return 0;
}

void CloseCalcStatusDlg()
{
    auto* win = static_cast<WINDOW>(gCalcRunState.StatusDlg);
    gCalcRunState.StatusDlg = nullptr;
    if (win)
        xvt_vobj_destroy(win);
}

void ShowCalcStatus(int textNo)
{
    std::snprintf(gCalcRunState.StatusText, sizeof gCalcRunState.StatusText, "%s", GetStr1(textNo));
    if (gCalcRunState.StatusDlg)
        (void)CalcStatusDlgHandler(gCalcRunState.StatusDlg, CALCSTATUS_SHOWTEXT);
}
