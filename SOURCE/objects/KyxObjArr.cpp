// Element manager: the objects by number, adding and removing them, the
// selection count, the table and the field map.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/tables/CFldMap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

constexpr const char* kSrc = "KYXDRWAR";
constexpr int32_t kSpareSlots = 50;
constexpr int64_t kMaxBlockBytes = 2147483647;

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
    const size_t slot = size_t(mCount) + 1;
    Obj->mArrNo = int32_t(slot);
    if (slot < mSlots.size())
        mSlots[slot] = std::move(Obj); // a spare slot made ready before
    else
        mSlots.push_back(std::move(Obj));
    ++mCount;
    return mSlots[slot].get();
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
        if (mSlots[i])
            mSlots[i]->mArrNo = int32_t(i);
    // As RemoveLast: the spare slots are dropped, and an emptied array of
    // a known type keeps slot 1 freshly constructed.
    mSlots.resize(size_t(mCount) + 1);
    if (mCount == 0 && mDesc && AddObjects(1))
        --mCount;
    return 0;
}

void CKyxObjArr::ReserveSlots(int32_t n)
{
    if (n > ArrCount())
        mSlots.resize(size_t(n));
}

void CKyxObjArr::SetSlot(int32_t i, std::unique_ptr<CCoreGraficObj> Obj)
{
    if (i < 0 || i >= ArrCount() || !Obj) {
        InternalError("i >= 0 && i < mArrCount", i, kSrc, __LINE__);
        return;
    }
    Obj->mArrNo = i;
    mSlots[size_t(i)] = std::move(Obj);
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

int CKyxObjArr::ViewFlagsOff() const
{
    return mDesc && mDesc->ViewFlags() == 0 ? 1 : 0;
}

int CKyxObjArr::Allocate(int Force, int32_t MinCount)
{
    if (!Force && gReadingNetwork && mDesc && mDesc->LowMemSkip() && ViewFlagsOff())
        return 0;
    const int32_t slots = std::max(mCount + kSpareSlots, MinCount);
    const int64_t bytes = int64_t(slots) * mObjSize;
    const char* name = mDesc ? mDesc->Name() : "";
    if (bytes >= kMaxBlockBytes) {
        char text[64];
        MessageDlog("Array too large for %d %s; Can not handle %s Bytes", slots, name, FormatByteSize64(bytes, text));
        return -1;
    }
    if (!mDesc) {
        InternalError("mDesc", mMngrIndex, kSrc, __LINE__);
        return -1;
    }
    char line[160];
    TraceMsg(1, "%s", GetStatistics(line, sizeof line, nullptr, nullptr, nullptr));
    const int32_t old = ArrCount();
    ReserveSlots(slots);
    ConstructElements(mDesc->TypeCode(), this, old);
    return 0;
}

CCoreGraficObj* CKyxObjArr::AddObjects(int32_t N)
{
    if (N < 1)
        return nullptr;
    if (ArrCount() <= mCount + N) {
        if (!mDesc) {
            InternalError("mDesc", mMngrIndex, kSrc, __LINE__);
            return nullptr;
        }
        const int32_t old = ArrCount();
        const int32_t slots = old + N + kSpareSlots;
        if (int64_t(slots) * mObjSize >= kMaxBlockBytes)
            return nullptr;
        TraceMsg(1, "%s: %d slots\n", mDesc->Name(), slots);
        ReserveSlots(slots);
        ConstructElements(mDesc->TypeCode(), this, old);
    }
    const int32_t first = mCount + 1;
    mCount += N;
    return GetObj(first);
}

void CKyxObjArr::RemoveLast()
{
    if (mCount < 1) {
        InternalError("mCount > 0", mCount, kSrc, __LINE__);
        return;
    }
    CCoreGraficObj* last = mSlots[size_t(mCount)].get();
    last->CleanUp();
    last->CleanUpDependents();
    --mCount;
    mSlots.resize(size_t(mCount) + 1);
    if (mCount == 0 && AddObjects(1))
        --mCount;
}

CCoreGraficObj* CKyxObjArr::GetSlot(int32_t i) const
{
    if (mSlots.empty()) {
        InternalError("mAlloced", 0, kSrc, __LINE__);
        return nullptr;
    }
    if (i < 0 || i >= ArrCount()) {
        InternalError("i >= 0l && i < mArrCount", i, kSrc, __LINE__);
        return nullptr;
    }
    return mSlots[size_t(i)].get();
}

void CKyxObjArr::Free()
{
    for (auto& slot : mSlots)
        if (slot)
            slot->CleanUp();
    mSlots.clear();
    mCount = 0;
    mSelectCount = 0;
}

char* CKyxObjArr::GetStatistics(char* buffer, size_t size, int64_t* block, int64_t* cache, int64_t* index)
{
    const int64_t blockBytes = int64_t(ArrCount()) * mObjSize;
    if (block)
        *block = blockBytes;
    if (cache)
        *cache = 0;
    if (index)
        *index = 0;
    if (!buffer)
        return buffer;
    char slots[32];
    char bytes[32];
    char zero[32];
    FormatIntGrouped(ArrCount(), slots, sizeof slots);
    FormatIntGrouped(int32_t(std::min<int64_t>(blockBytes, INT32_MAX)), bytes, sizeof bytes);
    FormatIntGrouped(0, zero, sizeof zero);
    std::snprintf(buffer, size, "%12s|%3d|%12s|%3d|%12s|%12s|%8s|%s\n", slots, int(mObjSize), bytes, 0, zero, zero,
                  "0", mDesc ? mDesc->Name() : "");
    return buffer;
}
