// CVirtualDb: record operations of cached tables, detaching a table from
// its file and attaching it again, and writing the caches back into the
// file with progress.
#include "SOURCE/tables/CVirtualDb.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/StatusProgress.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWriteBackText = 2164;
constexpr int32_t kProgressStep = 500;

} // namespace

int CVirtualDb::Open(const char* Path, int ReadOnly)
{
    mOpenCachingMode = mCachingMode;
    if (const int r = CDbwStaticFlds::Open(Path, ReadOnly); r != 0)
        return r;
    mCachedRecCount = mNumRecs;
    if (mUnLinked != 0 && (mCachingMode != CACHE_FULL || mNumRecs > 0))
        InternalError("mUnLinked == 0", mUnLinked, __FILE__, __LINE__);
    mCacheUsed = 0;
    mLastRecord = 0;
    return 0;
}

void CVirtualDb::Close()
{
    if (mCachingMode == CACHE_RELEASED)
        mUnLinked = 0;
    if (mIsCopy) {
        // The arrays belong to the table this one copies: it keeps them.
        mVirtSetUp = std::make_shared<FldDataTable>();
        mArrRecCount = 0;
        mRecFilled.clear();
        mUnLinked = 0;
        CDbwStaticFlds::Close();
        return;
    }
    // A changed current record is written while its caches still exist.
    // Closing has no result: a record the engine could not write has been
    // reported by it (dbfer).
    if (mDbf)
        (void)Flush();
    FreeCaches();
    CDbwStaticFlds::Close();
    mVirtSetUp = std::make_shared<FldDataTable>();
    if (mOpenCachingMode == CACHE_FULL)
        mCachingMode = CACHE_NONE;
}

int32_t CVirtualDb::RecCount()
{
    return mCachingMode == CACHE_FULL ? mCachedRecCount : mNumRecs;
}

int CVirtualDb::ReadRec(int32_t n)
{
    mLastRecord = n;
    if (mUnLinked != 0)
        return 0;
    return CDbObj::ReadRec(n);
}

int CVirtualDb::RewriteRec()
{
    if (FullAndDetached())
        return 0;
    CacheToRec(mCurRec, 0);
    return CDbObj::RewriteRec();
}

int CVirtualDb::Flush()
{
    return FullAndDetached() ? 0 : CDbObj::Flush();
}

int CVirtualDb::CheckOutOfDate()
{
    return FullAndDetached() ? 0 : CDbObj::CheckOutOfDate();
}

int CVirtualDb::WriteNewRec()
{
    return FullAndDetached() ? 0 : CDbObj::WriteNewRec();
}

int CVirtualDb::DropLastRec()
{
    if (FullAndDetached()) {
        if (mCachedRecCount > 0)
            --mCachedRecCount;
        return 0;
    }
    const int r = CDbObj::DropLastRec();
    mCachedRecCount = mNumRecs;
    return r;
}

int CVirtualDb::ListCachedFlds()
{
    int found = 0;
    const int n = FileFieldCount();
    for (int i = 0; i <= n && i < d_MaxdBFlds; ++i) {
        if (!Fld(i) || !Fld(i)->DoCache)
            continue;
        const char* name = mDbf ? CDbObj::FldName(int16_t(i)) : nullptr;
        TraceMsg(0, "%s: Fld %d (%s)\n", mPath, i, name ? name : "");
        ++found;
    }
    return found;
}

// A record appended in memory starts empty, or as a copy of the last
// record without its deletion mark.
void CVirtualDb::ClearNewRec(int CopyLast)
{
    const int32_t r = mLastRecord;
    const int files = FileFieldCount();
    for (int i = 0; i < d_MaxdBFlds; ++i) {
        FldData* f = Fld(i);
        if (!f || !f->Arr)
            continue;
        const size_t es = size_t(CacheElemSize(int16_t(i)));
        char* p = static_cast<char*>(f->Arr);
        if (CopyLast && r > 0 && i > 0 && i <= files)
            std::memcpy(p + size_t(r) * es, p + size_t(r - 1) * es, es);
        else
            std::memset(p + size_t(r) * es, 0, es);
    }
    if (size_t(r) < mRecFilled.size())
        mRecFilled[size_t(r)] = 1;
}

int CVirtualDb::Append(int CopyLast, int NoWrite)
{
    if (mIsCopy && HasCachedFlds() && ListCachedFlds() > 0) {
        AssertFailed("! foundCachedFields", __FILE__, __LINE__);
        return -1;
    }
    if (mUnLinked == 0) {
        if (const int r = CDbObj::Append(CopyLast, NoWrite); r != 0)
            return r;
    } else if (mCachingMode != CACHE_FULL) {
        AssertFailed("mCachingMode == CACHE_FULL", __FILE__, __LINE__);
        return -1;
    }
    ++mCachedRecCount;
    if (mArrRecCount > 0 && RecCount() >= mArrRecCount && AllocCaches(1, 0) != 0) {
        // Without room in the arrays a record appended in memory would be lost.
        if (mUnLinked != 0) {
            --mCachedRecCount;
            return -1;
        }
    }
    mLastRecord = RecCount() - 1;
    if (mUnLinked == 0)
        RecToCaches(nullptr);
    else if (mLastRecord < mArrRecCount)
        ClearNewRec(CopyLast);
    return 0;
}

int CVirtualDb::UnLink()
{
    if (Flush() < 0)
        return -1;
    if (mUnLinked != 0 && mUnLinked != -1) {
        InternalError("mUnLinked == 0 || mUnLinked == -1", mUnLinked, __FILE__, __LINE__);
        return 0;
    }
    // In full caching mode the arrays become the only copy: records the
    // caches do not hold yet are read from the file first.
    if (mCachingMode == CACHE_FULL && mUnLinked == 0 && mDbf && mArrRecCount > 0) {
        const int32_t saved = mLastRecord;
        for (int32_t i = 0; i < mNumRecs && i < mArrRecCount; ++i) {
            if (mRecFilled[size_t(i)])
                continue;
            CDbObj::ReadRec(i);
            mLastRecord = i;
            RecToCaches(nullptr);
        }
        mLastRecord = saved;
    }
    mUnLinked = 1;
    return 0;
}

int CVirtualDb::ReLink()
{
    if (mUnLinked != 1) {
        InternalError("mUnLinked == 1", mUnLinked, __FILE__, __LINE__);
        return 0;
    }
    mUnLinked = 0;
    if (mDbf && mCachingMode == CACHE_FULL) {
        if (mCachedRecCount != mNumRecs)
            mUnLinked = -1;
        mRecModified = 0;
    }
    mCurRec = -1;
    if (mDbf && RecCount() > 0 && mLastRecord < RecCount())
        ReadRec(mLastRecord);
    return 0;
}

// Record i from the caches into the file: appended behind the file's
// records when it is new, rewritten otherwise. 0 or -1.
int CVirtualDb::WriteBackRecord(int32_t i)
{
    mRecModified = 0;
    if (mCachingMode == CACHE_FULL && i >= mNumRecs) {
        if (CDbObj::Append(0, 1) != 0)
            return -1;
        mLastRecord = i;
        CacheToRec(i, 0);
        return CDbObj::WriteNewRec() == 0 ? 0 : -1;
    }
    mCurRec = -1;
    CDbObj::ReadRec(i);
    mLastRecord = i;
    CacheToRec(i, 0);
    return CDbObj::RewriteRec() == 0 ? 0 : -1;
}

// Records First .. First + Count - 1 from the caches into the file: as
// one piece where the file holds them all, else one by one. 0 or -1.
int CVirtualDb::WriteBackPiece(int32_t First, int32_t Count)
{
    mRecModified = 0;
    const int piece = RewritePiece(First, Count, [this](int32_t i) {
        mLastRecord = i;
        CacheToRec(i, 0);
    });
    if (piece != 1)
        return piece;
    for (int32_t i = First; i < First + Count; ++i)
        if (WriteBackRecord(i) != 0)
            return -1;
    return 0;
}

// Records dropped in memory are removed from the end of the file too, so
// that they do not come back when the table is read again.
int CVirtualDb::ShortenFile()
{
    const int32_t drop = mNumRecs - RecCount();
    if (drop <= 0 || !mDbf)
        return 0;
    mDbf->f_maxpos -= uint32_t(drop) * mDbf->rec_size;
    mNumRecs -= drop;
    mCurRec = -1;
    mRecModified = 0;
    dbfseek(mDbf, 0);
    const int r = CDbObj::CheckOutOfDate();
    if (r != 0 || int32_t(mDbf->num_recs) != RecCount())
        return -1;
    TraceMsg(1, "WriteBack dropped %ld records of %s\n", long(drop), mPath);
    return 0;
}

int CVirtualDb::WriteBack()
{
    TraceMsg(-1, "WriteBack started for %s\n", mPath);
    if (!mDbf) {
        TraceMsg(-1, "WriteBack failed for %s: the table is not open\n", mPath);
        return -1;
    }
    const bool onGui = IsApplThread() != 0;
    const int32_t n = RecCount();
    const int32_t savedLast = mLastRecord;
    int result = 0;
    for (int32_t i = 0; i < n && result == 0;) {
        if (onGui && StatusProgress(0, 1, i, n, GetStr1(kWriteBackText), mPath) != 0) {
            result = 1;
            break;
        }
        // A worker thread counts its progress into the thread pool and
        // stops when the pool is aborted.
        if (!onGui && i % kProgressStep == 0 && i > 0)
            gMultiThreader.AddProgress(kProgressStep);
        if (!onGui && gMultiThreader.IsAborted()) {
            result = 1;
            break;
        }
        const int32_t end = std::min(n, i == 0 ? 1 : (i / kProgressStep + 1) * kProgressStep);
        result = WriteBackPiece(i, end - i);
        i = end;
    }
    if (onGui)
        StatusAddPos(n);
    else
        gMultiThreader.AddProgress(int(n % kProgressStep));
    if (result == 0 && mCachingMode == CACHE_FULL)
        result = ShortenFile();
    mLastRecord = savedLast;
    if (result != 0) {
        // The caches still hold what the file lacks: the state stays unsaved.
        TraceMsg(-1, "WriteBack %s for %s: the table is not saved\n", result == 1 ? "cancelled" : "failed", mPath);
        return result;
    }
    if (mCachingMode == CACHE_FULL && mUnLinked == -1)
        mUnLinked = 0;
    mCacheUsed = 0;
    TraceMsg(-1, "WriteBack done    for %s\n", mPath);
    return 0;
}
