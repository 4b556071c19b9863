// Polylines in the network's files: the record in the network graphic
// file (every layout from 1.x on) and the table record with its point
// count. Stored counts are outside input: a count that neither the points
// read nor the rest of the file can hold fails the read, and a count read
// from a table is bounded by the point columns the table has, before any
// point is appended for it.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>

namespace {

constexpr const char* kTag = "CPolObj";
// The packed block of files before 2.4: flags, start and count.
constexpr size_t kOldBlock = 6;

uint16_t Get16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

void Put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// The points of a run are stored as objects of the point manager, read
// before the figures or later in the file; so a count that is negative,
// or larger both than the points read and than the bytes left, comes from
// a damaged file.
int CheckStoredCount(CPolObj& obj, int32_t count, const CBinFile& file)
{
    const int64_t left = file.Remaining();
    const int64_t held = obj.PointSrvr() ? obj.PointSrvr()->Count() : 0;
    if (count >= 0 && (count <= held || left < 0 || count <= left))
        return 0;
    CurLogPrintf(LOG_ERROR, "%s %d: the stored point count %d does not fit the graphic file.\n",
                 obj.Manager() ? obj.Manager()->Name() : "", int(obj.ArrNo()), int(count));
    return -1;
}

// The number of leading points 0, 1, ... below limit whose "X<i+1>"
// column the table has.
int32_t LeadingPointColumns(CDbObj* db, int32_t limit)
{
    int32_t n = 0;
    while (n < limit && CPointClientObj::XFldRef(n).GetFldNoInDB(db) != 0)
        ++n;
    return n;
}

// Whether a coordinate column holds a value in the current record.
bool HoldsValue(CDbObj* db, CFldRef ref)
{
    const int16_t no = ref.GetFldNoInDB(db);
    if (no <= 0)
        return false;
    char text[256] = {};
    db->GetText(no, text);
    return !IsBlankStr(text);
}

// The leading points whose two coordinates the record holds: the count of
// a figure read from a table without a count column.
int32_t StoredPoints(CDbObj* db)
{
    int32_t n = 0;
    while (HoldsValue(db, CPointClientObj::XFldRef(n)) && HoldsValue(db, CPointClientObj::YFldRef(n)))
        ++n;
    return n;
}

// A start and count stored as 16-bit values; writing a larger one would
// store another figure.
int FitsOld(const CPolObj& obj, int32_t start, int32_t count)
{
    if (start >= 0 && start <= INT16_MAX && count >= 0 && count <= INT16_MAX)
        return 1;
    CurLogPrintf(LOG_ERROR, "%s %d: start %d and count %d do not fit an old graphic-file record.\n",
                 obj.Manager() ? obj.Manager()->Name() : "", int(obj.ArrNo()), int(start), int(count));
    return 0;
}

} // namespace

int CPolObj::ReadWrite(int write, CBinFile& file, int32_t v)
{
    int result = 0;
    if (VersionAtLeast(v, "4.0")) {
        int32_t count = mPntCount;
        if (ReadWriteNum(write, count, file, kTag) != 0 || (!write && CheckStoredCount(*this, count, file) != 0))
            return -1;
        mPntCount = count;
        result = CPointClientObj::ReadWrite(write, file, v);
    } else if (VersionAtLeast(v, "3.0")) {
        // Start and count, then the paint record: the point client's own
        // record reads the start and passes over the count.
        int32_t start = mStart;
        int32_t count = mPntCount;
        const int64_t at = file.Tell();
        if (ReadWriteNum(write, start, file, kTag) != 0 || ReadWriteNum(write, count, file, kTag) != 0)
            return -1;
        if (write) {
            CheckPointRun(0);
            result = CBasicPaintObj::ReadWrite(write, file, v);
        } else {
            if (CheckStoredCount(*this, count, file) != 0 || file.Seek(at, SEEK_SET) != 0)
                return -1;
            mPntCount = count;
            result = CPointClientObj::ReadWrite(write, file, v);
        }
    } else {
        if (write && !FitsOld(*this, mStart, mPntCount))
            return -1;
        if ((VersionAtLeast(v, "2.4") ? ReadWriteOld24(write, file) : ReadWriteOldBlock(write, file)) != 0)
            return -1;
        result = CBasicPaintObj::ReadWrite(write, file, v);
        CheckPointRun(0);
    }
    TraceMsg(2, "Poly No %3ld; Start = %d, Count = %d, Color = %d, Fill = %d\n", long(ArrNo()), int(mStart),
             int(mPntCount), ColorNo(), IsFilled());
    return result;
}

int CPolObj::ReadWriteOld24(int write, CBinFile& file)
{
    int16_t pattern = int16_t(mAttribs.FillPattern() - 1);
    int16_t color = int16_t(ColorNo() - 1);
    int16_t start = int16_t(mStart);
    int16_t count = int16_t(mPntCount);
    if (ReadWriteNum(write, pattern, file, kTag) != 0 || ReadWriteNum(write, color, file, kTag) != 0 ||
        ReadWriteNum(write, start, file, kTag) != 0 || ReadWriteNum(write, count, file, kTag) != 0)
        return -1;
    if (write)
        return 0;
    if (CheckStoredCount(*this, count, file) != 0)
        return -1;
    mAttribs.SetFillPattern(pattern + 1);
    SetColorNo(color + 1);
    mStart = start;
    mPntCount = count;
    return 0;
}

int CPolObj::ReadWriteOldBlock(int write, CBinFile& file)
{
    uint8_t block[kOldBlock] = {};
    if (write) {
        Put16(block, uint16_t((IsFilled() ? 1 : 0) | (((ColorNo() - 1) & 0xF) << 1)));
        Put16(block + 2, uint16_t(mStart));
        Put16(block + 4, uint16_t(mPntCount));
    }
    if (ReadWriteData(write, block, 1, kOldBlock, file, kTag) != kOldBlock)
        return -1;
    if (write)
        return 0;
    const int16_t count = int16_t(Get16(block + 4));
    if (CheckStoredCount(*this, count, file) != 0)
        return -1;
    mStart = int16_t(Get16(block + 2));
    mPntCount = count;
    if (ArrNo() != 0) {
        const uint16_t flags = Get16(block);
        mAttribs.SetFillPattern((flags & 1) + 1);
        SetColorNo(((flags >> 1) & 0xF) + 1);
    }
    return 0;
}

int CPolObj::ReadWriteRec(int write, CDbObj* db)
{
    if (db) {
        CFldRef countFld("PNTCOUNT");
        if (write && gLoadingObjects) {
            int n = int(LeadingPointColumns(db, Count()));
            db->ReadWriteIntFld(write, countFld, &n);
        } else if (!write && Count() == 0 && countFld.GetFldNoInDB(db) <= 0) {
            // Without a count column (a pasted record, a table made
            // without it) the figure takes the points its record holds.
            mPntCount = StoredPoints(db);
        } else if (write || Count() == 0) {
            int n = int(Count());
            db->ReadWriteIntFld(write, countFld, &n);
            if (!write)
                mPntCount = std::max(0, std::min(int32_t(n), LeadingPointColumns(db, int32_t(n))));
        }
    }
    return CPointClientObj::ReadWriteRec(write, db);
}

int CHelmertPointObj::ReadWriteRec(int write, CDbObj* db)
{
    if (!write)
        mPntCount = 2;
    const int result = CPolObj::ReadWriteRec(write, db);
    if (!write)
        SetColorNo(0);
    return result;
}
