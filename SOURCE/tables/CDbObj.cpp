// CDbObj: opening and closing, the current record, rewriting, appending,
// dropping the last record, the out-of-date check, copies for other
// threads, packing and the temporary close.
#include "SOURCE/tables/CDbObj.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/DbfDialogs.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

std::string DiskPath(const char* path)
{
    return os::ResolvePathNoCase(os::ToInternalPath(path)).string();
}

// Whether the file holds another number of records than the header counts
// (records appended since the last check-in).
bool HeaderCountStale(const dfile& d)
{
    return d.rec_size && (d.f_maxpos - d.hdr_size) / d.rec_size != d.num_recs;
}

} // namespace

CDbObj::CDbObj() = default;

CDbObj::CDbObj(dfile* Dbf, int NotOwner) : mDbf(Dbf), mNotOwner(NotOwner)
{
    if (!Dbf)
        return;
    BuildPath(Dbf->file_name, gApplSetup.CONFIGDir, mPath, sizeof mPath);
    mNumRecs = int32_t(Dbf->num_recs);
    mReadOnly = Dbf->mode == 'r';
}

CDbObj::~CDbObj()
{
    if (mDbf && !mNotOwner)
        Close();
}

const char* CDbObj::FileName() const
{
    const char* slash = std::strrchr(mPath, '/');
    const char* back = std::strrchr(mPath, '\\');
    const char* last = slash && back ? std::max(slash, back) : slash ? slash : back;
    return last ? last + 1 : mPath;
}

int CDbObj::Open(const char* Path, int ReadOnly)
{
    mTmpClosed = mNumRecs = mRecModified = 0;
    mDbf = nullptr;
    mCurRec = -1;
    mInvalid = 0;
    mReadOnly = ReadOnly;
    if (!Path || std::strlen(Path) >= sizeof mPath) {
        ReportInternalError(GetStr1(2158), 2158, Path, __FILE__, __LINE__);
        mPath[0] = '\0';
        return 1;
    }
    std::snprintf(mPath, sizeof mPath, "%s", Path);
    const std::string disk = DiskPath(Path);
    if (ReadOnly ? !CanReadFile(disk.c_str(), 0) : !CanWriteFile(disk.c_str(), 0))
        return 1;
    if (dbfopen(&mArea, Path, ReadOnly ? "" : Path)) {
        mDbf = &mArea;
        mNumRecs = int32_t(mArea.num_recs);
        mRecCopy.assign(mArea.rec_size, '\0');
        if (mArea.missing_recs != 0)
            ReportMissingRecs();
    }
    return mDbf ? 0 : 1;
}

void CDbObj::Close()
{
    if (!mDbf)
        return;
    // Closing has no result: a record or header the engine could not write
    // has been reported by it (dbfer). Callers that must know write the
    // table with Flush before they close it.
    (void)Flush();
    if (!mTmpClosed)
        (void)dbfclose(mDbf);
    else
        dbffree(mDbf);
    if (mBigRead)
        FreeBigRead();
    mRecCopy.clear();
    mNumRecs = 0;
    mTmpClosed = 0;
    mCurRec = -1;
    mDbf = nullptr;
}

int CDbObj::ReadRec(int32_t n)
{
    if (n == mCurRec)
        return 0;
    if (!mDbf || mTmpClosed) {
        AssertFailed("mDbf && !mTmpClosed", __FILE__, __LINE__);
        return -1;
    }
    const int r = Flush();
    if (mBigRead)
        ReadThroughWindow(n);
    else if (BeyondFile(n))
        std::fill(mDbf->record.begin(), mDbf->record.end(), '\0');
    else
        dbfreadrec(mDbf, n);
    mCurRec = n;
    std::copy_n(mDbf->record.begin(), mDbf->rec_size, mRecCopy.begin());
    return r;
}

int CDbObj::Flush()
{
    if (mRecModified && mCurRec == -1) {
        AssertFailed("! (mRecModified && mCurRec == -1)", __FILE__, __LINE__);
        return -1;
    }
    const int was = mRecModified;
    // A record that could not be written makes the flush fail.
    const int written = mRecModified ? RewriteRec() : 0;
    mRecModified = 0;
    return written != 0 ? -1 : was;
}

// Writing a record needs a table open for writing and no read-ahead window
// (whose buffer would go stale); either is an assertion.
bool CDbObj::MayWriteRec()
{
    if (mReadOnly) {
        AssertFailed("! mReadOnly", __FILE__, __LINE__);
        return false;
    }
    if (mBigRead) {
        AssertFailed("! mBigRead", __FILE__, __LINE__);
        return false;
    }
    return true;
}

int CDbObj::RewriteRec()
{
    mRecModified = 0;
    if (!MayWriteRec())
        return -1;
    if (!mDbf || mTmpClosed || mCurRec < 0) {
        AssertFailed("mDbf && !mTmpClosed && mCurRec >= 0", __FILE__, __LINE__);
        return -1;
    }
    const int64_t l = mDbf->file.Tell();
    const int64_t want = int64_t(mDbf->hdr_size) + (int64_t(mCurRec) + 1) * mDbf->rec_size;
    if (l != want) {
        TraceMsg(0, "FilePos  = %ld\n", long(l));
        TraceMsg(0, "hdr_size = %lu\n", (unsigned long)mDbf->hdr_size);
        TraceMsg(0, "mCurRec  = %ld\n", long(mCurRec));
        TraceMsg(0, "rec_size = %lu\n", (unsigned long)mDbf->rec_size);
        ReportInternalError("l == mDbf->hdr_size + ((mCurRec + 1) * mDbf->rec_size)", int32_t(l), mPath, __FILE__,
                            __LINE__);
        return -1;
    }
    // A failed write leaves the copy as read and records no undo step: the
    // file still holds the old record, and so does the record in memory
    // again. Otherwise the values that never reached the file would be read
    // as stored, and putting them once more would look like no change, so
    // that a second try reported success without writing anything.
    if (const int r = dbfrewrite(mDbf); r != 0) {
        if (!BeyondFile(mCurRec))
            dbfreadrec(mDbf, mCurRec);
        return r;
    }
    RaiseUndoEvent(DBF_EVENT_WRITE);
    std::copy_n(mDbf->record.begin(), mDbf->rec_size, mRecCopy.begin());
    return 0;
}

int CDbObj::RewritePiece(int32_t First, int32_t Count, const std::function<void(int32_t)>& Fill)
{
    if (!mDbf || Count < 1 || First < 0 || First + Count > mNumRecs || BeyondFile(First + Count - 1) || mReadOnly
        || mBigRead || mTmpClosed || mRecModified)
        return 1;
    const size_t size = mDbf->rec_size;
    const size_t bytes = size_t(Count) * size;
    std::vector<char> old(bytes);
    std::vector<char> written(bytes);
    mCurRec = -1;
    if (!dbfreadrecs(mDbf, uint32_t(First), old.data(), uint32_t(Count)))
        return 1;
    for (int32_t k = 0; k < Count; ++k) {
        std::memcpy(mDbf->record.data(), old.data() + size_t(k) * size, size);
        Fill(First + k);
        std::memcpy(written.data() + size_t(k) * size, mDbf->record.data(), size);
    }
    mRecModified = 0;
    // After a failed write no record is current: the next read takes it
    // from the file again.
    if (dbfwriterecs(mDbf, uint32_t(First), written.data(), uint32_t(Count)) != 0)
        return -1;
    for (int32_t k = 0; k < Count; ++k) {
        mCurRec = First + k;
        std::memcpy(mRecCopy.data(), old.data() + size_t(k) * size, size);
        std::memcpy(mDbf->record.data(), written.data() + size_t(k) * size, size);
        RaiseUndoEvent(DBF_EVENT_WRITE);
    }
    std::memcpy(mRecCopy.data(), mDbf->record.data(), size);
    return 0;
}

int CDbObj::WriteRec(int32_t n)
{
    if (mReadOnly) {
        AssertFailed("! mReadOnly", __FILE__, __LINE__);
        return -1;
    }
    if (!mDbf || mTmpClosed)
        return -1;
    const int r = dbfwriterec(mDbf, n);
    AssertFailed("CDbObj::WriteRec() aus Gr\xFC" "nden der inneren Sicherheit vorl\xE4ufig illegal", __FILE__, __LINE__);
    if (mBigRead)
        mBigFirst = mBigEnd = -1;
    return r;
}

int CDbObj::Append(int CopyLast, int NoWrite)
{
    if (!mDbf) {
        DbfShowMessage(DbfFormat(GetStr1(1317), mPath));
        return -1;
    }
    if (mReadOnly) {
        AssertFailed("! mReadOnly", __FILE__, __LINE__);
        return -1;
    }
    if (mTmpClosed) {
        AssertFailed("! mTmpClosed", __FILE__, __LINE__);
        return -1;
    }
    if (mNumRecs > 0 && Flush() < 0)
        return -1;
    if (CopyLast && mNumRecs > 0) {
        dbfreadrec(mDbf, mNumRecs - 1);
        dbputfld(mDbf, 0, 0, "");
        // The file stands behind the last record the object knows of.
        mDbf->file.Seek(int64_t(mDbf->hdr_size) + int64_t(mNumRecs) * mDbf->rec_size);
        mDbf->f_offset = uint32_t(mDbf->file.Tell());
    } else {
        if (dbfseek(mDbf, uint32_t(mNumRecs)) != 0)
            return -1;
        std::fill(mDbf->record.begin(), mDbf->record.begin() + mDbf->rec_size, ' ');
    }
    if (!NoWrite && dbfwrec(mDbf) != 0)
        return -1;
    ++mNumRecs;
    mCurRec = mNumRecs - 1;
    const int64_t fpos = mDbf->file.Tell();
    if (fpos < int64_t(mDbf->f_maxpos))
        ReportInternalError("fpos >= mDbf->f_maxpos", int32_t(fpos), mPath, __FILE__, __LINE__);
    RaiseUndoEvent(DBF_EVENT_APPEND);
    return 0;
}

int CDbObj::WriteNewRec()
{
    mRecModified = 0;
    if (!MayWriteRec())
        return -1;
    if (!mDbf || mTmpClosed)
        return -1;
    const bool appending = mDbf->f_offset >= mDbf->f_maxpos && mCurRec == mNumRecs - 1;
    if (dbfwrec(mDbf) == 0)
        return 0;
    // The record Append counted never reached the file: the count goes back,
    // so that a later try appends it again instead of reading a record the
    // file does not hold.
    if (appending) {
        --mNumRecs;
        mCurRec = -1;
    }
    return -1;
}

int32_t CDbObj::RecCount()
{
    return mNumRecs;
}

int CDbObj::DropLastRec()
{
    if (!mDbf || mNumRecs < 1 || mReadOnly) {
        AssertFailed("mDbf && mNumRecs > 0 && ! mReadOnly", __FILE__, __LINE__);
        return 0;
    }
    // The header first counts what the file holds, so that the drop below
    // changes the count and its end mark is written.
    if (HeaderCountStale(*mDbf) && CheckOutOfDate() != 0)
        return -1;
    mDbf->f_maxpos -= mDbf->rec_size;
    --mNumRecs;
    mCurRec = -1;
    mRecModified = 0;
    dbfseek(mDbf, 0);
    // The new end mark and count are written here; their failure is the
    // drop's.
    return CheckOutOfDate();
}

int CDbObj::ReopenForUpdate()
{
    if (mArea.file.Open(DiskPath(mPath), os::RawOpen::Update, false) != 0) {
        mDbf->last_error = DBFE_OPEN_FILE;
        dbfer(DBFE_OPEN_FILE, mDbf);
        MarkInvalid();
        return -1;
    }
    return 0;
}

void CDbObj::MarkInvalid()
{
    TraceMsg(0, "*** Table \"%s\" could not be opened again: closed and marked invalid\n", mPath);
    if (mBigRead)
        FreeBigRead();
    mArea.file.Close();
    if (!mArea.fields.empty())
        dbffree(&mArea);
    mRecCopy.clear();
    mDbf = nullptr;
    mNumRecs = 0;
    mCurRec = -1;
    mRecModified = 0;
    mTmpClosed = 0;
    mInvalid = 1;
}

int CDbObj::CheckOutOfDate()
{
    if (!mDbf || mTmpClosed)
        return 0;
    if (Flush() < 0)
        return -1;
    TraceMsg(2, "Checkin OutOfDate for %s\n", mPath);
    const int32_t cur = mCurRec;
    if (!mDbf->file.Seek(mDbf->f_maxpos)) {
        mDbf->last_error = DBFE_CLOSE_SEEK;
        return dbfer(DBFE_CLOSE_SEEK, mDbf);
    }
    const uint32_t count = mDbf->rec_size ? (mDbf->f_maxpos - mDbf->hdr_size) / mDbf->rec_size : mDbf->num_recs;
    if (count != mDbf->num_recs) {
        TraceMsg(2, "Updating %s... ", mPath);
        mDbf->num_recs = count;
        const char eof = char(kDbfEofByte);
        if (mDbf->file.Write(&eof, 1) != 1) {
            mDbf->last_error = DBFE_CLOSE_WRITE;
            return dbfer(DBFE_CLOSE_WRITE, mDbf);
        }
        if (const int rc = dbfwhdr(mDbf))
            return rc;
        TraceMsg(2, "Close... ");
        if (mDbf->file.Close() != 0)
            return mDbf->last_error;
        TraceMsg(2, "Reopen... ");
        if (ReopenForUpdate() != 0)
            return -1;
        mCurRec = -1;
        if (cur >= 0)
            ReadRec(cur);
        TraceMsg(2, "Done!\n");
    }
    mNumRecs = int32_t(mDbf->num_recs);
    mCurRec = -1;
    if (cur >= 0)
        ReadRec(cur);
    return 0;
}

int CDbObj::WriteHeader()
{
    if (!mDbf || mTmpClosed || mReadOnly)
        return 0;
    // The header written must count every record the file holds: with the
    // count read at opening, records appended since would be lost to every
    // reader of the file, and a later drop of the last record would find
    // the count unchanged and leave the dropped record without its end mark.
    if (HeaderCountStale(*mDbf))
        return CheckOutOfDate();
    if (Flush() < 0)
        return -1;
    const int rc = dbfwhdr(mDbf);
    // The header write leaves the file at the first record; a rewrite of the
    // current record expects it behind that record, as a read leaves it.
    const bool held = mCurRec >= 0 && !BeyondFile(mCurRec);
    const int64_t pos = int64_t(mDbf->hdr_size) + (held ? (int64_t(mCurRec) + 1) * mDbf->rec_size : 0);
    if (!mDbf->file.Seek(pos))
        return -1;
    mDbf->f_offset = uint32_t(pos);
    return rc == 0 ? 0 : -1;
}

int CDbObj::CopyDb(CDbObj* Other, int Flag)
{
    if (!Other || !Other->mDbf) {
        AssertFailed("Other && Other->mDbf", __FILE__, __LINE__);
        return -1;
    }
    if (mDbf)
        Close();
    const dfile& src = *Other->mDbf;
    mIsCopy = 1;
    mCopyFlag = Flag;
    mCurRec = -1;
    mTmpClosed = 0;
    mNumRecs = Other->mNumRecs;
    mRecModified = 0;
    std::memcpy(mPath, Other->mPath, sizeof mPath);
    mNotOwner = 0;
    mInvalid = 0;
    mArea = dfile{};
    if (dbfalloc(&mArea, int(src.num_flds), int(src.rec_size)) != 0) {
        AssertFailed("dbfalloc(&mArea, mArea.num_flds, mArea.rec_size) == 0", __FILE__, __LINE__);
        return -1;
    }
    mArea.rec_size = src.rec_size;
    mArea.hdr_size = src.hdr_size;
    mArea.version = src.version;
    std::memcpy(mArea.header, src.header, sizeof mArea.header);
    std::memcpy(mArea.file_name, src.file_name, sizeof mArea.file_name);
    mArea.fields = src.fields;
    // Every copy reads only, through its own handle; the records the owner
    // appended are visible up to its end position.
    mArea.mode = 'r';
    mArea.num_recs = uint32_t(Other->mNumRecs);
    mArea.f_maxpos = src.f_maxpos;
    mArea.f_offset = src.f_offset;
    mArea.missing_recs = src.missing_recs;
    mReadOnly = 1;
    if (mArea.file.Open(DiskPath(mPath), os::RawOpen::Read, true) != 0) {
        mArea.last_error = DBFE_OPEN_FILE;
        dbfer(DBFE_OPEN_FILE, &mArea);
        dbffree(&mArea);
        return -1;
    }
    mArea.file.Seek(mArea.f_offset);
    mDbf = &mArea;
    mBigBuff.reset();
    mBigRead = 0;
    mBigFirst = mBigEnd = -1;
    if (Other->mBigRead)
        StartBigRead(0);
    mRecCopy.assign(mArea.rec_size, '\0');
    return 0;
}

int CDbObj::ShareWriter(CDbObj* Owner)
{
    if (!mIsCopy || !mDbf || !Owner || !Owner->mDbf || Owner->mReadOnly || Owner->mDbf->mode != 'w') {
        AssertFailed("mIsCopy && Owner open for writing", __FILE__, __LINE__);
        return -1;
    }
    if (mArea.file.Share(Owner->mDbf->file) != 0) {
        mArea.last_error = DBFE_OPEN_FILE;
        dbfer(DBFE_OPEN_FILE, &mArea);
        return -1;
    }
    if (mBigRead)
        FreeBigRead();
    mArea.mode = 'w';
    mReadOnly = 0;
    mCurRec = -1;
    return mArea.file.Seek(mArea.f_offset) ? 0 : -1;
}

int CDbObj::Pack()
{
    if (!mDbf)
        return 0;
    if (const int rc = CheckOutOfDate())
        return rc;
    if (mReadOnly) {
        AssertFailed("! mReadOnly", __FILE__, __LINE__);
        return -1;
    }
    if (!mDbf)
        return -1;
    if (Flush() < 0)
        return -1;
    if (const int rc = PackDbf(mDbf))
        return rc;
    mNumRecs = int32_t(mDbf->num_recs);
    mCurRec = -1;
    if (RecCount() > 0)
        ReadRec(0);
    return CheckOutOfDate();
}

int CDbObj::TmpClose()
{
    if (!mDbf)
        return 0;
    if (mTmpClosed) {
        AssertFailed("File already Closed", __FILE__, __LINE__);
        return -1;
    }
    TraceMsg(0, GetStr1(2159), mPath);
    // The handle stays open while the current record is not written.
    if (Flush() < 0)
        return -1;
    if (mDbf->file.Close() != 0) {
        AssertFailed("File Not Opened", __FILE__, __LINE__);
        return mDbf->last_error;
    }
    TraceMsg(0, "Done!\n");
    mTmpClosed = 1;
    mCurRec = -1;
    return 0;
}

int CDbObj::TmpReopen()
{
    if (!mTmpClosed)
        return 0;
    TraceMsg(0, GetStr1(2160), mPath);
    if (mReadOnly) {
        AssertFailed("! mReadOnly", __FILE__, __LINE__);
        return -1;
    }
    if (ReopenForUpdate() != 0)
        return -1;
    mTmpClosed = 0;
    mDbf->file.Seek(mDbf->hdr_size);
    mDbf->f_offset = mDbf->hdr_size;
    TraceMsg(0, "Done!\n");
    return 0;
}

uint32_t CDbObj::ReportOverflows()
{
    if (!mDbf)
        return 0;
    const uint32_t n = TakeDbfOverflows(mDbf);
    ReportDbfOverflows(n, mPath);
    return n;
}

void CDbObj::RaiseUndoEvent(int Kind)
{
    RecordUndoEvent(Kind, this, mCurRec, mRecCopy.data(), mDbf->record.data(), int(mDbf->rec_size));
}
