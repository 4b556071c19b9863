// The result archive of the time-dependent simulation: the result store of
// a run, the writer job that appends one result type's records for a
// stored time, the writing and reading back of one time, and the reset of
// the result tables. Each element type with results has a result type
// whose table takes one record per object and stored time, marked with
// the time label in TIME.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/ZOLVEXThread.h"
#include "SOURCE/tables/CDbObj.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CKyxDbObj;
class CMultiThreader;

// The result type of measurement data (never part of the archive) and of
// the general parameters (one record per time, not held in memory).
inline constexpr uint16_t kMeasureDataResults = 75;
inline constexpr uint16_t kNetParamResults = 76;
// Object types the store keeps a slot for.
inline constexpr int kResultStoreSlots = 128;

// The expected number of stored times of a run (1 .. 99), which sizes the
// result tables' caches; the simulation driver sets it.
extern int gQelaGridSteps;

// The result store of a run: while it exists, every open result table but
// the measurement data and the general parameters is held in full caching
// and detached from its file; destroying it attaches each of them again
// on every way out. It keeps per result type the column match from the
// result table to the element table (built on first use, each writer job
// only its own) and the failure of the writes of that type.
class CQelaResultStore {
public:
    CQelaResultStore();
    ~CQelaResultStore();
    CQelaResultStore(const CQelaResultStore&) = delete;
    CQelaResultStore& operator=(const CQelaResultStore&) = delete;

    const std::vector<FldMatch>& Match(uint16_t resultType, CDbObj* resultTable, CDbObj* elementTable);
    // The writing of a time: each type handed to the pool is pending until
    // its job notes its result (0 written, -1 caches, -5 append, -6 record
    // write); a type with nothing to write is skipped.
    void MarkPending(uint16_t resultType);
    void MarkSkipped(uint16_t resultType);
    void NoteResult(uint16_t resultType, int result);
    // Ends the writing of a time: a type still pending was not written
    // (-2). Keeps the first failure of each type; gives the number of
    // types that failed at this time.
    int FinishTime();
    // The result types whose records could not all be written this run,
    // with their first failure.
    std::vector<std::pair<uint16_t, int>> FailedResultTypes() const;
    // The tables the store detached.
    const std::vector<uint16_t>& DetachedTypes() const { return mDetached; }

private:
    std::array<std::vector<FldMatch>, kResultStoreSlots> mMatch;
    std::array<bool, kResultStoreSlots> mMatched{};
    std::array<int, kResultStoreSlots> mFailure{};
    std::array<int, kResultStoreSlots> mLast{};
    std::vector<uint16_t> mDetached;
};

// The store of the running simulation; without one the internal error
// "sgObject" is reported and null given.
CQelaResultStore* QelaResultStore();

// The job that appends the records of one result type for one stored
// time. Prepare runs on the calling thread (through CanRun), Run on a
// worker thread of the pool or, without workers, on the calling thread.
class CResultWriterThread : public CZOLVEXThread {
public:
    CResultWriterThread(const char* label, uint16_t resultType) : mLabel(label), mResultType(resultType) {}
    CResultWriterThread(const CResultWriterThread& other) = default;

    std::string ClassName() const override { return "CResultWriterThread"; }
    CZOLVEXThread* Clone() const override { return new CResultWriterThread(*this); }
    void Run() override;
    int CanRun() override { return Prepare(); }
    int WorkCount() override;
    // Finds the element table and opens the result table: 1 when there is
    // something to write, 0 when not.
    int Prepare();

    const char* mLabel; // not owned
    uint16_t mResultType;
    uint16_t mElementType = 0;
    CKyxDbObj* mElementTable = nullptr;
    int mPrepared = 0; // what Prepare gave last
};

// The result types of the open network (element types that name an
// element type), in ascending order.
std::vector<uint16_t> ResultTypes();

// For every result type but the measurement data: the table's caching
// mode set to mode (when not 0) and its files deleted; then ARCHRESULT 0
// in the general parameters, which are written. 0, or -1 without an open
// network or when the general parameters could not be written.
int ResetResultTables(int mode);
// The results of the time-dependent simulation deleted, as an outside
// calculation does before it reads its own: ResetResultTables without a
// caching mode.
int DeleteQelaResults();
// WriteStepResults of the stored form of time.
int WriteResultsOfTime(const CTTime& time);
// Appends the results of every result type but the measurement data for
// the time, one job per type on gResultWriterPool (on the calling thread
// when the pool has no workers). A type that fails does not stop the
// others: the store keeps it for the report at the end of the run. The
// number of result types that failed at this time (0: all written); -1
// without a result store.
int WriteStepResults(const CTTime& time);
// Restores the element records from the result records of the time: 0
// when records of at least one result table were restored, -1 when none
// were or a restore failed.
int LoadResultsOfTime(const CTTime& time);
