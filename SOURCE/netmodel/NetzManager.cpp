// Network manager: element managers by type and by type name, and the
// open-network test.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/objects/ElementDesc.h"

#include <cstring>

CNetzManager* gNetzMngr = nullptr;

CKyxObjArr* CNetzManager::Obj(uint16_t Typ)
{
    if (Typ == 0 || Typ > mMaxObj) {
        InternalError("Typ > 0 && Typ <= mMaxObj", Typ, "KYXOMNGR", __LINE__);
        return mObjects[1];
    }
    return mObjects[Typ];
}

CKyxObjArr* CNetzManager::FindMngrByName(const char* Name, int Quiet)
{
    if (!Name || !*Name)
        return nullptr;
    for (int i = 1; i <= mMaxObj; ++i)
        if (mObjects[size_t(i)] && gElementMngr && gElementMngr->HasDesc(i) &&
            std::strcmp(gElementMngr->Get(i)->IDTag(), Name) == 0)
            return mObjects[size_t(i)];
    if (!Quiet)
        MessageDlog(GetStr1(2682), Name);
    return nullptr;
}

int IsNetworkOpen()
{
    return gNetzMngr && gNetzMngr->mIsOpen ? 1 : 0;
}
