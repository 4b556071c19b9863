// The result archive of the time-dependent simulation: the result store
// of a run, the writer jobs on the result writers' pool, the writing and
// reading back of one stored time and the reset of the result tables.
#include "SOURCE/calcrun/ResultArchive.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcBusyScope.h"
#include "SOURCE/calcrun/ResultTimeLabel.h"
#include "SOURCE/calcrun/ResultWriters.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/imex/ArchiveStepRows.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <atomic>

int gQelaGridSteps = 1;

namespace {

constexpr int kTxtWritingResults = 1231;
constexpr int kTxtProgress = 2164;
constexpr int kTxtWaiting = 3635;
constexpr uint16_t kGenParams = 12;
// The first failure of a type that was prepared but never ran (the pool's
// work was aborted).
constexpr int kNotWritten = -2;

std::atomic<CQelaResultStore*> sgObject{nullptr};

CKyxObjArr* Mngr(uint16_t type)
{
    if (!gNetzMngr || type < 1 || type > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(type);
}

// The type's table when it is open, else null.
CKyxDbObj* OpenTable(uint16_t type)
{
    CKyxObjArr* mngr = Mngr(type);
    return mngr && mngr->HasOwnTableFile() ? mngr->DB() : nullptr;
}

uint16_t ElementTypeOf(uint16_t resultType)
{
    return uint16_t(gElementMngr->Get(resultType)->mResultMngr);
}

bool IsSlot(uint16_t type)
{
    return type > 0 && type < kResultStoreSlots;
}

void OpenStatus(int textId)
{
    const int32_t total = CountArchiveRecords();
    StatusSetMax(total);
    (void)StatusProgress(0, 0, 0, total, "%s", GetStr1(textId));
}

// The pool must have a free worker for the next job: a full pool finishes
// its batch first.
void MakeRoom(CMultiThreader& pool)
{
    if (pool.mThreadCount > 0 && pool.mUsedThreadsCount >= pool.mThreadCount)
        (void)pool.WaitForAll(kTxtWaiting, nullptr, nullptr);
}

// Caches every field of the table; the arrays a writer job sized for the
// run (a table it had to open) are kept, not allocated a second time.
int CacheInFull(CKyxDbObj& db)
{
    db.SetupCaches();
    if (db.AllocCaches(1, 0) != 0) {
        db.FreeCaches();
        return -1;
    }
    return 0;
}

} // namespace

std::vector<uint16_t> ResultTypes()
{
    std::vector<uint16_t> types;
    if (!gElementMngr)
        return types;
    for (int t = 1; t <= gElementMngr->Count() && t < kResultStoreSlots; ++t)
        if (gElementMngr->HasDesc(t) && gElementMngr->Get(t)->mResultMngr != 0)
            types.push_back(uint16_t(t));
    return types;
}

CQelaResultStore::CQelaResultStore()
{
    CQelaResultStore* none = nullptr;
    if (!sgObject.compare_exchange_strong(none, this))
        InternalError("! sgObject", 0, __FILE__, __LINE__);
    for (uint16_t t : ResultTypes()) {
        if (t == kMeasureDataResults || t == kNetParamResults)
            continue;
        CKyxDbObj* db = OpenTable(t);
        if (!db)
            continue;
        db->SetCachingMode(CACHE_FULL, int16_t(ElementTypeOf(t)));
        if (CacheInFull(*db) != 0 || db->UnLink() != 0) {
            // The table stays on its file: records then go there directly.
            TraceMsg(0, "CQelaResultStore: \"%s\" stays attached to its file\n", db->FileName());
            db->SetCachingMode(CACHE_RELEASED, int16_t(ElementTypeOf(t)));
            continue;
        }
        mDetached.push_back(t);
    }
}

CQelaResultStore::~CQelaResultStore()
{
    for (uint16_t t : mDetached) {
        CKyxObjArr* mngr = Mngr(t);
        if (mngr && mngr->HasDB() && mngr->DB()->IsUnLinked() == 1)
            mngr->DB()->ReLink();
    }
    CQelaResultStore* self = this;
    sgObject.compare_exchange_strong(self, nullptr);
}

const std::vector<FldMatch>& CQelaResultStore::Match(uint16_t resultType, CDbObj* resultTable, CDbObj* elementTable)
{
    static const std::vector<FldMatch> kNone;
    if (!IsSlot(resultType))
        return kNone;
    if (!mMatched[resultType]) {
        mMatch[resultType] = MatchArchiveFlds(resultTable, elementTable);
        mMatched[resultType] = true;
    }
    return mMatch[resultType];
}

void CQelaResultStore::MarkPending(uint16_t resultType)
{
    if (IsSlot(resultType))
        mLast[resultType] = kNotWritten;
}

void CQelaResultStore::MarkSkipped(uint16_t resultType)
{
    if (IsSlot(resultType))
        mLast[resultType] = 0;
}

void CQelaResultStore::NoteResult(uint16_t resultType, int result)
{
    if (IsSlot(resultType))
        mLast[resultType] = result;
}

int CQelaResultStore::FinishTime()
{
    int failed = 0;
    for (size_t t = 1; t < mLast.size(); ++t) {
        if (mLast[t] == 0)
            continue;
        ++failed;
        if (mFailure[t] == 0)
            mFailure[t] = mLast[t];
        mLast[t] = 0;
    }
    return failed;
}

std::vector<std::pair<uint16_t, int>> CQelaResultStore::FailedResultTypes() const
{
    std::vector<std::pair<uint16_t, int>> failed;
    for (int t = 1; t < kResultStoreSlots; ++t)
        if (mFailure[size_t(t)] != 0)
            failed.emplace_back(uint16_t(t), mFailure[size_t(t)]);
    return failed;
}

CQelaResultStore* QelaResultStore()
{
    CQelaResultStore* store = sgObject.load();
    if (!store)
        InternalError("sgObject", 0, __FILE__, __LINE__);
    return store;
}

int CResultWriterThread::Prepare()
{
    if (!gElementMngr || !gElementMngr->HasDesc(mResultType))
        return 0;
    mElementType = ElementTypeOf(mResultType);
    mElementTable = OpenTable(mElementType);
    mPrepared = 0;
    if (!mElementTable || mElementTable->RecCount() <= 0)
        return 0;
    const bool wasOpen = OpenTable(mResultType) != nullptr;
    if (!wasOpen)
        (void)PrepareMngrEx(mResultType, 1, 0, 0, 0, nullptr);
    CKyxDbObj* result = OpenTable(mResultType);
    if (!result) {
        if (!IsApplThread() && mOwner)
            mOwner->SetAbort();
        return 0;
    }
    // Opening may have cached the table already: its arrays grow to the
    // run's size.
    if (!wasOpen)
        (void)result->AllocCaches(1, mElementTable->RecCount() * std::max(gQelaGridSteps, 1));
    mPrepared = 1;
    return 1;
}

int CResultWriterThread::WorkCount()
{
    return mElementTable ? int(mElementTable->RecCount()) : 0;
}

void CResultWriterThread::Run()
{
    CQelaResultStore* store = QelaResultStore();
    CKyxDbObj* result = OpenTable(mResultType);
    if (!store || !result || !mElementTable)
        return;
    const bool onGui = IsApplThread() != 0;
    int32_t done = 0;
    ArchiveAppendExtras extras;
    extras.match = &store->Match(mResultType, result, mElementTable);
    extras.timeLabel = mLabel;
    extras.every500 = [&] {
        done += kArchiveProgressStep;
        if (onGui)
            (void)StatusProgress(0, 1, done, WorkCount(), "%s", GetStr1(kTxtProgress));
        else if (mOwner)
            mOwner->AddProgress(kArchiveProgressStep);
    };
    const int r = WriteObjectsToArchive(mElementTable, result, nullptr, mElementType, 0, extras);
    store->NoteResult(mResultType, r);
    if (onGui)
        StatusAddPos(mElementTable->RecCount());
}

int ResetResultTables(int mode)
{
    GenFileParams* gen = gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->GenData() : nullptr;
    if (!gen)
        return -1;
    for (uint16_t t : ResultTypes()) {
        if (t == kMeasureDataResults)
            continue;
        CKyxObjArr* mngr = Mngr(t);
        if (!mngr)
            continue;
        if (mode != 0 && mngr->HasDB() && mngr->DB())
            mngr->DB()->SetCachingMode(mode, int16_t(ElementTypeOf(t)));
        (void)DeleteMngrFiles(t); // 0 for every type the network has
    }
    gen->ARCHRESULT = 0;
    return gNetzMngr->WriteGenData() == 0 ? 0 : -1;
}

int DeleteQelaResults()
{
    return ResetResultTables(0);
}

int WriteResultsOfTime(const CTTime& time)
{
    return WriteStepResults(ToSceneTime(time, 0));
}

int WriteStepResults(const CTTime& time)
{
    CQelaResultStore* store = QelaResultStore();
    if (!store || !gNetzMngr)
        return -1;
    CStatusWinCloser closer;
    OpenStatus(kTxtWritingResults);
    const std::string label = ResultTimeLabel(time);
    if (gNetzMngr->WriteGenData() != 0)
        TraceMsg(0, "WriteStepResults: the general parameters could not be written before %s\n", label.c_str());
    CMultiThreader& pool = gResultWriterPool;
    // The pool runs clones; the jobs themselves live until the batch ends.
    std::vector<CResultWriterThread> jobs;
    const std::vector<uint16_t> types = ResultTypes();
    jobs.reserve(types.size());
    for (uint16_t t : types) {
        if (t == kMeasureDataResults)
            continue;
        MakeRoom(pool);
        CResultWriterThread& job = jobs.emplace_back(label.c_str(), t);
        store->MarkPending(t);
        (void)pool.Execute(&job, 0, nullptr);
        if (!job.mPrepared)
            store->MarkSkipped(t);
    }
    (void)pool.WaitForAll(kTxtWaiting, nullptr, nullptr);
    const int failed = store->FinishTime();
    if (failed != 0)
        TraceMsg(0, "QELA WriteStepResults %s: the results of %d types were not written\n", label.c_str(), failed);
    return failed;
}

int LoadResultsOfTime(const CTTime& time)
{
    CStatusWinCloser closer;
    OpenStatus(kTxtWritingResults);
    // The restore is not a change of the network: no refresh of its state.
    CalcBusyScope busy;
    ResetTimeSeriesSceneFields();
    const std::string label = ResultTimeLabel(time);
    bool read = false;
    for (uint16_t t : ResultTypes()) {
        if (t == kMeasureDataResults)
            continue;
        const uint16_t elementType = ElementTypeOf(t);
        CKyxDbObj* element = OpenTable(elementType);
        CKyxDbObj* result = OpenTable(t);
        if (!element || element->RecCount() <= 0 || !result)
            continue;
        int32_t applied = 0;
        if (ApplyResultRows(t, element, result, label.c_str(), nullptr, nullptr, &applied) != 0)
            return -1;
        StatusAddPos(element->RecCount());
        read = read || applied > 0;
        // The general parameters live in memory as well.
        if (applied > 0 && elementType == kGenParams)
            RereadOwnerObjects(kGenParams);
    }
    return read ? 0 : -1;
}
