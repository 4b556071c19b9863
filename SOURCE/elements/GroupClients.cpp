// The members of a group object and the group object's update after a
// member moved.
#include "SOURCE/elements/GroupClients.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"

namespace {

// 1 when the objects of arr can belong to a group.
int MayHoldMembers(const CKyxObjArr* arr)
{
    const CElementDesc* desc = arr ? arr->Desc() : nullptr;
    return desc && arr->mAlloced && (desc->IsDrawingObj() || desc->IsDxfChild()) ? 1 : 0;
}

} // namespace

int HasGroupClients(CKyxDrawObj* group)
{
    if (!group || !gNetzMngr)
        return 0;
    for (uint16_t i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CKyxObjArr* arr = gNetzMngr->mObjects[i];
        if (!MayHoldMembers(arr))
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            auto* member = dynamic_cast<CGroupSrvr*>(arr->GetObj(n));
            if (member && !member->IsDeleted() && member->IsGroupMemberOf(group))
                return 1;
        }
    }
    return 0;
}

int UpdateGroupObj(CKyxDrawObj* group, int flag)
{
    if (!group)
        return -1;
    TraceMsg(1, "UpdateGroupObj(%s %d, %d): the update of a group object from its members is not available\n",
             group->TypeName(), int(group->ArrNo()), flag);
    return -1;
}
