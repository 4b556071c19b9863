// CVirtualDb: reading and writing field values through the caches, the
// transfer between the file record and the caches, deletion marks and
// record images.
#include "SOURCE/tables/CVirtualDb.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kNotNumericText = 2542;
constexpr int kNumericAsTextText = 2543;
constexpr size_t kTextSize = 256;

// A logical column held as a number: 1 true, 0 false, -1 not set.
int32_t LogicalToLong(char c)
{
    switch (c) {
    case 'T': case 't': case 'Y': case 'y': case 'J': case 'j': case '1': return 1;
    case 'F': case 'f': case 'N': case 'n': case '0': return 0;
    default: return -1;
    }
}

const char* LongToLogical(int32_t v)
{
    return v == 1 ? "T" : v == 0 ? "F" : "";
}

// A double into an integer range, truncated toward zero; values outside
// the range (and NaN) are clamped and reported instead of overflowing.
template <class Int>
Int ClampToInt(double v, const char* path, int no)
{
    constexpr double lo = double(std::numeric_limits<Int>::min());
    constexpr double hi = double(std::numeric_limits<Int>::max());
    if (std::isnan(v) || v < lo || v > hi) {
        TraceMsg(0, "Value %g does not fit the cache of Fld %d in %s\n", v, no, path);
        return std::isnan(v) ? Int(0) : v < lo ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
    }
    return Int(std::trunc(v));
}

// An empty number: what a float or double cache holds for a numeric
// field put blank, so that the record gets blanks rather than a 0.
constexpr double kBlankNumber = std::numeric_limits<double>::quiet_NaN();

bool IsBlankText(const char* text)
{
    return text[std::strspn(text, " ")] == '\0';
}

float ClampToFloat(double v)
{
    constexpr double hi = double(std::numeric_limits<float>::max());
    if (std::isnan(v))
        return std::numeric_limits<float>::quiet_NaN();
    return float(v > hi ? hi : v < -hi ? -hi : v);
}

} // namespace

bool CVirtualDb::FromCache(int16_t No) const
{
    if (No < 0 || No >= d_MaxdBFlds)
        return false;
    const FldData* f = Fld(No);
    if (!f || !f->Arr || mLastRecord < 0 || mLastRecord >= mArrRecCount)
        return false;
    const bool column = mDbf && No <= int(mDbf->num_flds);
    if (!column || mUnLinked != 0)
        return true;
    return size_t(mLastRecord) < mRecFilled.size() && mRecFilled[size_t(mLastRecord)];
}

double CVirtualDb::CacheGetDouble(int16_t No)
{
    const FldData& f = *Fld(No);
    const char* p = static_cast<const char*>(f.Arr);
    const int32_t r = mLastRecord;
    switch (f.NumTyp) {
    case TYPSHORT: return reinterpret_cast<const int16_t*>(p)[r];
    case TYPLONG: return reinterpret_cast<const int32_t*>(p)[r];
    case TYPFLOAT: return reinterpret_cast<const float*>(p)[r];
    case TYPDOUBLE:
    case TYPLDOUBLE: return reinterpret_cast<const double*>(p)[r];
    default: break;
    }
    if (f.NumTyp == TYPTEXT && FldTyp(No) == DATEFLD) {
        // The stored form YYYYMMDD as the day number.
        const size_t len = size_t(StoredFldLen(No));
        char raw[16] = {};
        std::memcpy(raw, p + size_t(r) * len, std::min<size_t>(len, 8));
        return raw[0] && raw[0] != ' ' ? dbfdayno(raw) : 0.0;
    }
    if (StoredFldIsNum(No)) {
        InternalError(nullptr, f.NumTyp, __FILE__, __LINE__);
    } else {
        MessageDlog(GetStr1(kNotNumericText), FldName(No) ? FldName(No) : "", mPath, __FILE__, __LINE__);
        AskAfterInternalError();
    }
    return 0.0;
}

double CVirtualDb::GetDouble(int16_t No)
{
    if (!FromCache(No)) {
        if (mUnLinked != 0 && mDbf && mLastRecord < mNumRecs)
            CDbObj::ReadRec(mLastRecord);
        return CDbObj::GetDouble(No);
    }
    if (!mLocked) {
        AssertFailed("mLocked", __FILE__, __LINE__);
        return 0.0;
    }
    // A blank number reads 0, as it does from the record.
    const double v = CacheGetDouble(No);
    return std::isnan(v) ? 0.0 : v;
}

bool CVirtualDb::StoredValueIsCurrent(int16_t No)
{
    if (!FromCache(No) || !mDbf || No <= 0 || No > int(mDbf->num_flds) || mLastRecord < 0 ||
        mLastRecord >= mNumRecs || !CDbObj::FldIsNum(No, 1))
        return false;
    const FldData& f = *Fld(No);
    if (f.NumTyp != TYPSHORT && f.NumTyp != TYPLONG && f.NumTyp != TYPFLOAT)
        return false;
    const double v = CacheGetDouble(No);
    if (std::isnan(v))
        return false;
    if (mUnLinked != 0)
        CDbObj::ReadRec(mLastRecord);
    const double stored = CDbObj::GetDouble(No);
    switch (f.NumTyp) {
    case TYPSHORT: return ClampToInt<int16_t>(stored, mPath, No) == int16_t(v);
    case TYPLONG: return ClampToInt<int32_t>(stored, mPath, No) == int32_t(v);
    default: return ClampToFloat(stored) == float(v);
    }
}

int32_t CVirtualDb::GetLong(int16_t No)
{
    if (!FromCache(No)) {
        if (mUnLinked != 0 && mDbf && mLastRecord < mNumRecs)
            CDbObj::ReadRec(mLastRecord);
        return CDbObj::GetLong(No);
    }
    const FldData& f = *Fld(No);
    if (f.NumTyp == TYPSHORT)
        return static_cast<const int16_t*>(f.Arr)[mLastRecord];
    if (f.NumTyp == TYPLONG)
        return static_cast<const int32_t*>(f.Arr)[mLastRecord];
    return ClampToInt<int32_t>(CVirtualDb::GetDouble(No), mPath, No);
}

int CVirtualDb::GetInt(int16_t No)
{
    if (!FromCache(No)) {
        if (mUnLinked != 0 && mDbf && mLastRecord < mNumRecs)
            CDbObj::ReadRec(mLastRecord);
        return CDbObj::GetInt(No);
    }
    return int(CVirtualDb::GetLong(No));
}

char* CVirtualDb::GetText(int16_t No, char* Buffer)
{
    *Buffer = '\0';
    if (!FromCache(No)) {
        if (mUnLinked != 0 && mDbf && mLastRecord < mNumRecs)
            CDbObj::ReadRec(mLastRecord);
        return CDbObj::GetText(No, Buffer);
    }
    if (!mLocked) {
        AssertFailed("mLocked", __FILE__, __LINE__);
        return Buffer;
    }
    const FldData& f = *Fld(No);
    const char letter = FldTyp(No);
    if (f.NumTyp != TYPTEXT) {
        if (letter == LOGICFLD) {
            std::strcpy(Buffer, LongToLogical(CVirtualDb::GetLong(No)));
        } else if (letter == DATEFLD) {
            dbfdatestr(CVirtualDb::GetLong(No), Buffer);
            if (*Buffer)
                DbfDateToText(Buffer, 0);
        } else if (!std::isnan(CacheGetDouble(No))) {
            const char* fmt = FldFormat(No, 0);
            const double v = CVirtualDb::GetDouble(No);
            std::snprintf(Buffer, kTextSize, fmt ? fmt : "%g", v);
            if (v < 0.0 && std::atof(Buffer) == 0.0)
                std::snprintf(Buffer, kTextSize, fmt ? fmt : "%g", 0.0);
        }
        return Buffer;
    }
    CachedText(No, Buffer);
    if (letter == DATEFLD && *Buffer) {
        DbfDateToText(Buffer, 0);
    } else if (letter == MEMOFLD) {
        const uint32_t block = uint32_t(std::strtoul(Buffer, nullptr, 10));
        *Buffer = '\0';
        if (block > 0 && mDbf)
            dbfreadmemo(mDbf, block, Buffer, 255);
    }
    return Buffer;
}

void CVirtualDb::CachedText(int16_t No, char* Buffer)
{
    const int len = std::min<int>(StoredFldLen(No), int(kTextSize) - 1);
    std::memcpy(Buffer, static_cast<const char*>(Fld(No)->Arr) + size_t(mLastRecord) * size_t(len), size_t(len));
    Buffer[len] = '\0';
    for (size_t n = std::strlen(Buffer); n > 0 && Buffer[n - 1] == ' ';)
        Buffer[--n] = '\0';
}

uint32_t CVirtualDb::MemoBlock(int16_t No)
{
    if (!FromCache(No)) {
        if (mUnLinked != 0 && mDbf && mLastRecord < mNumRecs)
            CDbObj::ReadRec(mLastRecord);
        return CDbObj::MemoBlock(No);
    }
    if (FldTyp(No) != MEMOFLD || Fld(No)->NumTyp != TYPTEXT)
        return 0;
    char text[kTextSize] = {};
    CachedText(No, text);
    return uint32_t(std::strtoul(text, nullptr, 10));
}

bool CVirtualDb::IsFloatCache(int16_t No) const
{
    const int16_t typ = Fld(No)->NumTyp;
    return typ == TYPFLOAT || typ == TYPDOUBLE || typ == TYPLDOUBLE;
}

bool CVirtualDb::PutsIntoRecord(int16_t No) const
{
    return mUnLinked == 0 && mDbf && No >= 0 && No <= int(mDbf->num_flds);
}

// After a value went into the record, its cache follows; that needs the
// record to be the locked current one.
void CVirtualDb::RecordPutDone(int16_t No)
{
    if (!mLocked)
        AssertFailed("mLocked", __FILE__, __LINE__);
    else
        CacheFldValue(No);
}

void CVirtualDb::PutText(int16_t No, const char* Text)
{
    if (!PutsIntoRecord(No)) {
        CachePutText(No, Text);
        return;
    }
    CDbObj::PutText(No, Text);
    RecordPutDone(No);
}

void CVirtualDb::PutDouble(int16_t No, double Value)
{
    if (!PutsIntoRecord(No)) {
        CachePutDouble(No, Value);
        return;
    }
    CDbObj::PutDouble(No, Value);
    RecordPutDone(No);
}

void CVirtualDb::CachePutDouble(int16_t No, double Value)
{
    void* arr = Arr(No);
    if (!arr) {
        ReportInternalError("Arr(No)", No, mPath, __FILE__, __LINE__);
        return;
    }
    if (mLastRecord < 0 || mLastRecord >= mArrRecCount) {
        AssertFailed("mLastRecord < mArrRecCount", __FILE__, __LINE__);
        return;
    }
    if (!mLocked) {
        AssertFailed("mLocked", __FILE__, __LINE__);
        return;
    }
    mCacheUsed = 1;
    const size_t r = size_t(mLastRecord);
    switch (Fld(No)->NumTyp) {
    case TYPSHORT: static_cast<int16_t*>(arr)[r] = ClampToInt<int16_t>(Value, mPath, No); break;
    case TYPLONG: static_cast<int32_t*>(arr)[r] = ClampToInt<int32_t>(Value, mPath, No); break;
    case TYPFLOAT: static_cast<float*>(arr)[r] = ClampToFloat(Value); break;
    case TYPDOUBLE:
    case TYPLDOUBLE: static_cast<double*>(arr)[r] = Value; break;
    default: InternalError(nullptr, Fld(No)->NumTyp, __FILE__, __LINE__); break;
    }
}

void CVirtualDb::CachePutText(int16_t No, const char* Text)
{
    void* arr = Arr(No);
    if (!arr) {
        ReportInternalError("Arr(No)", No, mPath, __FILE__, __LINE__);
        return;
    }
    char text[kTextSize];
    std::snprintf(text, sizeof text, "%s", Text ? Text : "");
    const char letter = FldTyp(No);
    // Dates are held in their stored form YYYYMMDD.
    if (letter == DATEFLD && *text)
        DateTextToDbfEx(text, sizeof text, 1, nullptr);
    if (Fld(No)->NumTyp != TYPTEXT) {
        if (letter == LOGICFLD)
            CachePutDouble(No, LogicalToLong(text[0]));
        else if (letter == DATEFLD)
            CachePutDouble(No, *text ? dbfdayno(text) : 0);
        else if (IsBlankText(text) && IsFloatCache(No))
            CachePutDouble(No, kBlankNumber);
        else
            CachePutDouble(No, std::atof(text));
        return;
    }
    if (mLastRecord < 0 || mLastRecord >= mArrRecCount) {
        AssertFailed("mLastRecord < mArrRecCount", __FILE__, __LINE__);
        return;
    }
    mCacheUsed = 1;
    const size_t len = size_t(StoredFldLen(No));
    char* p = static_cast<char*>(arr) + size_t(mLastRecord) * len;
    std::memset(p, 0, len);
    std::memcpy(p, text, std::min(len, std::strlen(text)));
}

void CVirtualDb::CacheFldValue(int16_t No)
{
    FldData* f = (No >= 0 && No < d_MaxdBFlds) ? Fld(No) : nullptr;
    if (!f || !f->Arr || !mDbf || No > int(mDbf->num_flds))
        return;
    if (mLastRecord < 0 || mLastRecord >= mArrRecCount) {
        AssertFailed("mLastRecord < mArrRecCount", __FILE__, __LINE__);
        return;
    }
    if (!mLocked) {
        AssertFailed("mLocked", __FILE__, __LINE__);
        return;
    }
    const size_t r = size_t(mLastRecord);
    const char letter = CDbObj::FldTyp(No);
    switch (f->NumTyp) {
    case TYPSHORT: static_cast<int16_t*>(f->Arr)[r] = ClampToInt<int16_t>(CDbObj::GetDouble(No), mPath, No); return;
    case TYPLONG:
        static_cast<int32_t*>(f->Arr)[r] = letter == LOGICFLD ? LogicalToLong(*mDbf->RecPtr(No))
                                                               : ClampToInt<int32_t>(CDbObj::GetDouble(No), mPath, No);
        return;
    case TYPFLOAT: static_cast<float*>(f->Arr)[r] = ClampToFloat(CDbObj::GetDouble(No)); return;
    case TYPDOUBLE:
    case TYPLDOUBLE: static_cast<double*>(f->Arr)[r] = CDbObj::GetDouble(No); return;
    default: break;
    }
    if (letter == NUMFLD) {
        MessageDlog(GetStr1(kNumericAsTextText), CDbObj::FldName(No), mPath, __FILE__, __LINE__);
        AskAfterInternalError();
        return;
    }
    // The text exactly as stored in the record (dates as YYYYMMDD, memos as
    // their block number), so that writing it back changes nothing.
    const size_t len = size_t(StoredFldLen(No));
    std::memcpy(static_cast<char*>(f->Arr) + r * len, mDbf->RecPtr(No), len);
}

void CVirtualDb::RecToCaches(const FldMatch* List)
{
    const int n = FileFieldCount();
    bool all = true;
    for (int i = 0; i <= n && i < d_MaxdBFlds; ++i) {
        if (!Fld(i))
            continue;
        if (List && List[i].SrcNo == -1) {
            all = all && !Fld(i)->Arr;
            continue;
        }
        CacheFldValue(int16_t(i));
    }
    if (all && mLastRecord >= 0 && size_t(mLastRecord) < mRecFilled.size())
        mRecFilled[size_t(mLastRecord)] = 1;
}

// Writes the cached value of field No into the record buffer; a number the
// record already holds at the cache's precision is left as it is, so that
// a narrower cache never rounds a stored value it did not change.
void CVirtualDb::CacheValueToRec(int16_t No)
{
    const FldData& f = *Fld(No);
    const char letter = CDbObj::FldTyp(No);
    if (f.NumTyp == TYPTEXT) {
        const size_t len = size_t(StoredFldLen(No));
        std::string text(static_cast<const char*>(f.Arr) + size_t(mLastRecord) * len, len);
        text.resize(std::strlen(text.c_str()));
        dbputfld(mDbf, 0, No, text.c_str());
        mRecModified = 1;
        return;
    }
    if (letter == LOGICFLD) {
        const char* t = LongToLogical(CVirtualDb::GetLong(No));
        if (LogicalToLong(*mDbf->RecPtr(No)) != LogicalToLong(*t)) {
            dbputfld(mDbf, 0, No, t);
            mRecModified = 1;
        }
        return;
    }
    if (!CDbObj::FldIsNum(No, 1)) {
        char text[kTextSize];
        CDbObj::PutText(No, CVirtualDb::GetText(No, text));
        return;
    }
    if (std::isnan(CacheGetDouble(No))) {
        char stored[kTextSize];
        if (!IsBlankText(CDbObj::GetText(No, stored))) {
            dbputfld(mDbf, 0, No, "");
            mRecModified = 1;
        }
        return;
    }
    const double v = CVirtualDb::GetDouble(No);
    const double stored = CDbObj::GetDouble(No);
    bool same = false;
    switch (f.NumTyp) {
    case TYPSHORT: same = ClampToInt<int16_t>(stored, mPath, No) == int16_t(v); break;
    case TYPLONG: same = ClampToInt<int32_t>(stored, mPath, No) == int32_t(v); break;
    case TYPFLOAT: same = ClampToFloat(stored) == float(v); break;
    default: same = stored == v; break;
    }
    if (!same)
        CDbObj::PutDouble(No, v);
}

void CVirtualDb::CacheToRec(int32_t RecNo, int ResultsOnly)
{
    if (!mDbf || RecNo < 0 || size_t(RecNo) >= mRecFilled.size() || !mRecFilled[size_t(RecNo)])
        return;
    const int32_t saved = mLastRecord;
    mLastRecord = RecNo;
    for (int i = 0; i <= int(mDbf->num_flds) && i < d_MaxdBFlds; ++i) {
        if (!Arr(int16_t(i)))
            continue;
        if (ResultsOnly && !(FldOptions(int16_t(i)) & FLDCALCOUT))
            continue;
        CacheValueToRec(int16_t(i));
    }
    mLastRecord = saved;
}

void CVirtualDb::CacheToRecForRead(int32_t RecNo)
{
    const int modified = mRecModified;
    CacheToRec(RecNo, 0);
    mRecModified = modified;
}

int CVirtualDb::GetDel()
{
    char text[kTextSize];
    return GetText(0, text)[0] == '*' ? 1 : 0;
}

void CVirtualDb::SetDel()
{
    PutText(0, "*");
}

void CVirtualDb::ClearDel()
{
    PutText(0, " ");
}

int CVirtualDb::SetRecBuf(const char* Buffer, int Size)
{
    if (!mLocked) {
        AssertFailed("mLocked", __FILE__, __LINE__);
        return -1;
    }
    const int r = CDbObj::SetRecBuf(Buffer, Size);
    if (r == 0)
        RecToCaches(nullptr);
    return r;
}

int CVirtualDb::GetRecImage(int32_t RecNo, char* Buffer, int Len, int ResultsOnly)
{
    if (!mDbf || Len != int(RecSize())) {
        AssertFailed("BuffLen == RecSize()", __FILE__, __LINE__);
        return -1;
    }
    const std::vector<char> saved(mDbf->record.begin(), mDbf->record.begin() + Len);
    const int modified = mRecModified;
    std::memcpy(mDbf->record.data(), Buffer, size_t(Len));
    CacheToRec(RecNo, ResultsOnly);
    std::memcpy(Buffer, mDbf->record.data(), size_t(Len));
    std::memcpy(mDbf->record.data(), saved.data(), size_t(Len));
    mRecModified = modified;
    return 0;
}

int CVirtualDb::CopyRecByNames(CDbObj* Other, FldMatch* List, int ClearUnmatched, int SelectedOnly)
{
    // On a table linked to its file the copy goes into the record; the
    // caches of the record then follow, as after every other put, so that
    // reads and the write-back see the copied values. A detached table's
    // callers move the copy into the caches themselves.
    const bool follow = mUnLinked == 0 && mDbf && Other && Other->Dbf() && HasCachedFlds() && mLastRecord >= 0
                        && mLastRecord < mArrRecCount;
    if (!follow)
        return CDbObj::CopyRecByNames(Other, List, ClearUnmatched, SelectedOnly);
    std::vector<FldMatch> own;
    if (!List) {
        own.resize(size_t(mDbf->num_flds) + 1);
        if (MatchFlds(Other, own.data(), nullptr, nullptr) != 0)
            return -1;
        List = own.data();
    }
    const int r = CDbObj::CopyRecByNames(Other, List, ClearUnmatched, SelectedOnly);
    if (r == 0)
        RecToCaches(ClearUnmatched ? nullptr : List);
    return r;
}
