// Collecting the identifiers of a network read: the queues between the
// table readers and the collectors, the three collector jobs on their own
// pool, and the start and end of a collection.
#include "SOURCE/netmodel/ObjIDIndex.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/CmdLine.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iterator>
#include <mutex>

CCollectorQueueTable gIDCollectQueues;
CCollectorQueue gNoFldIDQueue(5, IDQUEUE_NOFLDIDS);
CCollectorQueue gLocalIDQueue(6, IDQUEUE_LOCALIDS);
CMultiThreader gIDCollectPool;
std::atomic<int> gIDCollectState{0};

namespace {

constexpr const char* kSrc = "KYXIDLST";
// The command-line option ThreadExOptions.
constexpr int kCmdOptThreadExOptions = 40;
constexpr int kCollectorThreads = 3;
constexpr int kTxtCollecting = 3634;
// An idle collector sleeps until a batch of work has gathered in a queue
// or the readers finish; the bound lets it take a smaller batch meanwhile.
// Waking for every single record would make readers and collectors trade
// the queues' locks record by record.
constexpr auto kIdleBound = std::chrono::milliseconds(100);
constexpr size_t kWakeBatch = 2048;
// Records a reader gathers before it hands them to the queues, and records
// a collector indexes between two advances of the progress count.
constexpr size_t kBatchRecords = 4096;

// The batch scope open on this thread.
thread_local CCollectorBatchScope* tBatchScope = nullptr;

// The letters of ThreadExOptions, taken when a collection starts: "O" gives
// the queues' memory back once emptied, "#" gives every manager index a
// ZOLVEX-ID queue of its own.
std::atomic<bool> gReleaseQueueMemory{false};
std::atomic<bool> gQueuePerType{false};

void ReadThreadExOptions()
{
    const char* letters = "";
    if (gCmndLine && gCmndLine->IsGiven(kCmdOptThreadExOptions))
        letters = gCmndLine->Text(kCmdOptThreadExOptions);
    const auto has = [letters](char c) {
        for (const char* p = letters; *p; ++p)
            if (std::toupper(static_cast<unsigned char>(*p)) == c)
                return true;
        return false;
    };
    gReleaseQueueMemory = has('O');
    gQueuePerType = has('#');
}

int IsBlank(const std::string& text)
{
    return IsBlankStr(text.c_str());
}

// The collectors' wake-up: a count that every full batch in a queue and
// every change of the collection state raises.
std::mutex gWakeMutex;
std::condition_variable gWakeCond;
uint64_t gWakeCount = 0;

void WakeCollectors()
{
    {
        std::lock_guard lock(gWakeMutex);
        ++gWakeCount;
    }
    gWakeCond.notify_all();
}

uint64_t WakeCount()
{
    std::lock_guard lock(gWakeMutex);
    return gWakeCount;
}

// Waits until the count moves on from `seen`.
void WaitForWork(uint64_t seen)
{
    std::unique_lock lock(gWakeMutex);
    gWakeCond.wait_for(lock, kIdleBound, [seen] { return gWakeCount != seen; });
}

} // namespace

CCollectorQueue::CCollectorQueue(int critSect, int kind)
    : mCritSect(critSect), mKind(kind), mQueue(std::make_unique<CCollectorList>())
{
}

CCollectorQueue::~CCollectorQueue()
{
    Clear();
    mQueue.reset();
}

void CCollectorQueue::Push(IdCollectItem item)
{
    bool batchFull = false;
    {
        CCritSectLock lock(mCritSect);
        mQueue->push_back(std::move(item));
        batchFull = mQueue->size() == kWakeBatch;
    }
    if (batchFull)
        WakeCollectors();
}

void CCollectorQueue::PushAll(CCollectorList& items)
{
    if (items.empty())
        return;
    {
        CCritSectLock lock(mCritSect);
        if (mQueue->empty())
            mQueue->swap(items);
        else
            mQueue->insert(mQueue->end(), std::make_move_iterator(items.begin()),
                           std::make_move_iterator(items.end()));
    }
    items.clear();
    WakeCollectors();
}

int CCollectorQueue::SwapOut(std::unique_ptr<CCollectorList>& local)
{
    if (!local) {
        AssertFailed("local", kSrc, __LINE__);
        return 0;
    }
    CCritSectLock lock(mCritSect);
    if (mQueue->empty())
        return 0;
    mQueue.swap(local);
    return 1;
}

size_t CCollectorQueue::Size()
{
    CCritSectLock lock(mCritSect);
    return mQueue->size();
}

void CCollectorQueue::Clear()
{
    if (mQueue)
        *mQueue = CCollectorList();
}

CCollectorQueue* CCollectorQueueTable::GetOrCreate(int slot)
{
    if (CCollectorQueue* queue = Get(slot))
        return queue;
    const int critSect = slot + IDQUEUE_FIRST_CRITSECT;
    CCritSectLock lock(critSect);
    // A second look: another reader may have made it meanwhile.
    if (CCollectorQueue* queue = Get(slot))
        return queue;
    mOwned[size_t(slot)] = std::make_unique<CCollectorQueue>(critSect, IDQUEUE_ZOLVEXIDS);
    mSlots[size_t(slot)].store(mOwned[size_t(slot)].get(), std::memory_order_release);
    return mOwned[size_t(slot)].get();
}

void CCollectorQueueTable::Clear()
{
    for (size_t i = 0; i < mSlots.size(); ++i) {
        mSlots[i].store(nullptr, std::memory_order_release);
        mOwned[i].reset();
    }
}

size_t CCollectorQueueTable::Waiting() const
{
    size_t n = 0;
    for (int i = 0; i < IDQUEUE_SLOTS; ++i)
        if (CCollectorQueue* queue = Get(i))
            n += queue->Size();
    return n;
}

CZolvexIDCollectThread::CZolvexIDCollectThread(const CZolvexIDCollectThread& other)
    : CZOLVEXThread(other), mQueueTable(other.mQueueTable), mQueue(other.mQueue), mPending(other.mPending.load())
{
    if (other.localQueue)
        localQueue = std::make_unique<CCollectorList>(*other.localQueue);
}

CCollectorQueue* CZolvexIDCollectThread::Source() const
{
    if (mQueue || !mQueueTable)
        return mQueue;
    for (int i = 0; i < IDQUEUE_SLOTS; ++i) {
        CCollectorQueue* queue = mQueueTable->Get(i);
        if (queue && queue->Size() > 0)
            return queue;
    }
    return nullptr;
}

void CZolvexIDCollectThread::Handle(int kind, IdCollectItem& record)
{
    switch (kind) {
    case IDQUEUE_ZOLVEXIDS:
        // The local IDs travel through their own queue and collector.
        record.localID.clear();
        AddToAllZOLVEXIDIndex(record);
        break;
    case IDQUEUE_NOFLDIDS:
        AddToNoFldIDIndex(record);
        break;
    case IDQUEUE_LOCALIDS:
        if (CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(record.typ) : nullptr)
            arr->AddLocalID(record.localID.c_str(), record.objNo, 0);
        break;
    default:
        InternalError("unknown collector queue kind", kind, kSrc, __LINE__);
        break;
    }
}

void CZolvexIDCollectThread::Run()
{
    localQueue = std::make_unique<CCollectorList>();
    TraceMsg(1, "### CCollectorQueue Created localQueue at %08x\n",
             unsigned(reinterpret_cast<uintptr_t>(localQueue.get())));
    for (;;) {
        // The wake count before the look at the queues: a batch that fills
        // or a state change after the look raises it, so the wait below
        // cannot miss either.
        const uint64_t seen = WakeCount();
        // The state first: once it reads 0, every record has been queued.
        const int state = gIDCollectState.load();
        CCollectorQueue* source = Source();
        if (state == -1)
            break;
        if (state == 0 && (!source || source->Size() == 0))
            break;
        if (!source || !source->SwapOut(localQueue)) {
            WaitForWork(seen);
            continue;
        }
        mPending = int(localQueue->size());
        size_t unreported = 0;
        while (!localQueue->empty()) {
            IdCollectItem item = std::move(localQueue->front());
            localQueue->pop_front();
            --mPending;
            Handle(source->Kind(), item);
            if (++unreported == kBatchRecords && mOwner) {
                mOwner->AddProgress(int(unreported));
                unreported = 0;
            }
        }
        if (unreported > 0 && mOwner)
            mOwner->AddProgress(int(unreported));
        ZLX_ASSERT(localQueue->empty());
        if (gReleaseQueueMemory)
            *localQueue = CCollectorList();
    }
    localQueue.reset();
}

CCollectorBatchScope::CCollectorBatchScope(CKyxObjArr* ownArr) : mOwnArr(ownArr), mOuter(tBatchScope)
{
    tBatchScope = this;
}

CCollectorBatchScope::~CCollectorBatchScope()
{
    Flush();
    tBatchScope = mOuter;
}

CCollectorBatchScope* CCollectorBatchScope::Current()
{
    return tBatchScope;
}

void CCollectorBatchScope::Add(CCollectorQueue* queue, IdCollectItem record)
{
    auto it = std::find_if(mLists.begin(), mLists.end(), [queue](const auto& l) { return l.first == queue; });
    if (it == mLists.end()) {
        mLists.emplace_back(queue, CCollectorList());
        it = std::prev(mLists.end());
    }
    it->second.push_back(std::move(record));
    if (++mGathered >= kBatchRecords)
        Flush();
}

void CCollectorBatchScope::Flush()
{
    for (auto& [queue, records] : mLists)
        queue->PushAll(records);
    mGathered = 0;
}

void EnqueueCollectorRecord(IdCollectItem record)
{
    CCollectorBatchScope* batch = CCollectorBatchScope::Current();
    const auto hand = [batch](CCollectorQueue* queue, IdCollectItem r) {
        if (batch)
            batch->Add(queue, std::move(r));
        else
            queue->Push(std::move(r));
    };
    bool localID = !IsBlank(record.localID);
    if (localID && batch && batch->OwnArr() && batch->OwnArr()->MngrIndex() == record.typ) {
        // This thread reads the type's whole table: its local IDs are filed
        // here, in record order.
        batch->OwnArr()->AddLocalID(record.localID.c_str(), record.objNo, 0);
        localID = false;
    }
    if (!gApplSetup.LowMem && !IsBlank(record.id)) {
        CCollectorQueue* queue = &gNoFldIDQueue;
        if (record.hasIDFld) {
            const int slot = gQueuePerType && record.typ < IDQUEUE_SLOTS ? int(record.typ) : 0;
            queue = gIDCollectQueues.GetOrCreate(slot);
        }
        if (localID)
            hand(queue, record);
        else
            hand(queue, std::move(record));
    }
    if (localID)
        hand(&gLocalIDQueue, std::move(record));
}

void StartIDCollection()
{
    CreateIDIndexes();
    if (gSingleThreadMode)
        return;
    gIDCollectQueues.Clear();
    gNoFldIDQueue.Clear();
    gLocalIDQueue.Clear();
    ReadThreadExOptions();
    if (gIDCollectPool.Start(kCollectorThreads) != 0 || gIDCollectPool.mThreadCount != kCollectorThreads) {
        // Without collectors every identifier is indexed where it is read.
        gIDCollectPool.Stop();
        TraceMsg(0, "StartIDCollection: no collector threads; identifiers are indexed at once\n");
        return;
    }
    gIDCollectState = 1;
    gIDCollectStopHook = [](int abort) { return FinishIDCollection(abort, nullptr); };
    CZolvexIDCollectThread tableJob(&gIDCollectQueues);
    CZolvexIDCollectThread noFldJob(&gNoFldIDQueue);
    CZolvexIDCollectThread localJob(&gLocalIDQueue);
    gIDCollectPool.Execute(&tableJob, 0, nullptr);
    gIDCollectPool.Execute(&noFldJob, 0, nullptr);
    gIDCollectPool.Execute(&localJob, MT_IGNORECANCEL, nullptr);
}

int FinishIDCollection(int abort, CStatusWindow* statusWin)
{
    if (gIDCollectState.load() != 1)
        return 0;
    gIDCollectState = abort ? -1 : 0;
    WakeCollectors();
    size_t work = gNoFldIDQueue.Size() + gLocalIDQueue.Size() + gIDCollectQueues.Waiting();
    for (int i = 0; i < std::min(kCollectorThreads, gIDCollectPool.mUsedThreadsCount); ++i)
        if (auto* job = dynamic_cast<CZolvexIDCollectThread*>(gIDCollectPool.GetThreadObj(i)))
            work += size_t(std::max(job->Pending(), 0));
    TraceMsg(1, "FinishIDCollection(%d): %d identifiers still to index\n", abort, int(work));
    gIDCollectPool.SetTotal(int(work));
    gIDCollectPool.AddProgress(-gIDCollectPool.Position());
    gIDCollectPool.WaitForAll(kTxtCollecting, nullptr, statusWin);
    gIDCollectPool.Stop();
    gIDCollectQueues.Clear();
    // Records an abort left behind are dropped.
    if (abort || gReleaseQueueMemory) {
        gNoFldIDQueue.Clear();
        gLocalIDQueue.Clear();
    }
    return 0;
}
