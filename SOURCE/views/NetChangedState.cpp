// The changed state of the open network and the refresh of the windows
// that show it.
#include "SOURCE/views/NetChangedState.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/ChartObjData.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"

namespace {

bool HasNetwork()
{
    return gNetzMngr && gNetzMngr->Data() && gNetzMngr->GenData();
}

} // namespace

int SetNetChangedState(int State)
{
    if (!HasNetwork() || gNetzMngr->CalcDirty() == State)
        return 0;
    if (gApplState.Calculating || gApplState.QelaRunning)
        return 0;
    gNetzMngr->SetCalcDirty(State);
    if (State != 0)
        gNetzMngr->Data()->mNetChanged = State;
    TraceMsg(2, "Network changed state %d\n", State);
    if (!IsApplThread())
        return 0;
    RefreshEdiWins();
    (void)FreeAllChartObjs(); // the count freed is of no interest here
    if (gStatusBarWin)
        RedrawStatusBar();
    return 1;
}

int NetChangedState()
{
    return HasNetwork() ? gNetzMngr->CalcDirty() : 0;
}

void MarkNetChanged()
{
    if (SetNetChangedState(1) == 0 && IsApplThread())
        RefreshEdiWins();
    RefreshNetViews();
}

void RefreshNetViews()
{
    if (!IsApplThread())
        return;
    (void)gStyleMngr.UpdateFldStyles(0, 0, 0); // always 0
    gSubWinMgr.UpdateSubs(LEGENDWIN);
    InvalidateGrafWin();
}
