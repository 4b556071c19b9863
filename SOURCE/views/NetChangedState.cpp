// The changed state of the open network.
#include "SOURCE/views/NetChangedState.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"

void SetNetChangedState(int State)
{
    if (!gNetzMngr || !gNetzMngr->Data() || State == 0)
        return;
    CNetMngrData& Data = *gNetzMngr->Data();
    if (Data.mNetChanged == State)
        return;
    Data.mNetChanged = State;
    TraceMsg(2, "Network changed state %d\n", State);
}

int NetChangedState()
{
    return gNetzMngr && gNetzMngr->Data() ? gNetzMngr->Data()->mNetChanged : 0;
}
