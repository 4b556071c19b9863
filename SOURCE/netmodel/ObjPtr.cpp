// The object pointer: binding to a manager, stepping by number past the
// objects the filter leaves out, re-fetching the current object, and
// counting what a walk delivers.
#include "SOURCE/netmodel/ObjPtr.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"

namespace {

constexpr const char* kSrc = "KYXOBPTR";

} // namespace

CKyxDrawObj* CObjPtrCore::Fetch(int32_t n) const
{
    if (!mArr || n < 1 || n > mArr->Count())
        return nullptr;
    return dynamic_cast<CKyxDrawObj*>(mArr->GetObj(n));
}

bool CObjPtrCore::Passes(CKyxDrawObj* obj) const
{
    if (!obj)
        return true;
    if ((mFlags & OBJPTR_SKIPDELETED) && obj->IsDeleted())
        return false;
    if ((mFlags & OBJPTR_SKIPINACTIVE) && obj->IsInactive())
        return false;
    if ((mFlags & OBJPTR_SELECTED) && !(obj->mSelected & OBJSEL_SELECTED))
        return false;
    return true;
}

void CObjPtrCore::Start(CKyxObjArr* Arr, int First)
{
    if (!Arr) {
        InternalError("Mngr", 0, kSrc, __LINE__);
        return;
    }
    mArr = Arr;
    mTyp = Arr->MngrIndex();
    mCount = Arr->Count();
    mFiltCount = -1;
    mObjSize = Arr->Size();
    if (!Arr->mAlloced) {
        mCount = 0;
        mArrNo = 1;
        mObj = nullptr;
        return;
    }
    mArrNo = First;
    mObj = First <= mCount ? Fetch(First) : nullptr;
    if ((mFlags & OBJPTR_USESELECTION) && gOptnTool.UseSelection && Arr->SelectCount() != 0)
        mFlags |= OBJPTR_SELECTED;
    if (mArrNo <= mCount && !Passes(mObj))
        Next();
    if (First <= 1)
        mVisits = 0;
}

void CObjPtrCore::StartTyp(int Typ, int First)
{
    if (!gNetzMngr) {
        InternalError("gNetzMngr", Typ, kSrc, __LINE__);
        return;
    }
    Start(gNetzMngr->Obj(uint16_t(Typ)), First);
}

void CObjPtrCore::Init(CKyxObjArr* Arr, int Flags)
{
    mFlags = Flags;
    Start(Arr, 1);
}

void CObjPtrCore::Init(int Typ, int Flags)
{
    mFlags = Flags;
    StartTyp(Typ, 1);
}

CObjPtrCore& CObjPtrCore::Next()
{
    if (mFlags & OBJPTR_REFRESH)
        RefreshObj();
    do {
        ++mArrNo;
        mObj = mArrNo <= mCount ? Fetch(mArrNo) : nullptr;
    } while (mArrNo <= mCount && !Passes(mObj));
    ++mVisits;
    return *this;
}

CKyxDrawObj* CObjPtrCore::Obj()
{
    return (mFlags & OBJPTR_REFRESH) ? RefreshObj() : mObj;
}

CKyxDrawObj* CObjPtrCore::RefreshObj()
{
    if (!mArr)
        return mObj = nullptr;
    if (mFlags & OBJPTR_RECOUNT)
        mCount = mArr->Count();
    mObj = mArrNo > mCount ? nullptr : dynamic_cast<CKyxDrawObj*>(mArr->GetObj(mArrNo));
    return mObj;
}

int32_t CObjPtrCore::Count()
{
    if (mFlags & OBJPTR_SELECTED)
        return mArr ? mArr->SelectCount() : 0;
    if (!(mFlags & (OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE)))
        return mCount;
    if (mFiltCount == -1 && mArr) {
        CObjPtrCore walk;
        walk.Init(mArr, mFlags);
        int32_t n = 0;
        for (; walk.mArrNo <= walk.mCount; walk.Next())
            ++n;
        mFiltCount = n;
    }
    return mFiltCount;
}
