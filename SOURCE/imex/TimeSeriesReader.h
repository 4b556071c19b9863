// The reader of time-series tables: dBASE tables of measured values or
// time-dependent results whose records each name the object they belong
// to and carry its time in the column "TIME". Walked record by record, it
// delivers the records of the requested objects with their time in hours
// from midnight of the table's first day, and passes over the others.
// Result tables written one block per time step (the objects in the same
// order in each block) are read block-wise once the block length is
// known: one record per requested object and block.
#pragma once

#include "SOURCE/objects/ClientID.h"
#include "SOURCE/tables/CFldRef.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>

class CDbObj;
class CFldMap;

// Kinds besides a manager index: measuring points by name, and values of
// the whole network.
inline constexpr int16_t TSKIND_MEASNAME = 'K';
inline constexpr int16_t TSKIND_NETWORK = 'L';

class CTimeSeriesReader {
public:
    // Requested objects by (manager index, object number); the value is
    // the number of the object's first record, -1 until it is met.
    using ObjSet = std::map<std::pair<int16_t, int32_t>, int32_t>;
    using NameMap = std::map<std::string, int32_t>;

    // The column "TIME" must exist in table (an assertion
    // "dateTimeFld.FldFound()" otherwise, and every ReadNext stops).
    // Neither table, objects nor names are owned; from and to (may be
    // null) bound the times delivered.
    CTimeSeriesReader(int16_t kind, CDbObj* table, ObjSet* objects, const NameMap* names, int showProgress,
                      const std::tm* from, const std::tm* to);
    ~CTimeSeriesReader();
    CTimeSeriesReader(const CTimeSeriesReader&) = delete;
    CTimeSeriesReader& operator=(const CTimeSeriesReader&) = delete;

    // Record *recNo: 1 delivered (its object in mMngr and mObjNo, its time
    // in mCurTime), 0 passed over, -1 stop (positioning failed, no TIME
    // column, the end of the blocks, or the user cancelled the progress).
    // In block mode the reader chooses the record itself and puts its
    // number into *recNo, so that the caller's counter follows it.
    int ReadNext(int* recNo);
    // 1 once the block length is known.
    int InBlockMode() const { return mBlockBase > 0 ? 1 : 0; }

    int16_t mKind;
    int32_t mDelivered = 0;
    CClientID mCurObj;
    // Hours of the last delivered record, and the smallest delivered.
    float mCurTime = 0;
    float mEarliest = 1.0e20f;
    int16_t mMngr = 0;
    int32_t mObjNo = 0;
    // The dates of the first and of the last delivered record.
    std::tm mFirstDate{};
    std::tm mLastDate{};

private:
    // The record's object into mMngr/mObjNo: 1 found, 0 pass over, -1 stop.
    int ReadObject();
    // The hours of the time text; 0 outside the bounds, else 1.
    int ReadHours(char* text);
    void TrackGrouping();
    // Block mode: the record of the next requested object into *recNo;
    // -1 at the end of the table or on a cancel.
    int NextBlockRecord(int* recNo);
    // Not yet in block mode: notes the object's first record and, when it
    // is met again in a table written in time-step blocks, starts block
    // mode. 0 when the object was not requested.
    int NoteRequested(int recNo);

    CDbObj* mTable;
    ObjSet* mObjects;
    const NameMap* mNames;
    int mShowProgress;
    // 1 when the element type's result tables are written in time-step
    // blocks.
    int mBlockTable = 0;
    // Record number where the current block starts (0 until the block
    // length is known) and the records per block.
    int32_t mBlockBase = 0;
    int32_t mBlockLen = 0;
    ObjSet::iterator mNextObj;
    const std::tm* mFrom;
    const std::tm* mTo;
    CFldRef mTimeFld{"TIME"};
    // The element type's field map with its object reference columns
    // resolved in this table (the element's own table may lack them).
    std::unique_ptr<CFldMap> mRefMap;
    int mGrouped = 0;
    int mPrevHour = 0;
    int mDayOffset = 0;
    int16_t mPrevMngr = -1;
    int32_t mPrevObjNo = -1;
    std::time_t mFirstMidnight = 0;
    std::tm mCurStamp{};
    std::tm mPrevStamp{};
};
