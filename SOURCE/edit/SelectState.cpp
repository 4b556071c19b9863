// The standard mode's selection state, kept with the network manager.
#include "SOURCE/edit/SelectState.h"

#include "SOURCE/netmodel/NetzManager.h"

int gMoveNoDraw = 0;

int GetIsSelect()
{
    return gNetzMngr ? gNetzMngr->mSelSummary : 0;
}

void SetIsSelect(int state)
{
    if (gNetzMngr)
        gNetzMngr->mSelSummary = state;
}

void SetSelectObj(int16_t mngr, int32_t arrNo)
{
    if (!gNetzMngr)
        return;
    gNetzMngr->mSelFoundMngr = mngr;
    gNetzMngr->mSelFoundArrNo = arrNo;
}
