// The worker-thread pool: starting and stopping the workers, queuing jobs
// (divided into slices or one clone per worker), the waiting loop with
// progress, cancel and the workers' requests, and merging the clones.
//
// The Windows events become flags under one mutex with one condition
// variable shared by all pools: a start event is set by the owner and
// consumed by its worker, a finish event set by the worker and consumed by
// the owner's wait for all of them. A worker's request to the waiting
// thread wakes the wait at once. The abort flag, counters and the request
// are atomics or guarded by that mutex.
#include "SOURCE/base/MultiThreader.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "platform/kit/App.h"
#include "platform/os/SystemInfo.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include <pthread.h>

std::atomic<int (*)(int abort)> gIDCollectStopHook{nullptr};

namespace {

// The pool's lock and signal are never destroyed: worker threads still
// waiting when the program ends would otherwise block the exit in the
// condition variable's destructor.
std::mutex& sPoolMutex = *new std::mutex;
std::condition_variable& sPoolCv = *new std::condition_variable;

// A worker's request to the waiting thread (one at a time).
struct Request {
    const std::function<int()>* fn = nullptr;
    int answer = RUN_REQUEST_CANCELLED;
    bool finished = false;
};
Request* sRequest = nullptr; // guarded by sPoolMutex

std::atomic<int> sDialogsShown{0};
// Pools whose owner is inside the waiting loop right now.
std::atomic<int> sPoolsWaiting{0};

// The element type's name for the worker's start line; "?" for a type
// without a description (no report from a worker thread).
const char* MngrName(int mngrIndex)
{
    const char* tag = CurNetworkHooks().TypeIDTag(mngrIndex);
    return tag ? tag : "?";
}

// The low 32 bits of a thread's POSIX id, as trace lines show it.
unsigned ThreadTag(unsigned long id)
{
    return static_cast<unsigned>(id);
}

// Drops the pending request: the worker gets the cancelled answer.
void DropRequest()
{
    std::lock_guard lock(sPoolMutex);
    if (sRequest) {
        sRequest->answer = RUN_REQUEST_CANCELLED;
        sRequest->finished = true;
        sRequest = nullptr;
        sPoolCv.notify_all();
    }
}

// The pending request, or null.
Request* PendingRequest()
{
    std::lock_guard lock(sPoolMutex);
    return sRequest;
}

// Runs `request` on this (the waiting) thread when it is still pending.
void ServeRequest(Request* request)
{
    if (!request || PendingRequest() != request)
        return;
    const int answer = (*request->fn)();
    std::lock_guard lock(sPoolMutex);
    if (sRequest == request) {
        request->answer = answer;
        request->finished = true;
        sRequest = nullptr;
        sPoolCv.notify_all();
    }
}

} // namespace

// Defined after the mutex they use, so that they are stopped before it goes.
// Both are built before main and started first thing in main
// (StartGlobalThreaders): workers running from load time would be copied
// half-way into every forked process (the death tests), which could then
// hang on a lock a worker held.
CMultiThreader gMultiThreader;
CMultiThreader gMeasureThreader;

CMultiThreader::CMultiThreader(int threadCount)
{
    if (threadCount != 0)
        Start(threadCount);
}

CMultiThreader::~CMultiThreader()
{
    Stop();
}

int CMultiThreader::Start(int threadCount)
{
    if (mRunning) {
        AssertFailed("! mRunning", __FILE__, __LINE__);
        return -1;
    }
    if (mThreadCount != 0) {
        AssertFailed("mThreadCount == 0", __FILE__, __LINE__);
        return -1;
    }
    if (mUsedThreadsCount != 0) {
        AssertFailed("mUsedThreadsCount == 0", __FILE__, __LINE__);
        return -1;
    }
    int count = threadCount == -1 ? GetProcessorCount() : threadCount;
    count = std::clamp(count, 0, MAX_POOL_THREADS);
    for (int i = 0; i < count; ++i) {
        {
            std::lock_guard lock(sPoolMutex);
            mThreadData[i] = ThreadData{};
            mThreadData[i].number = i;
        }
        if (!mThread[i].Start(POOL_THREAD_STACK, [this, i] { WorkerThreadProc(i); })) {
            AssertFailed("mThread[i]", __FILE__, __LINE__);
            return -1;
        }
        mThreadCount = i + 1;
        TraceMsg(1, "CMultiThreader::Start(): Started Thread Id %08X\n", ThreadTag(mThread[i].NativeId()));
    }
    mThreadCount = count;
    TraceMsg(0, "CMultiThreader::Start(): created %d Threads\n", count);
    mRunning = 0;
    mFlags = 0;
    mUsedThreadsCount = 0;
    return 0;
}

void CMultiThreader::SignalStart(int i)
{
    std::lock_guard lock(sPoolMutex);
    mThreadData[i].startSignalled = true;
    sPoolCv.notify_all();
}

void CMultiThreader::WorkerThreadProc(int i)
{
    ThreadData& data = mThreadData[i];
    for (;;) {
        CZOLVEXThread* job = nullptr;
        {
            std::unique_lock lock(sPoolMutex);
            sPoolCv.wait(lock, [&] { return data.startSignalled; });
            data.startSignalled = false;
            job = data.threadObj;
            if (!job) {
                data.ended = true;
                sPoolCv.notify_all();
                break;
            }
        }
        job->mState = 0;
        {
            CCritSectLock lock(CRIT_SECT_TRACE);
            TraceMsg(1, " \t Thread %d Start with %s ", data.number, job->ClassName().c_str());
            if (auto* divided = dynamic_cast<CZOLVEXDividedGrafObjThread*>(job))
                TraceMsg(1, "for %s %6d-%6d\n", MngrName(divided->mMngrIndex), divided->mFirst,
                         divided->mLast);
            else
                TraceMsg(1, "\n");
        }
        job->mState = 2;
        job->Run();
        TraceMsg(1, " \t Thread %d (%d) Done\n", data.number, os::ThreadId());
        ++mDoneCount;
        job->mState = 3;
        std::lock_guard lock(sPoolMutex);
        data.finishSignalled = true;
        sPoolCv.notify_all();
    }
    TraceMsg(1, "Thread Id %08X terminating\n", ThreadTag(static_cast<unsigned long>(pthread_self())));
}

void CMultiThreader::Stop()
{
    std::array<CZOLVEXThread*, MAX_POOL_THREADS> left{};
    {
        std::lock_guard lock(sPoolMutex);
        for (int i = 0; i < mThreadCount; ++i) {
            left[i] = mThreadData[i].threadObj;
            mThreadData[i].threadObj = nullptr;
            mThreadData[i].startSignalled = true;
        }
        sPoolCv.notify_all();
    }
    // A worker blocked in RunOnWaitingThread gets its request dropped, so
    // that it can end.
    for (;;) {
        DropRequest();
        std::unique_lock lock(sPoolMutex);
        const auto allEnded = [&] {
            for (int i = 0; i < mThreadCount; ++i)
                if (!mThreadData[i].ended)
                    return false;
            return true;
        };
        if (sPoolCv.wait_for(lock, std::chrono::milliseconds(100), [&] { return allEnded() || sRequest; }) &&
            allEnded())
            break;
    }
    for (int i = 0; i < mThreadCount; ++i) {
        mThread[i].Join();
        delete left[i];
    }
    TraceMsg(0, "CMultiThreader::Stop(): destroyed %d Threads\n", mThreadCount);
    mThreadCount = 0;
    if (mFlags & MT_IDCOLLECT)
        if (auto* finish = gIDCollectStopHook.load())
            finish(1);
    mRunning = 0;
    mUsedThreadsCount = 0;
}

int CMultiThreader::RunInline(CZOLVEXThread* job, CZOLVEXThread* mergeTarget)
{
    if (mFlags & MT_DIVIDE) {
        if (!dynamic_cast<CZOLVEXDividedGrafObjThread*>(job)) {
            AssertFailed("myfunc", __FILE__, __LINE__);
            return -1;
        }
        std::unique_ptr<CZOLVEXThread> clone(job->Clone());
        if (!clone) {
            AssertFailed("threadObj", __FILE__, __LINE__);
            return 0;
        }
        auto* slice = static_cast<CZOLVEXDividedGrafObjThread*>(clone.get());
        mTotal = job->WorkCount();
        slice->mFirst = 1;
        slice->mLast = mTotal;
        clone->Run();
        clone->Merge(job);
        return 0;
    }
    job->Run();
    if (mergeTarget)
        job->Merge(mergeTarget);
    return 0;
}

// Slices of total / n objects (at least 1), the last thread taking the
// rest; at most one clone per object.
int CMultiThreader::QueueDivided(CZOLVEXThread* job)
{
    if (!dynamic_cast<CZOLVEXDividedGrafObjThread*>(job)) {
        AssertFailed("myfunc", __FILE__, __LINE__);
        return -1;
    }
    if (mUsedThreadsCount != 0) {
        AssertFailed("mUsedThreadsCount == 0", __FILE__, __LINE__);
        return -1;
    }
    if (!(mFlags & MT_KEEPCOUNTERS))
        mTotal = job->WorkCount();
    const int total = mTotal;
    const int n = mThreadCount;
    const int per = std::max(total / n, 1);
    const int count = std::min(total, n);
    for (int i = 0; i < count; ++i) {
        CZOLVEXThread* clone = job->Clone();
        if (!clone) {
            AssertFailed("threadObj", __FILE__, __LINE__);
            return 0;
        }
        auto* slice = static_cast<CZOLVEXDividedGrafObjThread*>(clone);
        slice->mFirst = per * i + 1;
        slice->mLast = i == n - 1 ? total : per * (i + 1);
        std::lock_guard lock(sPoolMutex);
        mThreadData[i].threadObj = clone;
        ++mUsedThreadsCount;
    }
    for (int i = 0; i < count; ++i)
        SignalStart(i);
    return 1;
}

int CMultiThreader::QueueOne(CZOLVEXThread* job)
{
    if (!(mFlags & MT_KEEPCOUNTERS))
        mTotal += job->WorkCount();
    CZOLVEXThread* clone = job->Clone();
    if (!clone) {
        AssertFailed("threadObj", __FILE__, __LINE__);
        return 0;
    }
    const int slot = mUsedThreadsCount;
    {
        std::lock_guard lock(sPoolMutex);
        mThreadData[slot].threadObj = clone;
        ++mUsedThreadsCount;
    }
    SignalStart(slot);
    return 1;
}

int CMultiThreader::Execute(CZOLVEXThread* job, int flags, CZOLVEXThread* mergeTarget)
{
    if (mRunning) {
        AssertFailed("! mRunning", __FILE__, __LINE__);
        return 0;
    }
    if (mUsedThreadsCount == 0) {
        if (!(flags & MT_KEEPCOUNTERS)) {
            mPosition = 0;
            mTotal = 0;
            mStartTime = GetLocalTimeMs();
            mAbort = 0;
            mWaiting = 0;
            sDialogsShown = 0;
        }
        mDoneCount = 0;
    }
    mFlags = flags;
    job->mOwner = this;
    if (!job->CanRun())
        return 0;
    // A pool without workers runs every job here, like a single-threaded one.
    if (gSingleThreadMode || mThreadCount == 0 || !job->RunThreaded())
        return RunInline(job, mergeTarget);
    if (mUsedThreadsCount >= mThreadCount) {
        AssertFailed("mUsedThreadsCount < mThreadCount", __FILE__, __LINE__);
        return -1;
    }
    const int queued = (flags & MT_DIVIDE) ? QueueDivided(job) : QueueOne(job);
    if (queued != 1)
        return queued;
    if (flags & MT_WAIT)
        WaitForAll(0, job, nullptr);
    return 1;
}

int CMultiThreader::WaitForAll(int captionTextId, CZOLVEXThread* mergeTarget, CStatusWindow* statusWin)
{
    char caption[256] = "";
    if (captionTextId != 0)
        LoadResString(captionTextId, caption, sizeof caption);
    return WaitAndReport(mergeTarget, statusWin, caption);
}

bool CMultiThreader::WaitForFinish(int ms)
{
    std::unique_lock lock(sPoolMutex);
    const auto allFinished = [&] {
        for (int i = 0; i < mUsedThreadsCount; ++i)
            if (!mThreadData[i].finishSignalled)
                return false;
        return true;
    };
    sPoolCv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return allFinished() || sRequest; });
    if (!allFinished())
        return false;
    for (int i = 0; i < mUsedThreadsCount; ++i)
        mThreadData[i].finishSignalled = false;
    return true;
}

// The progress line: divided batches show the position only; others name
// the running clones by their status texts.
void CMultiThreader::ShowProgress(CStatusWindow* statusWin, const char* caption)
{
    int answer = 0;
    if (mFlags & MT_DIVIDE) {
        if (IsStatusWinOpen() && !(mFlags & MT_SILENT))
            answer = BaseStatusProgress(0, 1, mPosition, mTotal, "%s", caption);
    } else {
        std::string texts;
        int running = 0;
        for (int i = 0; i < mUsedThreadsCount; ++i) {
            const CZOLVEXThread* clone = mThreadData[i].threadObj;
            if (!clone || clone->mState != 2)
                continue;
            ++running;
            if (const char* text = clone->StatusText(); text && *text)
                texts.append(text).append("; ");
        }
        texts.resize(std::min<size_t>(texts.size(), 255));
        char line[256];
        if (gTraceLevel != 0)
            std::snprintf(line, sizeof line, "%s (%d Threads): %s", caption, running, texts.c_str());
        else
            std::snprintf(line, sizeof line, "%s: %s", caption, texts.c_str());
        if (!(mFlags & MT_SILENT))
            answer = statusWin ? BaseWindowProgress(statusWin, 0, 1, mPosition, mTotal, line)
                               : BaseStatusProgress(0, 1, mPosition, mTotal, "%s", line);
    }
    if (answer != 0)
        mAbort = 1;
}

int CMultiThreader::WaitAndReport(CZOLVEXThread* mergeTarget, CStatusWindow* statusWin, const char* caption)
{
    if (mUsedThreadsCount == 0)
        return 0;
    mRunning = 1;
    caption = caption ? caption : "";
    if (!(mFlags & MT_KEEPCOUNTERS)) {
        BaseStatusResetPos();
        BaseStatusSetMax(mTotal);
    }
    mWaiting = 1;
    int result = 0;
    bool done = false;
    ++sPoolsWaiting;
    while (!done) {
        done = WaitForFinish(500);
        // Only a request seen before the display and the abort test is
        // served in this round; a later one waits for the next round.
        Request* request = PendingRequest();
        ShowProgress(statusWin, caption);
        if (mAbort && !(mFlags & MT_IGNORECANCEL)) {
            DropRequest();
            SetAbort();
            DropRequest();
            result = -1;
        }
        if (result == 0)
            ServeRequest(request);
        if (sDialogsShown != 0) {
            if (!gBatchMode && !(mFlags & MT_WAIT) && kit::IsAppRunning() && kit::IsGuiThread())
                xvt_app_process_pending_events();
            --sDialogsShown;
        }
    }
    --sPoolsWaiting;
    TraceMsg(1, " ### All Threads resumed after %f Miliseconds\n", GetLocalTimeMs() - mStartTime);
    if (gTraceLevel != 0 && !(mFlags & (MT_KEEPCOUNTERS | MT_SILENT)))
        BaseStatusProgress(0, 1, mPosition, mTotal, "%s", GetStr1(3680));
    for (int i = 0; i < mUsedThreadsCount; ++i) {
        CZOLVEXThread* clone = nullptr;
        {
            std::lock_guard lock(sPoolMutex);
            clone = mThreadData[i].threadObj;
            mThreadData[i].threadObj = nullptr;
        }
        if (clone && mergeTarget && result == 0)
            clone->Merge(mergeTarget);
        delete clone;
    }
    mRunning = 0;
    mUsedThreadsCount = 0;
    return result;
}

int CMultiThreader::SetAbort()
{
    mAbort = 1;
    return 0;
}

void CMultiThreader::AddProgress(int n)
{
    CCritSectLock lock(CRIT_SECT_DIALOGS, CRIT_SECT_DEFERRED);
    lock.Lock();
    mPosition += n;
}

void CMultiThreader::IncProgress()
{
    if (mFlags & MT_NOLOCKPROGRESS) {
        ++mPosition;
        return;
    }
    CCritSectLock lock(CRIT_SECT_DIALOGS);
    ++mPosition;
}

CZOLVEXThread* CMultiThreader::GetThreadObj(int i)
{
    if (i < 0 || i >= mUsedThreadsCount) {
        AssertFailed("index < mUsedThreadsCount", __FILE__, __LINE__);
        return nullptr;
    }
    std::lock_guard lock(sPoolMutex);
    return mThreadData[i].threadObj;
}

int RunOnWaitingThread(const std::function<int()>& fn)
{
    if (IsApplThread())
        return fn();
    Request request;
    request.fn = &fn;
    std::unique_lock lock(sPoolMutex);
    sPoolCv.wait(lock, [] { return sRequest == nullptr; });
    sRequest = &request;
    sPoolCv.notify_all();
    sPoolCv.wait(lock, [&] { return request.finished; });
    return request.answer;
}

void NotifyDialogShown()
{
    ++sDialogsShown;
}

int DialogsShownCount()
{
    return sDialogsShown.load();
}

int IsAnyPoolWaiting()
{
    return sPoolsWaiting.load() > 0 ? 1 : 0;
}

int IsMultipleOf5000(long n)
{
    return n != 0 && n % 5000 == 0 ? 1 : 0;
}

int IsStatusWinOpen()
{
    return 0;
}

int StatusCancelled()
{
    return 0;
}

int CMultiThreader::Restart(int count)
{
    Stop();
    return Start(count != 0 ? count : gThreadCount);
}

void StartGlobalThreaders()
{
    if (gMultiThreader.mThreadCount == 0)
        gMultiThreader.Start(-1);
    if (gMeasureThreader.mThreadCount == 0)
        gMeasureThreader.Start(1);
}
