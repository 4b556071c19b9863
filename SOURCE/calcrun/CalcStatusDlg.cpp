// The status dialog of an outside calculation.
#include "SOURCE/calcrun/CalcStatusDlg.h"

#include "SOURCE/base/ResStrings.h"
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

} // namespace

int OpenCalcStatusDlg()
{
    const WINDOW win = CreateResDlg(kCalcStatusDlgRes, WD_MODELESS, EM_ALL, CalcStatusDlgHandler, 0);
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
