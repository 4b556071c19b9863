// Read-ahead of CDbObj for sequential readers: one read of up to 8192
// bytes fills a window of whole records, from which the following records
// are served without touching the file. The table is not written while
// read-ahead is on.
#include "SOURCE/tables/CDbObj.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/tables/DbfDialogs.h"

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
    // Reading ahead goes on: a record the engine could not write has been
    // reported by it (dbfer).
    (void)Flush();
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
    if (mDbf && !mTmpClosed && mNumRecs > 0 && mCurRec >= 0 && !BeyondFile(mCurRec))
        dbfreadrec(mDbf, mCurRec);
}

bool CDbObj::BeyondFile(int32_t n) const
{
    if (!mDbf || mDbf->missing_recs == 0)
        return false;
    return uint64_t(mDbf->hdr_size) + (uint64_t(n) + 1) * mDbf->rec_size > mDbf->f_maxpos;
}

// A damaged table is reported once: in the log and to the user. The
// damage lies in the file, not in the program: no internal error, and no
// question from a worker thread.
void CDbObj::ReportMissingRecs()
{
    const std::string text = DbfFormat("The table \"%s\" is damaged: %lu of the records its header counts are "
                                       "missing from the file. Only the %lu records the file holds are read.",
                                       mPath, (unsigned long)mDbf->missing_recs, (unsigned long)mDbf->num_recs);
    TraceMsg(0, "*** %s\n", text.c_str());
    DbfShowMessage(text);
}

// Reads the window that starts at record n. A file shorter than the table
// counts gives the whole records it holds; the rest is marked missing.
int CDbObj::FillWindow(int32_t n)
{
    const int32_t recSize = int32_t(mDbf->rec_size);
    mBigFirst = mBigEnd = -1;
    if (BeyondFile(n) || dbfseek(mDbf, uint32_t(n)) != 0)
        return 1;
    const int32_t last = std::min(n + mBigReadSize / recSize, mNumRecs);
    const size_t bytes = size_t(last - n) * size_t(recSize);
    const int64_t got = std::max<int64_t>(mDbf->file.Read(mBigBuff.get(), bytes), 0);
    mDbf->f_offset += uint32_t(got);
    const int32_t whole = int32_t(got / recSize);
    if (whole < last - n && DbfMarkMissingRecs(mDbf, uint32_t(n + whole)))
        ReportMissingRecs();
    if (whole == 0)
        return 1;
    mBigFirst = n;
    mBigEnd = n + whole;
    return 0;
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
    if ((n < mBigFirst || n >= mBigEnd) && FillWindow(n) != 0) {
        std::fill(mDbf->record.begin(), mDbf->record.end(), '\0');
        return 1;
    }
    std::memcpy(mDbf->record.data(), mBigBuff.get() + size_t(n - mBigFirst) * size_t(recSize), size_t(recSize));
    return 0;
}
