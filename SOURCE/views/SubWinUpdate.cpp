// Updating the open child windows of one type after the network or the
// view changed.
#include "SOURCE/views/SubWinMgr.h"

#include "SOURCE/base/Trace.h"

void CSubWinMgr::UpdateSubs(int type)
{
    for (CKyxChildWin* win = GetSub(type); win; win = GetNextSub(type))
        if (win->UpdateWin() < 0)
            TraceMsg(2, "UpdateSubs: child window of type %d has no update\n", type);
}
