// Read-ahead of CDbObj for sequential readers: one read of up to 8192
// bytes fills a window of whole records, from which the following records
// are served without touching the file. The table is not written while
// read-ahead is on.
#include "SOURCE/tables/CDbObj.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <cstring>
#include <new>

int CDbObj::AllocBigRead(int Log)
{
    mBigReadSize = kBigReadSize;
    if (!mDbf || mDbf->rec_size >= uint32_t(mBigReadSize)) {
        mBigRead = 0;
        return mBigRead;
    }
    if (mBigBuff) {
        AssertFailed("BigBuff bereits alloziert!", __FILE__, __LINE__);
        return mBigRead;
    }
    mBigBuff.reset(new (std::nothrow) char[size_t(mBigReadSize)]);
    if (!mBigBuff) {
        TraceMsg(0, "BigReadBuffer not available\n");
        mBigRead = 0;
        return mBigRead;
    }
    if (Log)
        TraceMsg(1, "AllocBigRead: Allocated %d (recsize %d)\n", mBigReadSize, int(mDbf->rec_size));
    mBigFirst = mBigEnd = -1;
    mBigRead = 1;
    return mBigRead;
}

int CDbObj::StartBigRead(int Log)
{
    Flush();
    if (!mBigRead)
        AllocBigRead(Log);
    return mBigRead;
}

void CDbObj::FreeBigRead()
{
    if (!mBigBuff)
        AssertFailed("BigBuff nicht alloziert!", __FILE__, __LINE__);
    mBigBuff.reset();
    mBigRead = 0;
    mBigFirst = mBigEnd = -1;
}

void CDbObj::EndBigRead()
{
    if (mBigRead)
        FreeBigRead();
    // The file position must stand behind the current record for a
    // following RewriteRec.
    if (mDbf && !mTmpClosed && mNumRecs > 0 && mCurRec >= 0)
        dbfreadrec(mDbf, mCurRec);
}

int CDbObj::ReadThroughWindow(int32_t n)
{
    if (!mBigBuff) {
        AssertFailed("BigBuff nicht alloziert!", __FILE__, __LINE__);
        return 0;
    }
    if (n < 0 || n >= mNumRecs)
        return 0;
    const int32_t recSize = int32_t(mDbf->rec_size);
    if (n < mBigFirst || n >= mBigEnd) {
        if (dbfseek(mDbf, uint32_t(n)) != 0) {
            std::fill(mDbf->record.begin(), mDbf->record.end(), '\0');
            return 1;
        }
        mBigFirst = n;
        mBigEnd = std::min(n + mBigReadSize / recSize, mNumRecs);
        const size_t bytes = size_t(mBigEnd - mBigFirst) * size_t(recSize);
        if (mDbf->file.Read(mBigBuff.get(), bytes) != int64_t(bytes)) {
            mBigFirst = mBigEnd = -1;
            std::fill(mDbf->record.begin(), mDbf->record.end(), '\0');
            AssertFailed("BigRead Error!", __FILE__, __LINE__);
            return 1;
        }
        mDbf->f_offset += uint32_t(bytes);
    }
    std::memcpy(mDbf->record.data(), mBigBuff.get() + size_t(n - mBigFirst) * size_t(recSize), size_t(recSize));
    return 0;
}
