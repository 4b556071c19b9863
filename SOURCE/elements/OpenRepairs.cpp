// House-connection repairs after a network was read.
#include "SOURCE/elements/OpenRepairs.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"

int RepairHouseConnections(int32_t& Repairs)
{
    Repairs = DetachCircularDepObjs(PIPECONMNGR);
    CKyxObjArr* housePipes = gNetzMngr && HLEIMNGR <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[HLEIMNGR] : nullptr;
    if (!housePipes || !housePipes->DataInMem())
        return 0;
    for (int32_t n = 1; n <= housePipes->Count(); ++n)
        if (auto* pipe = dynamic_cast<CStrObj*>(housePipes->GetObj(n)); pipe && !pipe->IsDeleted())
            Repairs += pipe->CheckHousePipeRelations();
    return 0;
}
