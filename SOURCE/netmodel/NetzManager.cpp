// Network manager: element managers by type and the open-network test.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/Assert.h"

CNetzManager* gNetzMngr = nullptr;

CKyxObjArr* CNetzManager::Obj(uint16_t Typ)
{
    if (Typ == 0 || Typ > mMaxObj) {
        InternalError("Typ > 0 && Typ <= mMaxObj", Typ, "KYXOMNGR", __LINE__);
        return mObjects[1];
    }
    return mObjects[Typ];
}

int IsNetworkOpen()
{
    return gNetzMngr && gNetzMngr->mIsOpen ? 1 : 0;
}
