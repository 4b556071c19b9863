// The job base classes of the worker-thread pool. A job is cloned once per
// worker (or once in total); each clone runs on one thread and is merged
// back into the collecting job on the calling thread. A divided job works
// on a slice first..last (counted from 1) of one element manager's objects.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

class CMultiThreader;

class CZOLVEXThread {
public:
    CZOLVEXThread() = default;
    CZOLVEXThread(const CZOLVEXThread& other);
    CZOLVEXThread& operator=(const CZOLVEXThread&) = delete;
    virtual ~CZOLVEXThread() = default;

    // The job's class name (log lines only).
    virtual std::string ClassName() const;
    // The short text of the progress line while the job runs.
    virtual const char* StatusText() const { return ""; }
    // A new heap copy; the pool owns it.
    virtual CZOLVEXThread* Clone() const = 0;
    virtual void Run() = 0;
    // Precondition of the job; 1 by default.
    virtual int CanRun() { return 1; }
    // Whether the job is worth a worker thread; 1 by default.
    virtual int RunThreaded() { return 1; }
    // Progress units the job will count; 0 by default.
    virtual int WorkCount() { return 0; }
    // Adds this finished clone's results to `target`; nothing by default.
    virtual void Merge(CZOLVEXThread* target) { (void)target; }

    // The pool that runs the job; set by Execute before cloning.
    CMultiThreader* mOwner = nullptr;
    // 0 picked up by a worker, 2 running, 3 done.
    std::atomic<int> mState{0};
};

class CZOLVEXDividedGrafObjThread : public CZOLVEXThread {
public:
    // A job over the objects of manager `mngrIndex`: first 0, last the
    // manager's current object count.
    explicit CZOLVEXDividedGrafObjThread(int16_t mngrIndex);
    CZOLVEXDividedGrafObjThread(const CZOLVEXDividedGrafObjThread& other) = default;

    // The manager's object count at the time of the call.
    int WorkCount() override;
    // 1 only for managers other than 5, 18, 47 and 69 with at least 1000
    // objects whose type's search level is not negative.
    int RunThreaded() override;

    int16_t mMngrIndex;
    int mFirst = 0;
    int mLast = 0;
};

// Managers whose objects are never split over threads: consumers, labels,
// events and measuring points.
int IsUndividedMngr(int mngrIndex);
// Arrays are split only from this many objects on.
inline constexpr int MIN_DIVIDED_WORK = 1000;
