// The worker-thread pool: up to 64 worker threads, each woken by its own
// auto-reset start event and reporting through its own finish event. A
// batch is built by Execute (a job cloned per worker, or once), waited for
// by WaitAndReport on the owning (interface) thread, which meanwhile shows
// progress, handles cancel and runs the workers' requests; the clones are
// then merged in slot order and deleted.
#pragma once

#include "SOURCE/base/ZOLVEXThread.h"
#include "platform/os/Thread.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class CStatusWindow;

// Flags of Execute.
inline constexpr int MT_DIVIDE = 1;         // split the divided job over all threads
inline constexpr int MT_WAIT = 2;           // wait now, merging into the job itself
inline constexpr int MT_KEEPCOUNTERS = 4;   // no reset of progress, abort and waiting flags
inline constexpr int MT_IGNORECANCEL = 8;   // a cancel of the progress display does not abort
inline constexpr int MT_IDCOLLECT = 16;     // the jobs feed the object-id collection
inline constexpr int MT_NOLOCKPROGRESS = 32; // IncProgress takes no lock
inline constexpr int MT_SILENT = 64;        // no progress display, no closing text

inline constexpr int MAX_POOL_THREADS = 64;
// Stack of each worker; rounded up to whole pages (262144 bytes) when the
// thread is made.
inline constexpr size_t POOL_THREAD_STACK = 261120;

// The answer a worker's request gets when it is dropped (by an abort or by
// Stop) instead of being run.
inline constexpr int RUN_REQUEST_CANCELLED = -1;

class CMultiThreader {
public:
    // Zeroed; started at once with `threadCount` when it is not 0.
    explicit CMultiThreader(int threadCount = 0);
    ~CMultiThreader();
    CMultiThreader(const CMultiThreader&) = delete;
    CMultiThreader& operator=(const CMultiThreader&) = delete;

    // Starts `threadCount` workers (-1: one per processor; at most 64): 0,
    // or -1 on misuse or failure.
    int Start(int threadCount);
    // Ends all workers and deletes the clones left in their slots.
    void Stop();
    // Stops the pool and starts it again with `count` workers, or with
    // gThreadCount when `count` is 0: as Start.
    int Restart(int count);
    // Queues (or runs) a job: 1 queued, 0 ran on the calling thread or
    // refused, -1 misuse.
    int Execute(CZOLVEXThread* job, int flags, CZOLVEXThread* mergeTarget);
    // WaitAndReport with the caption of that text number (0: empty).
    int WaitForAll(int captionTextId, CZOLVEXThread* mergeTarget, CStatusWindow* statusWin);
    // Waits for the batch: 0, or -1 when it was aborted (nothing merged).
    int WaitAndReport(CZOLVEXThread* mergeTarget, CStatusWindow* statusWin, const char* caption);

    // Any thread: jobs poll the abort flag and stop early.
    int SetAbort();
    int IsAborted() const { return mAbort.load(); }
    // 1 once the caller has begun to wait for the batch.
    int IsWaiting() const { return mWaiting.load(); }
    void AddProgress(int n);
    void IncProgress();
    int Position() const { return mPosition.load(); }
    int Total() const { return mTotal.load(); }
    // Sets the progress total of work that was not counted when the jobs
    // were queued.
    void SetTotal(int n) { mTotal = n; }

    // The clone in slot i of the current batch.
    CZOLVEXThread* GetThreadObj(int i);

    int mThreadCount = 0;
    int mUsedThreadsCount = 0;
    int mRunning = 0;

private:
    struct ThreadData {
        CZOLVEXThread* threadObj = nullptr;
        int number = 0;
        bool startSignalled = false; // the auto-reset start event
        bool finishSignalled = false; // the auto-reset finish event
        bool ended = false;
    };

    void WorkerThreadProc(int i);
    void SignalStart(int i);
    // Waits up to `ms` for the finish events of the used slots (consumed
    // when all are set) or a worker's request; true when all finished.
    bool WaitForFinish(int ms);
    void ShowProgress(CStatusWindow* statusWin, const char* caption);
    int RunInline(CZOLVEXThread* job, CZOLVEXThread* mergeTarget);
    int QueueDivided(CZOLVEXThread* job);
    int QueueOne(CZOLVEXThread* job);

    std::array<os::Thread, MAX_POOL_THREADS> mThread;
    std::array<ThreadData, MAX_POOL_THREADS> mThreadData;
    int mFlags = 0;
    std::atomic<int> mDoneCount{0};
    std::atomic<int> mAbort{0};
    std::atomic<int> mWaiting{0};
    std::atomic<int> mTotal{0};
    std::atomic<int> mPosition{0};
    double mStartTime = 0;
};

// Worker side: hands `fn` to the thread that waits for the batch, which
// runs it inside its waiting loop; gives fn's answer, or
// RUN_REQUEST_CANCELLED when the request was dropped. On the interface
// thread `fn` runs at once.
int RunOnWaitingThread(const std::function<int()>& fn);
// Ends the object-id collection as aborted when a pool whose last batch
// fed it (MT_IDCOLLECT) is stopped. The identifier index installs it when a
// collection starts; the pool cannot call that subsystem directly.
extern std::atomic<int (*)(int abort)> gIDCollectStopHook;
// Counts a message shown from any thread; the waiting loop lets the GUI
// process its events once per message.
void NotifyDialogShown();
// The messages counted so far that the waiting loop has not yet let the GUI
// process.
int DialogsShownCount();
// 1 while the owner of some pool is inside its waiting loop, where it
// serves the workers' requests (RunOnWaitingThread).
int IsAnyPoolWaiting();
// 1 when n is not 0 and a multiple of 5000.
int IsMultipleOf5000(long n);
// The global status window: the shell has none yet, so it is never open
// and never cancelled.
int IsStatusWinOpen();
int StatusCancelled();

// The general pool (one thread per processor, restarted by the shell with
// the ThreadCount option) and the measurement pool (one thread).
extern CMultiThreader gMultiThreader;
extern CMultiThreader gMeasureThreader;
// Starts those of the two global pools that are not running; the programs
// call it first thing in main.
void StartGlobalThreaders();
