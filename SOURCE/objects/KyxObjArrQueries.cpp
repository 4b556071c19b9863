// Element manager questions: the table and field map, the record size,
// the type's names and predicates, which arrays objects may hang under,
// whether the objects are in memory, the default and new-object layers,
// the selection count and the statistics line.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/elements/KnoMngrJobs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/LocalIDIndex.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr const char* kSrc = "KYXDRWAR";
constexpr uint16_t kLabelCode = 1018;

// Thousands-grouped text of a count that may pass 32 bits.
char* Grouped(int64_t value, char* text, size_t size)
{
    return FormatIntGrouped(int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)), text, size);
}

// The smallest power of two, at least 2, that is not below n.
int32_t PowerOfTwoAtLeast(int32_t n)
{
    int32_t p = 2;
    while (p < n && p < (INT32_MAX >> 1) + 1)
        p <<= 1;
    return p;
}

} // namespace

CKyxDbObj* CKyxObjArr::DB()
{
    if (!mDB)
        InternalError("mDB", mMngrIndex, kSrc, __LINE__);
    return mDB;
}

CFldMap* CKyxObjArr::FldMap()
{
    if (!mFldMap)
        InternalError("mFldMap", mMngrIndex, kSrc, __LINE__);
    return mFldMap.get();
}

int CKyxObjArr::HasDB() const
{
    if (!mDB)
        return 0;
    // The network manager lets drawing objects keep their tables from its
    // construction on.
    if (mDesc && mDesc->IsDrawingObj() && !gNetzMngr)
        return 0;
    return 1;
}

int CKyxObjArr::HasOwnTableFile() const
{
    return mDB && mDB->HasFile() ? 1 : 0;
}

int32_t CKyxObjArr::RecSize()
{
    if (!HasDB()) {
        // Labels are written with their texts behind the object; the
        // label classes hold no text of their own yet, so the largest
        // label is the object itself.
        if (Typ() == kLabelCode && mCount > 0)
            return PowerOfTwoAtLeast(mObjSize);
        return mObjSize;
    }
    if (!mDB->HasFile()) {
        InternalError("mDB->HasFile()", mMngrIndex, kSrc, __LINE__);
        return 0;
    }
    return int32_t(mDB->RecSize());
}

char CKyxObjArr::FileLetter() const
{
    return mDesc ? mDesc->FileLetter() : 0;
}

const char* CKyxObjArr::Caption() const
{
    return mDesc ? mDesc->Caption() : "";
}

const char* CKyxObjArr::Name() const
{
    return mDesc ? mDesc->Name() : "";
}

const char* CKyxObjArr::NameStem() const
{
    return mDesc ? mDesc->NameStem() : "";
}

int CKyxObjArr::IsMoveable() const
{
    return mDesc ? mDesc->IsMoveable() : 0;
}

int CKyxObjArr::IsIndependent() const
{
    return mDesc ? mDesc->IsIndependent() : 0;
}

int CKyxObjArr::IsStrek() const
{
    return mDesc ? mDesc->IsStrek() : 0;
}

int CKyxObjArr::IsFreeMoveable() const
{
    return mDesc ? mDesc->IsFreeMoveable() : 0;
}

int CKyxObjArr::IsKnoDependent() const
{
    return mDesc ? mDesc->IsKnoDependent() : 0;
}

int CKyxObjArr::CanBeChildOf(CKyxObjArr* Other)
{
    if (!Other) {
        InternalError("Other", mMngrIndex, kSrc, __LINE__);
        return 0;
    }
    if (!mDesc || Other == this || !mDesc->IsDrawingObj())
        return 0;
    const int picture = Other->MngrIndex() == PICTPOINTMNGR || Other->MngrIndex() == PICMNGR ? 1 : 0;
    return picture == mDesc->IsDxfChild() ? 1 : 0;
}

uint16_t CKyxObjArr::Typ() const
{
    return mDesc ? mDesc->TypeCode() : 0;
}

int CKyxObjArr::DataInMem() const
{
    return mAlloced && (mInMem || !HasDB()) ? 1 : 0;
}

int32_t CKyxObjArr::RecCount() const
{
    return HasDB() && mDB->HasFile() ? mDB->RecCount() : 0;
}

int CKyxObjArr::ViewFlagsOff() const
{
    if (mDesc && mDesc->IsPointSrvr() && mClientArr)
        return mClientArr->ViewFlagsOff();
    return mDesc && mDesc->ViewFlags() == 0 ? 1 : 0;
}

uint16_t CKyxObjArr::GetDefaultLayer()
{
    if (mDefaultLayer != 0 || !gNetzMngr || !gNetzMngr->Data())
        return mDefaultLayer;
    CProjectMap& layers = gNetzMngr->Data()->ProjectMap();
    const int before = layers.Count();
    uint16_t layer = mDefaultLayer;
    if (layers.GetTypeProject(mMngrIndex, &layer, nullptr) >= 0)
        mDefaultLayer = layer;
    // A layer made for the type goes into the project table at once, and
    // the palette shows it.
    if (layers.Count() > before) {
        if (gNetzMngr->SaveProjectList() != 0)
            TraceMsg(0, "%s: the project list with the new default layer %d was not saved\n", Name(),
                     int(mDefaultLayer));
        UpdateInputPalette();
    }
    return mDefaultLayer;
}

uint16_t CKyxObjArr::GetNewObjLayer()
{
    // No layer is preferred for new objects yet: they take the type's
    // default layer.
    return GetDefaultLayer();
}

void CKyxObjArr::IncSelectCount()
{
    const int32_t n = ++mSelectCount;
    if (n < 0 || n > mCount)
        InternalError("mSelectCount >= 0 && mSelectCount <= mCount", n, kSrc, __LINE__);
}

void CKyxObjArr::DecSelectCount()
{
    const int32_t n = --mSelectCount;
    if (n < 0 || n > mCount)
        InternalError("mSelectCount >= 0 && mSelectCount <= mCount", n, kSrc, __LINE__);
}

char* CKyxObjArr::GetStatistics(char* buffer, size_t size, int64_t* block, int64_t* cache, int64_t* index)
{
    const int64_t blockBytes = int64_t(ArrCount()) * mObjSize;
    int cacheCount = 0;
    int64_t cacheBytes = 0;
    if (HasDB()) {
        cacheCount = mDB->CountCachedArrays();
        cacheBytes = mDB->CacheBytes();
    }
    const int64_t indexBytes = mLocalIDAVL ? LocalIDIndexBytes(*mLocalIDAVL) : 0;
    if (block)
        *block = blockBytes;
    if (cache)
        *cache = cacheBytes;
    if (index)
        *index = indexBytes;
    if (!buffer)
        return buffer;
    char slots[32];
    char bytes[32];
    char cached[32];
    char indexed[32];
    char entries[32] = "0";
    Grouped(ArrCount(), slots, sizeof slots);
    Grouped(blockBytes, bytes, sizeof bytes);
    Grouped(cacheBytes, cached, sizeof cached);
    Grouped(indexBytes, indexed, sizeof indexed);
    if (mLocalIDAVL)
        Grouped(int64_t(mLocalIDAVL->Count()), entries, sizeof entries);
    std::snprintf(buffer, size, "%12s|%3d|%12s|%3d|%12s|%12s|%8s|%s\n", slots, int(mObjSize), bytes, cacheCount,
                  cached, indexed, entries, Name());
    return buffer;
}
