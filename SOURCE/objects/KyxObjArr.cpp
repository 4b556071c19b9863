// Element manager: the objects by number, adding and removing them, the
// selection count, the table and the field map.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CFldMap.h"

#include <cstdio>

namespace {

constexpr const char* kSrc = "KYXDRWAR";

} // namespace

CKyxObjArr::CKyxObjArr() = default;

CKyxObjArr::CKyxObjArr(CElementDesc* Desc, uint16_t MngrIndex) : mDesc(Desc), mMngrIndex(MngrIndex)
{
    if (mDesc) {
        mObjSize = mDesc->ObjSize();
        mFldMap = mDesc->CopyFldMap();
    }
}

CKyxObjArr::~CKyxObjArr() = default;

CKyxDbObj* CKyxObjArr::DB()
{
    if (!mDB)
        InternalError("mDB", 0, kSrc, __LINE__);
    return mDB;
}

CFldMap* CKyxObjArr::FldMap()
{
    if (!mFldMap)
        InternalError("mFldMap", 0, kSrc, __LINE__);
    return mFldMap.get();
}

int CKyxObjArr::Allocate(std::unique_ptr<CCoreGraficObj> Dummy)
{
    if (!Dummy) {
        InternalError("Dummy", 0, kSrc, __LINE__);
        return -1;
    }
    mSlots.clear();
    mCount = 0;
    mSelectCount = 0;
    Dummy->mArrNo = 0;
    mSlots.push_back(std::move(Dummy));
    return 0;
}

CCoreGraficObj* CKyxObjArr::AddObj(std::unique_ptr<CCoreGraficObj> Obj)
{
    if (mSlots.empty()) {
        InternalError("mAlloced", 0, kSrc, __LINE__);
        return nullptr;
    }
    if (!Obj || Obj->Manager() != this) {
        InternalError("Obj->Manager() == this", mMngrIndex, kSrc, __LINE__);
        return nullptr;
    }
    Obj->mArrNo = mCount + 1;
    mSlots.push_back(std::move(Obj));
    ++mCount;
    return mSlots.back().get();
}

CCoreGraficObj* CKyxObjArr::GetObj(int32_t arrNo) const
{
    if (mSlots.empty()) {
        InternalError("mAlloced", 0, kSrc, __LINE__);
        return nullptr;
    }
    if (arrNo < 0 || arrNo > mCount) {
        InternalError("i >= 0l && i <= mCount", arrNo, kSrc, __LINE__);
        return nullptr;
    }
    return mSlots[size_t(arrNo)].get();
}

int CKyxObjArr::RemoveObj(int32_t arrNo)
{
    if (arrNo < 1 || arrNo > mCount || size_t(arrNo) >= mSlots.size()) {
        InternalError("arrNo > 0 && arrNo <= mCount", arrNo, kSrc, __LINE__);
        return -1;
    }
    // A selected object leaves the selection count with it.
    if (const auto* d = dynamic_cast<const CDrawGraficObj*>(mSlots[size_t(arrNo)].get()); d && (d->mSelected & 1))
        AddSelectCount(-1);
    mSlots.erase(mSlots.begin() + arrNo);
    --mCount;
    for (size_t i = size_t(arrNo); i < mSlots.size(); ++i)
        mSlots[i]->mArrNo = int32_t(i);
    return 0;
}

void CKyxObjArr::AddSelectCount(int Delta)
{
    const int32_t n = mSelectCount.fetch_add(Delta) + Delta;
    if (n < 0 || n > mCount)
        InternalError("mSelectCount >= 0 && mSelectCount <= mCount", n, kSrc, __LINE__);
}

void CKyxObjArr::MemoryReport(char* line, size_t size, int64_t& objBytes, int64_t& fldBytes, int64_t& idBytes)
{
    std::snprintf(line, size, "%12d|   |%12s|   |%12s|%12s|        |\n", mCount, "-", "-", "-");
    objBytes = int64_t(mCount) * mObjSize;
    fldBytes = 0;
    idBytes = 0;
}
