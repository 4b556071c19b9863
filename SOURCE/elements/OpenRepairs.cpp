// House-connection repairs and the place of objects inside pipes after a
// network was read.
#include "SOURCE/elements/OpenRepairs.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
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

namespace {

int PlaceInLineObjectsOf(CKyxObjArr* mngr)
{
    int placed = 0;
    for (int32_t n = 1; n <= mngr->Count(); ++n) {
        auto* obj = dynamic_cast<CInLineStrDepObj*>(mngr->GetObj(n));
        if (!obj || obj->IsDeleted())
            continue;
        if (obj->ParentUnread() && obj->GoToRec() == 0)
            obj->ReadRec();
        placed += PlaceOnLinkedPipe(obj);
    }
    return placed;
}

} // namespace

int PlaceInLineObjects()
{
    int placed = 0;
    for (int m = 1; gNetzMngr && m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(m)];
        if (mngr && mngr->DataInMem() && mngr->Desc() && mngr->Desc()->IsInLineStrDep())
            placed += PlaceInLineObjectsOf(mngr);
    }
    return placed;
}
