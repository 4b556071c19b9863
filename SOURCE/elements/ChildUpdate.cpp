// Letting the objects that hang on a moved or changed object follow it.
#include "SOURCE/elements/ChildUpdate.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"

namespace {

// The objects of managers below parent's type that depend on parent.
long CountDependents(CKyxDrawObj* parent)
{
    long found = 0;
    for (int i = 1; gNetzMngr && i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(i)];
        if (!mngr || !mngr->Desc() || !mngr->Desc()->HasParentMngr(parent->MngrIndex(), 1, nullptr))
            continue;
        for (int32_t n = 1; n <= mngr->mCount; ++n) {
            auto* obj = dynamic_cast<CKyxDrawObj*>(mngr->GetObj(n));
            if (obj && obj != parent && obj->DependsOn(parent, 0))
                ++found;
        }
    }
    return found;
}

} // namespace

int UpdateChildObjs(CKyxDrawObj* parent)
{
    if (!parent)
        return -1;
    ResetStrPartCache();
    const long dependents = CountDependents(parent);
    if (dependents == 0)
        return 0;
    TraceMsg(1, "UpdateChildObjs: %ld objects depending on %d/%ld not updated: they cannot follow their parent yet\n",
             dependents, int(parent->MngrIndex()), long(parent->ArrNo()));
    return -1;
}
