// CVirtualDb: copies of a table that share its caches (for readers on other
// threads) and the copy of field values from another table, record by
// record or as whole columns.
#include "SOURCE/tables/CVirtualDb.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"

#include <cstring>

int CVirtualDb::CopyDb(CDbObj* Other, int Flag)
{
    auto* other = dynamic_cast<CVirtualDb*>(Other);
    if (!other) {
        AssertFailed("dynamic_cast<CVirtualDb*>(Other)", __FILE__, __LINE__);
        return -1;
    }
    if (const int r = CDbObj::CopyDb(Other, Flag); r != 0)
        return r;
    mVirtSetUp = other->mVirtSetUp;
    mArrRecCount = other->mArrRecCount;
    mUnLinked = other->mUnLinked;
    mLastRecord = other->mLastRecord;
    mLocked = other->mLocked;
    mLastSimPos = other->mLastSimPos;
    mCachingMode = other->mCachingMode;
    mCacheTypMngr = other->mCacheTypMngr;
    mCachedRecCount = other->mCachedRecCount;
    mRecFilled = other->mRecFilled;
    if (Flag && ListCachedFlds() > 0) {
        AssertFailed("! foundCachedFields", __FILE__, __LINE__);
        return -1;
    }
    return 0;
}

int CVirtualDb::RecordCopy(CVirtualDb* Other, FldMatch* List, int ClearUnmatched, int SelectedOnly)
{
    int result = 0;
    if (Other->mUnLinked == 0)
        result = CDbObj::CopyRecByNames(Other, List, ClearUnmatched, SelectedOnly);
    if (HasCachedFlds())
        RecToCaches(List);
    if (!Other->HasCachedFlds())
        return result;
    char text[256];
    const int n = FileFieldCount();
    for (int i = 0; i <= n && i < d_MaxdBFlds; ++i) {
        const int x = List[i].SrcNo;
        if (x < 0 || !Other->Arr(int16_t(x)) || (SelectedOnly && !List[i].Selected))
            continue;
        if (Other->CDbObj::FldTyp(int16_t(x)) != CDbObj::FldTyp(int16_t(i))) {
            AssertFailed("Other->CDbObj::FldTyp(x) == CDbObj::FldTyp(i)", __FILE__, __LINE__);
            return -1;
        }
        if (CDbObj::FldTyp(int16_t(i)) == NUMFLD)
            PutDouble(int16_t(i), Other->GetDouble(int16_t(x)));
        else
            PutText(int16_t(i), Other->GetText(int16_t(x), text));
    }
    return result;
}

int CVirtualDb::WholeColumnCopy(CVirtualDb* Other, FldMatch* List, int SelectedOnly)
{
    if (mCachingMode != CACHE_FULL) {
        AssertFailed("mCachingMode == CACHE_FULL", __FILE__, __LINE__);
        return -1;
    }
    if (mArrRecCount - RecCount() < Other->RecCount()) {
        AssertFailed("mArrRecCount - RecCount() >= Other->RecCount()", __FILE__, __LINE__);
        return -1;
    }
    int result = 0;
    int done = 0;
    const int n = FileFieldCount();
    for (int i = 0; i <= n && i < d_MaxdBFlds; ++i) {
        const int x = List[i].SrcNo;
        if (x < 0 || (SelectedOnly && !List[i].Selected))
            continue;
        void* src = Other->Arr(int16_t(x));
        void* dst = Arr(int16_t(i));
        const char* name = mDbf ? CDbObj::FldName(int16_t(i)) : "";
        if (src && Other->CDbObj::FldTyp(int16_t(x)) != CDbObj::FldTyp(int16_t(i))) {
            AssertFailed("CDbObj::FldTyp(i) == Other->CDbObj::FldTyp(x)", __FILE__, __LINE__);
            return -1;
        }
        if (!dst)
            continue;
        if (!src) {
            TraceMsg(1, "CVirtualDb::CopyFldValues Fld Not cached in Parent %s\n", name);
            result = 2;
            continue;
        }
        const int mine = CacheElemSize(int16_t(i));
        const int theirs = Other->CacheElemSize(int16_t(x));
        if (mine != theirs || SizeTyp(int16_t(i)) != Other->SizeTyp(int16_t(x))) {
            TraceMsg(1, "CVirtualDb::CopyFldValues Fld Cachetyp Mismatch %s %d/%d\n", name, mine, theirs);
            result = 2;
            continue;
        }
        std::memcpy(static_cast<char*>(dst) + size_t(RecCount()) * size_t(mine), src,
                    size_t(Other->RecCount()) * size_t(mine));
        List[i].SrcNo = -1;
        ++done;
    }
    TraceMsg(1, "CVirtualDb::CopyFldValues %d Flds done by memcpy\n", done);
    return result;
}

int CVirtualDb::CopyFldValues(CVirtualDb* Other, FldMatch* List, int ClearUnmatched, int SelectedOnly,
                              int WholeColumns)
{
    if (!Other) {
        AssertFailed("Other", __FILE__, __LINE__);
        return -1;
    }
    if (!List) {
        AssertFailed("FldMap", __FILE__, __LINE__);
        return -1;
    }
    if (WholeColumns)
        return WholeColumnCopy(Other, List, SelectedOnly);
    return RecordCopy(Other, List, ClearUnmatched, SelectedOnly);
}
