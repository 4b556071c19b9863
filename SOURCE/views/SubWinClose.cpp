// Whether the sub windows let the program end.
#include "SOURCE/views/SubWinMgr.h"

#include "SOURCE/base/ApplData.h"

int CSubWinMgr::CanCloseAll() const
{
    if (!gApplState.InitFinished)
        return 0;
    return gApplState.CommandBusy || gApplState.DrawBusy || gApplState.CalcBusy ? 0 : 1;
}
