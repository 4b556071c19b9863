// Walking a time-series table: the object of each record, the time in
// hours from midnight of the first day (times of day counted on across
// midnights), and the records passed over.
#include "SOURCE/imex/TimeSeriesReader.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Seconds of a calendar record read as universal time, so that no
// daylight-saving change shifts the hours.
std::time_t Seconds(std::tm tm)
{
    return timegm(&tm);
}

std::tm Midnight(std::tm tm)
{
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    return tm;
}

const char* MngrName(int16_t kind)
{
    CKyxObjArr* arr = gNetzMngr && kind >= 1 && kind <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[kind] : nullptr;
    return arr ? arr->Name() : "";
}

// 1 when the time-step result archive writes the results of element type
// kind: its result table is written one block per stored time, the objects
// in object order in each block.
int WrittenInTimeStepBlocks(int16_t kind)
{
    if (!gElementMngr || kind <= 0)
        return 0;
    for (int t = 1; t <= gElementMngr->Count(); ++t) {
        if (!gElementMngr->HasDesc(t))
            continue;
        const CElementDesc* desc = gElementMngr->Get(t);
        if (desc->mResultMngr == kind && desc->ArchiveCode()[0])
            return 1;
    }
    return 0;
}

} // namespace

CTimeSeriesReader::CTimeSeriesReader(int16_t kind, CDbObj* table, ObjSet* objects, const NameMap* names,
                                     int showProgress, const std::tm* from, const std::tm* to)
    : mKind(kind), mTable(table), mObjects(objects), mNames(names), mShowProgress(showProgress), mFrom(from), mTo(to)
{
    if (!mTable || mTimeFld.GetFldNoInDB(mTable) <= 0)
        AssertFailed("dateTimeFld.FldFound()", __FILE__, __LINE__);
    CKyxObjArr* arr = gNetzMngr && mKind >= 1 && mKind <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[mKind] : nullptr;
    if (mObjects)
        mNextObj = mObjects->end();
    if (mKind != TSKIND_MEASNAME && mKind != TSKIND_NETWORK)
        mBlockTable = WrittenInTimeStepBlocks(mKind);
    if (mTable && arr && arr->mFldMap && mKind != TSKIND_MEASNAME && mKind != TSKIND_NETWORK) {
        mRefMap = std::make_unique<CFldMap>(*arr->mFldMap);
        for (int e = CFldMap::kClientID; e <= CFldMap::kClientID + 2; ++e)
            mTable->CheckFldRef((*mRefMap)[e]);
    }
}

CTimeSeriesReader::~CTimeSeriesReader() = default;

int CTimeSeriesReader::ReadObject()
{
    if (mKind == TSKIND_MEASNAME) {
        if (!mNames) {
            AssertFailed("messAppObjMap", __FILE__, __LINE__);
            return -1;
        }
        CFldRef nameFld("MESSPUNKT");
        char name[256] = {};
        if (const int16_t no = nameFld.GetFldNoInDB(mTable); no > 0)
            mTable->GetText(no, name);
        TrimBlanks(name);
        const auto found = name[0] ? mNames->find(name) : mNames->end();
        if (found == mNames->end())
            return 0;
        mMngr = int16_t(MEASUREPOINTSMNGR);
        mObjNo = found->second;
        mCurObj.Set(MEASUREPOINTSMNGR, mObjNo, name);
        return 1;
    }
    if (mKind == TSKIND_NETWORK) {
        mMngr = int16_t(GENMNGR);
        mObjNo = 0;
        return 1;
    }
    if (!mRefMap) {
        AssertFailed("map", __FILE__, __LINE__);
        return -1;
    }
    CClientID id;
    if (id.ReadWriteRec(mTable, mRefMap.get(), 0, 0) != 0)
        return -1;
    if (!id.ObjExists())
        return 0;
    mMngr = int16_t(id.mTyp);
    mObjNo = id.mArrNo;
    mCurObj = id;
    return 1;
}

void CTimeSeriesReader::TrackGrouping()
{
    const bool same = mMngr == mPrevMngr && mObjNo == mPrevObjNo;
    if (mGrouped && !same)
        mDayOffset = mPrevHour = 0;
    if (same)
        mGrouped = 1;
    mPrevMngr = mMngr;
    mPrevObjNo = mObjNo;
}

int CTimeSeriesReader::ReadHours(char* text)
{
    if (mDelivered == 0)
        mFirstMidnight = Seconds(Midnight(*ParseTimeStamp(text, &mCurStamp, 0)));
    std::tm stamp{};
    ParseTimeStamp(text, &stamp, 0);
    std::tm raw = stamp;
    timegm(&stamp); // normalises the fields
    // A time of day carries no date, so no date bound passes it over.
    const bool clockOnly = IsClockOnlyText(text);
    if (!clockOnly && ((mFrom && Seconds(raw) < Seconds(*mFrom)) || (mTo && Seconds(raw) > Seconds(*mTo))))
        return 0;
    int h = 0, minutes = 0, seconds = 0;
    if (clockOnly) {
        const double v = std::atof(text);
        h = int(v);
        const long mmss = std::lround((v - h) * 10000.0);
        minutes = int(mmss / 100);
        seconds = int(mmss % 100);
        // A time of day carries no date: a time below the previous one is
        // on the next day.
        while (h + mDayOffset < mPrevHour)
            mDayOffset += 24;
        h += mDayOffset;
    } else {
        const long total = long(Seconds(stamp) - mFirstMidnight);
        h = int(total / 3600);
        minutes = int((total % 3600) / 60);
    }
    mPrevStamp = stamp;
    if (mDelivered == 0)
        mFirstDate = stamp;
    mLastDate = stamp;
    mCurTime = float(h) + float(minutes) / 60.0f + float(seconds) / 3600.0f;
    if (mCurTime < mEarliest)
        mEarliest = mCurTime;
    mPrevHour = h;
    ++mDelivered;
    return 1;
}

int CTimeSeriesReader::NextBlockRecord(int* recNo)
{
    const long count = long(mTable->RecCount());
    do {
        if (++mNextObj == mObjects->end()) {
            mNextObj = mObjects->begin();
            mBlockBase += mBlockLen;
            if (mShowProgress &&
                StatusProgress(500, 1, *recNo, count, GetStr1(1287), long(*recNo), count, MngrName(mKind)))
                return -1;
        }
    } while (mNextObj->second < 0 && mBlockBase < count);
    *recNo = mBlockBase + mNextObj->second;
    return *recNo < count ? 0 : -1;
}

int CTimeSeriesReader::NoteRequested(int recNo)
{
    const auto it = mObjects->find({mMngr, mObjNo});
    if (it == mObjects->end())
        return 0;
    if (mBlockBase > 0)
        return 1;
    if (it->second < 0) {
        it->second = recNo;
    } else if (mBlockTable && recNo > it->second) {
        mBlockLen = recNo - it->second;
        mBlockBase = mBlockLen;
        mNextObj = it;
    }
    return 1;
}

int CTimeSeriesReader::ReadNext(int* recNo)
{
    if (!mTable || !mTimeFld.FldFound())
        return -1;
    const long count = long(mTable->RecCount());
    if (mBlockBase > 0) {
        if (NextBlockRecord(recNo) < 0)
            return -1;
    } else if (mShowProgress &&
               StatusProgress(100, 1, *recNo, count, GetStr1(1287), long(*recNo), count, MngrName(mKind))) {
        return -1;
    }
    if (*recNo < 0 || *recNo >= count || mTable->ReadRec(*recNo) < 0)
        return -1;
    if (mTable->GetDel())
        return 0;
    const int found = ReadObject();
    if (found <= 0)
        return found;
    if (mKind != TSKIND_NETWORK)
        TrackGrouping();
    if (mObjects && !NoteRequested(*recNo))
        return 0;
    char text[256] = {};
    mTable->GetText(mTimeFld.FldNo(), text);
    return ReadHours(text);
}
