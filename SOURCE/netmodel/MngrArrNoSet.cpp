// Sets of object numbers of one manager.
#include "SOURCE/netmodel/MngrArrNoSet.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/objects/KyxDrawObj.h"

namespace {
// The module and line under which a foreign object is reported.
constexpr const char* kSrc = "KyxQDMAp";
constexpr int kForeignLine = 110;
} // namespace

int InsertObjIntoMngrSet(CMngrArrNoSet& set, CKyxDrawObj* obj)
{
    if (!obj)
        return -1;
    const auto mngr = uint16_t(obj->MngrIndex());
    if (set.mNos.empty() && set.mMngrIndex == 0)
        set.mMngrIndex = mngr;
    if (set.mMngrIndex != mngr) {
        AssertFailed("mMngrIndex == p->MngrIndex()", kSrc, kForeignLine);
        return -1;
    }
    set.mNos.insert(obj->ArrNo());
    return 0;
}
