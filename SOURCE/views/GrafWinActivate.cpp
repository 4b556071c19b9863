// Bringing the main graphic window to the user.
#include "SOURCE/views/GrafWinActivate.h"

#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/WinState.h"

void ActivateGrafWin()
{
    CKyxChildWin* graf = gSubWinMgr.GetSub(GRAFSUBWIN);
    if (!graf)
        return;
    gSubWinMgr.BringToFront(graf, 0);
    if (graf->mWin == NULL_WIN)
        return;
    xvt_vobj_raise(graf->mWin);
    xvt_scr_set_focus_vobj(graf->mWin);
}
