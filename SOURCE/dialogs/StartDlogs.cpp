// The start tips: opened after the start unless switched off, and brought
// to the front once the start-up's own dialogs are done.
#include "SOURCE/dialogs/StartDlogs.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/TipsDlog.h"
#include "platform/kit/Window.h"

int OpenStartTips()
{
    TraceMsg(1, "OpenStartTips: the tip of the day\n");
    return ShowTips();
}

int RaiseStartTips()
{
    if (gTipsWin == NULL_WIN)
        return 0;
    (void)ShowTips(); // an open window only comes to the front
    return 1;
}

void CloseStartTips()
{
    if (gTipsWin != NULL_WIN)
        xvt_vobj_destroy(gTipsWin);
}
