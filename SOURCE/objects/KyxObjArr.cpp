// Element manager storage: construction, allocation and growth of the
// slots with the 2 GB limit, adding and removing objects, objects by
// number, freeing, and the checks around direct access.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/LocalIDIndex.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/os/VirtualMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kSrc = "KYXDRWAR";
constexpr const char* kSrcMem = "KYXARMEM";
constexpr int32_t kSpareSlots = 50;
constexpr int64_t kMaxBlockBytes = 2147483647;
constexpr int kTxtGrowing = 1288;
// Object blocks from this size on are offered huge pages.
constexpr size_t kLargeBlockBytes = os::kLargePageBytes;

} // namespace

CKyxObjArr::CKyxObjArr() = default;

CKyxObjArr::CKyxObjArr(CElementDesc* Desc, uint16_t MngrIndex) : mDesc(Desc), mMngrIndex(MngrIndex)
{
    // The network manager makes every array inside its own constructor.
    if (gNetzMngr)
        InternalError("! gNetzMngr", MngrIndex, kSrc, __LINE__);
    if (!mDesc)
        return;
    mObjSize = mDesc->ObjSize();
    mFldMap = mDesc->CopyFldMap();
    mDB = mDesc->DBIfAny();
    if (CKyxObjArr** pub = mDesc->PublicMngrIfAny())
        *pub = this;
}

CKyxObjArr::~CKyxObjArr() = default;

void CSlotDeleter::operator()(CCoreGraficObj* obj) const
{
    if (inBlock)
        obj->~CCoreGraficObj();
    else
        delete obj;
}

int CKyxObjArr::Allocate(std::unique_ptr<CCoreGraficObj> Dummy)
{
    if (!Dummy) {
        InternalError("Dummy", 0, kSrc, __LINE__);
        return -1;
    }
    mSlots.clear();
    mBlocks.clear();
    mCount = 0;
    mSelectCount = 0;
    mVisibleCount = 0;
    Dummy->mArrNo = 0;
    mSlots.emplace_back(Dummy.release());
    mAlloced = 1;
    mLocalIDAVL = mDesc && mDesc->LocalIDFld() ? std::make_unique<CLocalIDIndex>() : nullptr;
    return 0;
}

CCoreGraficObj* CKyxObjArr::AddObj(std::unique_ptr<CCoreGraficObj> Obj)
{
    if (!mAlloced || mSlots.empty()) {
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
        mSlots[slot] = CSlotPtr(Obj.release()); // a spare slot made ready before
    else
        mSlots.emplace_back(Obj.release());
    ++mCount;
    ++mVisibleCount;
    return mSlots[slot].get();
}

CCoreGraficObj* CKyxObjArr::GetObj(int32_t arrNo) const
{
    if (!mAlloced) {
        InternalError("mAlloced", 0, kSrc, __LINE__);
        return nullptr;
    }
    if (mSlots.empty()) {
        InternalError("mArr", 0, kSrc, __LINE__);
        return nullptr;
    }
    if (arrNo < 0 || arrNo > mCount) {
        InternalError("i >= 0l && i <= mCount", arrNo, kSrc, __LINE__);
        return nullptr;
    }
    if (arrNo >= ArrCount()) {
        InternalError("i < ArrCount()", arrNo, kSrc, __LINE__);
        return nullptr;
    }
    return mSlots[size_t(arrNo)].get();
}

CCoreGraficObj* CKyxObjArr::GetSlot(int32_t i) const
{
    if (!mAlloced) {
        ReportInternalError("mAlloced", 0, Name(), kSrc, __LINE__);
        return nullptr;
    }
    if (mSlots.empty()) {
        ReportInternalError("mArr", 0, Name(), kSrc, __LINE__);
        return nullptr;
    }
    if (i < 0 || i >= ArrCount()) {
        ReportInternalError("i >= 0l && i < mArrCount", i, Name(), kSrc, __LINE__);
        return nullptr;
    }
    return mSlots[size_t(i)].get();
}

CCoreGraficObj* CKyxObjArr::LastObj()
{
    return GetObj(mCount);
}

int CKyxObjArr::RemoveObj(int32_t arrNo)
{
    if (arrNo < 1 || arrNo > mCount || size_t(arrNo) >= mSlots.size()) {
        InternalError("arrNo > 0 && arrNo <= mCount", arrNo, kSrc, __LINE__);
        return -1;
    }
    // A selected object leaves the selection count with it.
    if (const auto* d = dynamic_cast<const CDrawGraficObj*>(mSlots[size_t(arrNo)].get()); d && (d->mSelected & 1))
        DecSelectCount();
    mSlots.erase(mSlots.begin() + arrNo);
    --mCount;
    // The numbers behind the removed object shift: the network's connection
    // list over this manager is built again when next needed.
    if (gKnoConList.IsBuilt() && (mMngrIndex == gKnoConList.mKnoMngr || mMngrIndex == gKnoConList.mStrMngr))
        ClearGlobalConList();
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
    mSlots[size_t(i)] = CSlotPtr(Obj.release());
}

std::byte* CKyxObjArr::NewObjectBlock(size_t size)
{
    mBlocks.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
    // The objects of a large table are touched for the first time right
    // after: in huge pages that takes a fraction of the page faults.
    if (size >= kLargeBlockBytes)
        os::AdviseHugePages(mBlocks.back().get(), size);
    // Fresh storage that no object lives in yet: zeroed, so that the
    // objects constructed into it start from zero bytes, as a slot's
    // object part always does.
    std::memset(mBlocks.back().get(), 0, size);
    return mBlocks.back().get();
}

void CKyxObjArr::PlaceSlot(int32_t i, CCoreGraficObj* Obj)
{
    Obj->mArrNo = i;
    mSlots[size_t(i)] = CSlotPtr(Obj, CSlotDeleter{true});
}

int CKyxObjArr::GrowSlots(int32_t n)
{
    if (int64_t(n) * mObjSize >= kMaxBlockBytes)
        return -1;
    const int32_t old = ArrCount();
    // The slots of a large table are made in memory advised for huge
    // pages, as its objects are.
    if (size_t(n) > mSlots.capacity() && size_t(n) * sizeof(CSlotPtr) >= kLargeBlockBytes) {
        mSlots.reserve(size_t(n));
        os::AdviseHugePages(mSlots.data(), mSlots.capacity() * sizeof(CSlotPtr));
    }
    mSlots.resize(size_t(n));
    mAlloced = 1;
    ConstructInPlace(old);
    return 0;
}

int CKyxObjArr::Allocate(int Force, int32_t MinCount)
{
    // Such types stay empty until they are shown.
    if (!Force && gApplState.ReadingNetz && mDesc && mDesc->LowMemSkip() && ViewFlagsOff())
        return 0;
    const int32_t slots = std::max(mCount + kSpareSlots, MinCount);
    const int64_t bytes = int64_t(slots) * mObjSize;
    if (bytes >= kMaxBlockBytes) {
        char text[64];
        MessageDlog("Array too large for %d %s; Can not handle %s Bytes", slots, Name(), FormatByteSize64(bytes, text));
        return -1;
    }
    if (!mDesc) {
        InternalError("mDesc", mMngrIndex, kSrc, __LINE__);
        return -1;
    }
    // The index is made with the first block; checked before the block
    // changes so that a refused call leaves the array as it was.
    if (mLocalIDAVL) {
        InternalError("! mLocalIDAVL", mMngrIndex, kSrcMem, __LINE__);
        return -1;
    }
    if (mDesc->LocalIDFld())
        mLocalIDAVL = std::make_unique<CLocalIDIndex>();
    char line[160];
    TraceMsg(1, "%s", GetStatistics(line, sizeof line, nullptr, nullptr, nullptr));
    // Spare slots beyond the new count are given up; objects never are.
    mSlots.resize(std::min(mSlots.size(), size_t(slots)));
    return GrowSlots(slots);
}

CCoreGraficObj* CKyxObjArr::AddObjects(int32_t N)
{
    if (N < 1)
        return nullptr;
    if (ArrCount() <= mCount + N) {
        const int32_t slots = ArrCount() + N + kSpareSlots;
        char text[160];
        std::snprintf(text, sizeof text, GetStr1(kTxtGrowing), slots, Name());
        TraceMsg(1, "%s\n", text);
        if (mSlots.empty() && Allocate(0, 0) != 0)
            return nullptr;
        if (!mDesc) {
            InternalError("mDesc", mMngrIndex, kSrc, __LINE__);
            return nullptr;
        }
        if (GrowSlots(std::max(slots, ArrCount())) != 0)
            return nullptr;
    }
    const int32_t first = mCount + 1;
    mCount += N;
    mVisibleCount += N;
    // The next paint of the main window draws the new objects.
    if (IsApplThread())
        FreePictCache();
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

void CKyxObjArr::Free()
{
    mInMem = 0;
    if (mAlloced && !mSlots.empty()) {
        Lock();
        for (auto& slot : mSlots)
            if (slot)
                slot->CleanUp();
    }
    mSlots.clear();
    mBlocks.clear();
    mCount = 0;
    mSelectCount = 0;
    mVisibleCount = 0;
    mLocalIDAVL.reset();
    mAlloced = 0;
    // The default layer is one of the network's layers, which go with it.
    mDefaultLayer = 0;
}

void CKyxObjArr::ResetCount()
{
    mCount = 0;
}

void CKyxObjArr::Lock()
{
    if (mAlloced && mSlots.empty())
        InternalError("mArr", mMngrIndex, kSrcMem, __LINE__);
}

void CKyxObjArr::Unlock()
{
    if (!mAlloced && !mSlots.empty())
        InternalError("mArr == NULL", mMngrIndex, kSrcMem, __LINE__);
}

void CKyxObjArr::ConstructInPlace(int32_t From)
{
    if (!mDesc) {
        InternalError("mDesc", mMngrIndex, kSrc, __LINE__);
        return;
    }
    ConstructElements(mDesc->TypeCode(), this, From);
}

void CKyxObjArr::NotImplemented()
{
    InternalError("NotImplemented", mMngrIndex, kSrc, __LINE__);
}
