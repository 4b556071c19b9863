// Background table-access threads: a divided worker job that reads one
// element type's table through its own copy of the table (own file handle,
// own read-ahead window), the reader of the measured values table that turns
// each record into a measurement item, and the collector that takes the
// items from a locked queue into the caller's result set.
//
// The caller (the measurement reading of the calculation control) owns the
// name map, the result set, the time set, the queue and the two jobs: it
// queues the reader divided on a reader pool and the collector on a
// one-thread pool, waits for the readers, then for the collector, and reads
// the two error counts.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ZOLVEXThread.h"
#include "SOURCE/shell/LockedQueue.h"
#include "SOURCE/tables/CDbObj.h"

#include <atomic>
#include <map>
#include <set>
#include <string>

// The critical section of the measurement queue.
inline constexpr int CRIT_SECT_MESSQUEUE = 7;

// One measured value: the measuring point's object number, the record
// number in the measured values table (from 0) and the time.
struct MessItem {
    int ObjNo = 0;
    int RecNo = 0;
    CTTime Time;
};

// By object number, then by time.
struct MessItemLess {
    bool operator()(const MessItem& a, const MessItem& b) const
    {
        if (a.ObjNo != b.ObjNo)
            return a.ObjNo < b.ObjNo;
        return CTTimeLess(a.Time, b.Time) != 0;
    }
};
struct CTTimeOrder {
    bool operator()(const CTTime& a, const CTTime& b) const { return CTTimeLess(a, b) != 0; }
};

using MessNameMap = std::map<std::string, MessItem>;
using MessResultSet = std::set<MessItem, MessItemLess>;
using MessTimeSet = std::set<CTTime, CTTimeOrder>;
using MessQueue = CLockedQueue<MessItem>;

// A record of the balancing with measurements: a key and three pairs of a
// time and an index.
class CMessRecTimes {
public:
    explicit CMessRecTimes(int key);

    int mKey;
    CTTime mTime[3];
    int mIndex[3];
};

// A divided job over the records of one element type's table; every clone
// reads through its own copy of the table. Abstract: no Clone, no Run.
class CMultipleDBAccessThread : public CZOLVEXDividedGrafObjThread {
public:
    // Copies the table of manager `mngrIndex` with `copyFlag`.
    CMultipleDBAccessThread(int16_t mngrIndex, int copyFlag);
    // Copies the other's copy again: every clone opens the file anew.
    CMultipleDBAccessThread(const CMultipleDBAccessThread& other);
    ~CMultipleDBAccessThread() override;

    // The element type's display name.
    const char* StatusText() const override;
    // Always worth threads: split whatever the record count.
    int RunThreaded() override { return 1; }
    // The record count of the table.
    int WorkCount() override;

    CDbObj mDB;
    int mCopyFlag;
};

class CMessAppDataCollectThread;

// Reads measured values: one item per record with a known, non-blank
// measuring point.
class CMessDataReadThread : public CMultipleDBAccessThread {
public:
    CMessDataReadThread(int16_t mngrIndex, CMessAppDataCollectThread* collector, const MessNameMap* nameMap);
    CMessDataReadThread(const CMessDataReadThread& other);

    CZOLVEXThread* Clone() const override { return new CMessDataReadThread(*this); }
    void Run() override;
    void Merge(CZOLVEXThread* target) override;

    const MessNameMap* mNameMap;
    CMessAppDataCollectThread* mCollector;
    int mErrorCount = 0;

private:
    // Reads record i into an item; false when it gives none.
    bool ReadItem(int32_t i, CFldRef& pointRef, CFldRef& timeRef, MessNameMap::const_iterator& last, MessItem& item);
};

// Takes the items from the queue into the result set, counting duplicates,
// and collects the times of marked measuring points.
class CMessAppDataCollectThread : public CZOLVEXThread {
public:
    CMessAppDataCollectThread(MessResultSet* resultSet, MessQueue* queue, MessTimeSet* timeSet);
    CMessAppDataCollectThread(const CMessAppDataCollectThread& other);

    CZOLVEXThread* Clone() const override { return new CMessAppDataCollectThread(*this); }
    void Run() override;
    void Merge(CZOLVEXThread* target) override;

    // Enters one item (called by Run, or by the readers in single-thread
    // mode).
    void Process(const MessItem& item);

    MessResultSet* mResultSet;
    MessQueue* mQueue;
    MessTimeSet* mTimeSet;
    std::atomic<int> mErrorCount{0};
};
