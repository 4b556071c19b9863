// Letting the objects that hang on a moved or changed object follow it.
#include "SOURCE/elements/ChildUpdate.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"

int UpdateChildObjs(CKyxDrawObj* parent)
{
    if (!parent) {
        AssertFailed("Parent", "KYXPARNT", 98);
        return -1;
    }
    ResetStrPartCache();
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)];
        if (!mngr || !mngr->Desc() || !mngr->Desc()->HasParentMngr(parent->MngrIndex(), 1, nullptr))
            continue;
        for (int32_t n = 1; n <= mngr->mCount; ++n) {
            auto* obj = dynamic_cast<CKyxDrawObj*>(mngr->GetObj(n));
            if (obj && obj != parent && obj->DependsOn(parent, 0))
                obj->Reconnect();
        }
    }
    return 0;
}
