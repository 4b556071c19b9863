// CVirtualDb: which fields are cached and with which type, allocating,
// growing and freeing the arrays, and the arrays of fields by reference,
// simulated fields included.
#include "SOURCE/tables/CVirtualDb.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FldDefsFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// While the solver runs, the work record points into the caches: they
// must neither move nor go away until the results are back.
bool SolverHoldsCaches()
{
    if (!gSolverRunning)
        return false;
    AssertFailed("!gSolverRunning", __FILE__, __LINE__);
    return true;
}

constexpr int kTypConflictText = 3455;
constexpr int kNoSimulationText = 2440;
constexpr int32_t kSpareRecords = 50;

// A numeric column without decimals fits a 32-bit integer up to 9 digits.
constexpr int kMaxLongDigits = 9;

} // namespace

FldData::~FldData()
{
    if (Handle)
        FarFree(Arr, Handle);
}

CVirtualDb::CVirtualDb(CDefaultFldDef* Defs) : CDbwStaticFlds(Defs)
{
}

CVirtualDb::CVirtualDb(CVirtualDb& Other) : CDbwStaticFlds(Other), mCachingMode(Other.mCachingMode)
{
}

CVirtualDb::~CVirtualDb()
{
    if (mDbf && !mIsCopy && mUnLinked == 0)
        CVirtualDb::Close();
}

FldData* CVirtualDb::MakeFld(int No)
{
    auto& slot = (*mVirtSetUp)[size_t(No)];
    if (!slot)
        slot = std::unique_ptr<FldData>(new (std::nothrow) FldData);
    return slot.get();
}

void* CVirtualDb::Arr(int16_t No) const
{
    if (No < 0 || No >= d_MaxdBFlds)
        return nullptr;
    const FldData* f = Fld(No);
    return f ? f->Arr : nullptr;
}

int CVirtualDb::SetCachingMode(int Mode, int16_t MngrIndex)
{
    if (Mode == CACHE_RELEASED) {
        mUnLinked = 0;
        FreeCaches();
    }
    mCacheTypMngr = MngrIndex;
    mCachingMode = Mode;
    return 0;
}

int CVirtualDb::HasCachedFlds()
{
    const int n = std::min(FldCount(), d_MaxdBFlds - 1);
    for (int i = 0; i <= n; ++i)
        if (Fld(i) && Fld(i)->DoCache)
            return 1;
    return 0;
}

int CVirtualDb::CountCachedArrays() const
{
    int n = 0;
    for (const auto& f : *mVirtSetUp)
        n += (f && f->Handle) ? 1 : 0;
    return n;
}

int64_t CVirtualDb::CacheBytes() const
{
    int64_t sum = 0;
    for (const auto& f : *mVirtSetUp)
        if (f && f->Handle)
            sum += FarArrSize(f->Handle);
    return sum;
}

int CVirtualDb::SizeTyp(int16_t No) const
{
    if (No < 0 || No >= d_MaxdBFlds)
        return 0;
    return Fld(No) ? Fld(No)->NumTyp : 0;
}

int CVirtualDb::ElemSize(int Typ)
{
    switch (Typ) {
    case TYPSHORT: return 2;
    case TYPDOUBLE:
    case TYPLDOUBLE: return 8;
    default: return 4;
    }
}

int CVirtualDb::CacheElemSize(int16_t No)
{
    const FldData* f = (No >= 0 && No < d_MaxdBFlds) ? Fld(No) : nullptr;
    // A simulated field has no column to ask: its type gives the size.
    if (f && f->SimRef.Name()[0])
        return ElemSize(f->NumTyp);
    if (StoredFldIsNum(No))
        return ElemSize(SizeTyp(No));
    if (f && f->NumTyp != TYPTEXT && f->NumTyp != TYPNONE)
        return ElemSize(f->NumTyp);
    return StoredFldLen(No);
}

int CVirtualDb::StoredFldLen(int16_t No)
{
    return CDbObj::FldLen(No, 0);
}

int CVirtualDb::StoredFldIsNum(int16_t No)
{
    return CDbObj::FldIsNum(No, 1);
}

uint32_t CVirtualDb::FldOptions(int16_t No)
{
    const char* name = (No > 0 && mDbf) ? CDbObj::FldName(No) : nullptr;
    for (int i = 0; name && i < mDescCount; ++i)
        if (mFldDescs[size_t(i)].Ref == name)
            return mFldDescs[size_t(i)].Flags;
    return 0;
}

// A text cache belongs to a character column and a character column to a
// text cache; anything else is reported and the field stays uncached.
bool CVirtualDb::TypConflict(int16_t No, int Typ, const char* Name)
{
    const char letter = CDbObj::FldTyp(No);
    if ((Typ == TYPTEXT) == (letter == CHARFLD))
        return false;
    MessageDlog(GetStr1(kTypConflictText), Name, mPath, letter);
    return true;
}

int CVirtualDb::SetupFld(int16_t No, int Typ, const char* AllocText)
{
    FldData* f = MakeFld(No);
    if (!f) {
        AssertFailed(AllocText, __FILE__, __LINE__);
        return -1;
    }
    if (f->DoCache) {
        AssertFailed("! mVirtSetUp[No]->DoCache", __FILE__, __LINE__);
        return -1;
    }
    f->DoCache = 1;
    f->NumTyp = uint8_t(Typ);
    return 0;
}

// The cache type of a column in full caching mode: the related manager's
// description when it gives one, else by the type letter. Numbers with
// decimals are single floats, as the calculation's float columns expect;
// an integer column too wide for 32 bits is held as a double. A float
// never rounds a stored value it did not change (CacheValueToRec).
int CVirtualDb::CacheTypForFull(int16_t No)
{
    const char* name = CDbObj::FldName(No);
    if (mCacheTypMngr > 0 && gNetzMngr && mCacheTypMngr <= gNetzMngr->mMaxObj && name) {
        CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(mCacheTypMngr));
        CKyxDbObj* db = mngr && mngr->HasDB() ? mngr->DB() : nullptr;
        if (const OneObjFld* d = db ? db->FindFldDesc(name, nullptr) : nullptr; d && d->CacheTyp) {
            if (d->CacheTyp == TYPTEXT || CDbObj::FldTyp(No) != CHARFLD)
                return d->CacheTyp;
            // A number held in a character column stays text: as a number
            // the cache would read it as 0 and write 0 back.
            TraceMsg(0, "CacheTypForFull: character field \"%s\" in \"%s\" is kept as text\n", name, mPath);
        }
    }
    switch (CDbObj::FldTyp(No)) {
    case CHARFLD: return TYPTEXT;
    case LOGICFLD: return TYPLONG;
    case NUMFLD:
        if (CDbObj::FldDec(No) != 0)
            return TYPFLOAT;
        return CDbObj::FldLen(No, 0) <= kMaxLongDigits ? TYPLONG : TYPDOUBLE;
    default: return TYPTEXT;
    }
}

void CVirtualDb::SetupCaches()
{
    mLastSimPos = 0;
    for (auto& f : *mVirtSetUp)
        if (f)
            f->DoCache = 0;
    if (mCachingMode == CACHE_NONE || !mDbf)
        return;
    bool any = false;
    for (int i = 0; i < mDescCount; ++i) {
        const OneObjFld& d = mFldDescs[size_t(i)];
        const int16_t no = d.Ref.FldNo();
        if (no <= 0 || d.CacheTyp == 0 || TypConflict(no, d.CacheTyp, d.Ref.Name()))
            continue;
        if (SetupFld(no, d.CacheTyp, "mVirtSetUp[No] = new FldData") != 0)
            return;
        any = true;
    }
    for (const CDefaultFldDef* def = GetDefaultFldDefs(0); def && def->Ref.Name()[0]; ++def) {
        if (!def->CacheTyp)
            continue;
        bool named = false;
        for (int i = 0; i < mDescCount && !named; ++i)
            named = mFldDescs[size_t(i)].Ref == def->Ref.Name();
        const int16_t no = named ? 0 : CDbObj::FldNo(def->Ref.Name());
        if (no <= 0 || TypConflict(no, def->CacheTyp, def->Ref.Name()))
            continue;
        FldData* f = MakeFld(no);
        if (!f) {
            AssertFailed("mVirtSetUp[No] = new FldData", __FILE__, __LINE__);
            return;
        }
        if (f->DoCache && f->NumTyp != def->CacheTyp) {
            AssertFailed("mVirtSetUp[No]->NumTyp == CacheTyp", __FILE__, __LINE__);
            return;
        }
        f->DoCache = 1;
        f->NumTyp = def->CacheTyp;
        any = true;
    }
    if (mCachingMode == CACHE_FULL) {
        for (int i = 1; i <= int(mDbf->num_flds); ++i) {
            if (Fld(i) && Fld(i)->DoCache)
                continue;
            if (SetupFld(int16_t(i), CacheTypForFull(int16_t(i)), "mVirtSetUp[No] = new FldData") != 0)
                return;
            any = true;
        }
    }
    if (any && !(Fld(0) && Fld(0)->DoCache))
        SetupFld(0, TYPTEXT, "mVirtSetUp[0] = new FldData");
}

int CVirtualDb::AllocOne(FldData& f, int16_t No, int32_t Count, int Realloc, int64_t& Sum)
{
    const int64_t es = CacheElemSize(No);
    const int64_t size = std::max<int64_t>(int64_t(Count) * es, 1);
    if (f.Handle && !Realloc)
        AssertFailed("Array not Freed!", __FILE__, __LINE__);
    if (f.Handle) {
        // A block that already holds the size is kept: copying it into a
        // new one of the same size would only cost time.
        if (FarArrSize(f.Handle) < size && !FarReAlloc(f.Arr, f.Handle, size))
            return 1;
        const int64_t used = std::min<int64_t>(int64_t(RecCount()) * es, size);
        std::memset(static_cast<char*>(f.Arr) + used, 0, size_t(size - used));
    } else if (!FarAlloc(f.Arr, f.Handle, size)) {
        return 1;
    }
    Sum += size;
    return 0;
}

int CVirtualDb::AllocCaches(int Realloc, int32_t MinCount)
{
    if (SolverHoldsCaches())
        return 1;
    if (Realloc && mArrRecCount == 0)
        return 0;
    // Counted in 64 bits: a record count near the 32-bit limit must not
    // wrap into a small array.
    const int64_t wanted = std::max<int64_t>(MinCount, int64_t(RecCount()) + kSpareRecords);
    if (wanted > INT32_MAX) {
        TraceMsg(0, "AllocCaches: %lld records are too many for the caches of %s\n", (long long)wanted, FileName());
        return 1;
    }
    const int32_t count = int32_t(wanted);
    bool complete = true;
    for (const auto& f : *mVirtSetUp)
        if (f && f->DoCache && !f->Handle)
            complete = false;
    if (count < mArrRecCount && complete)
        return 0;
    int result = 0;
    int64_t sum = 0;
    for (int i = 0; i < d_MaxdBFlds && result == 0; ++i) {
        FldData* f = Fld(i);
        if (!f)
            continue;
        if (f->DoCache || f->SimRef.Name()[0])
            result = AllocOne(*f, int16_t(i), count, Realloc, sum);
        else if (f->Handle)
            FarFree(f->Arr, f->Handle);
    }
    TraceMsg(2, "## Allocated %ld Bytes for FldCaches of %s\n", long(sum), FileName());
    if (!Realloc)
        mLocked = 1;
    if (result == 0) {
        mArrRecCount = count;
        mRecFilled.resize(size_t(count), 0);
    }
    return result;
}

int CVirtualDb::InitCaches()
{
    SetupCaches();
    if (AllocCaches(0, 0) != 0) {
        FreeCaches();
        return -1;
    }
    return 0;
}

void CVirtualDb::FreeCaches()
{
    if (SolverHoldsCaches())
        return;
    for (auto& f : *mVirtSetUp)
        if (f && f->Handle)
            FarFree(f->Arr, f->Handle);
    mArrRecCount = 0;
    mRecFilled.clear();
    if (mUnLinked != 0)
        InternalError("mUnLinked == 0", mUnLinked, __FILE__, __LINE__);
}

int CVirtualDb::FreeSimFlds()
{
    if (SolverHoldsCaches())
        return FldCount();
    for (int i = d_MaxdBFlds - 1; i > FldCount(); --i) {
        auto& slot = (*mVirtSetUp)[size_t(i)];
        if (!slot || !slot->Handle)
            continue;
        slot.reset();
        TraceMsg(1, "Simulated Field at Pos %d freed in %s\n", i, FileName());
    }
    mLastSimPos = 0;
    return FldCount();
}

int CVirtualDb::GrowCaches(int32_t MinCount)
{
    FreeSimFlds();
    return AllocCaches(1, MinCount);
}

void* CVirtualDb::SimulateFld(CFldRef& Ref, int TypExpect)
{
    const auto refuse = [&]() -> void* {
        gNoMessageDlog = 0;
        MessageDlog(GetStr1(kNoSimulationText), mPath, Ref.Name(), __FILE__, __LINE__);
        return nullptr;
    };
    if (TypExpect < TYPSHORT || TypExpect > TYPLDOUBLE)
        return refuse();
    const int64_t bytes = int64_t(ElemSize(TypExpect)) * mArrRecCount + 1;
    for (int i = d_MaxdBFlds - 1; i > FldCount(); --i) {
        FldData* f = Fld(i);
        if (f && !(f->SimRef == Ref.Name()))
            continue;
        if (f) {
            TraceMsg(1, "Simulated Field %s found again in %s\n", Ref.Name(), FileName());
            if (f->NumTyp != TypExpect) {
                InternalError("NumTyp(i) == TypExpect", f->NumTyp, __FILE__, __LINE__);
                return nullptr;
            }
            if (!f->Handle) {
                if (!FarAlloc(f->Arr, f->Handle, bytes))
                    return nullptr;
                TraceMsg(1, "%s Realloced (Pos %d, %ld Bytes)\n", Ref.Name(), i, long(bytes));
            }
            mCacheUsed = 1;
            return f->Arr;
        }
        f = MakeFld(i);
        if (!f) {
            AssertFailed("mVirtSetUp[i] = new FldData", __FILE__, __LINE__);
            return nullptr;
        }
        f->NumTyp = uint8_t(TypExpect);
        if (!FarAlloc(f->Arr, f->Handle, bytes)) {
            (*mVirtSetUp)[size_t(i)].reset();
            continue;
        }
        mLastSimPos = int16_t(i);
        f->SimRef = Ref;
        TraceMsg(1, "Field %s not found but successfully simulated for Calc (Pos %d, %ld Bytes) in %s\n", Ref.Name(),
                 i, long(bytes), FileName());
        mCacheUsed = 1;
        return f->Arr;
    }
    return refuse();
}

void* CVirtualDb::CacheArr(CFldRef& Ref, int TypExpect, int FirstIndex)
{
    if (!mDbf)
        return nullptr;
    if (FirstIndex != 0) {
        AssertFailed("FirstUsedIndex == 0", __FILE__, __LINE__);
        return nullptr;
    }
    const int16_t no = Ref.FldNo();
    if (no == 0 && !(Ref == "*"))
        return SimulateFld(Ref, TypExpect);
    if (no < 0 || no >= d_MaxdBFlds)
        return nullptr;
    if (no != 0) {
        const char* name = FldName(no);
        if (!name || !(Ref == name)) {
            TraceMsg(0, "CVirtualDb::CacheArr Wanted Fld %s, but Fld No %d is %s in File %s\n", Ref.Name(), no,
                     name ? name : "", FileName());
            InternalError("Ref == FldName(Ref.FldNo())", no, __FILE__, __LINE__);
            return nullptr;
        }
    }
    FldData* f = Fld(no);
    if (!f || !f->Arr)
        return nullptr;
    if (TypExpect != -1 && f->NumTyp != TypExpect) {
        InternalError("NumTyp(Ref.FldNo()) == TypExpect", f->NumTyp, __FILE__, __LINE__);
        return nullptr;
    }
    mCacheUsed = 1;
    return f->Arr;
}
