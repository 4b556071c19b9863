// The worker-thread pool: slicing of divided jobs, running on the calling
// thread, misuse, abort and cancel, the progress line, and requests that
// workers hand to the waiting thread. No test sleeps: every wait is the
// pool's own completion or a latch the jobs share.
#include "SOURCE/base/MultiThreader.h"

#include "SOURCE/base/ApplData.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <array>
#include <atomic>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Records the slice of every clone that ran, merged in slot order.
class SliceJob : public CZOLVEXDividedGrafObjThread {
public:
    using CZOLVEXDividedGrafObjThread::CZOLVEXDividedGrafObjThread;
    CZOLVEXThread* Clone() const override { return new SliceJob(*this); }
    void Run() override
    {
        mSlices.assign(1, {mFirst, mLast});
        mRanOn = std::this_thread::get_id();
    }
    void Merge(CZOLVEXThread* target) override
    {
        auto* t = static_cast<SliceJob*>(target);
        t->mSlices.insert(t->mSlices.end(), mSlices.begin(), mSlices.end());
        t->mRanOn = mRanOn;
    }
    std::vector<std::pair<int, int>> mSlices;
    std::thread::id mRanOn;
};

// A non-divided job with a status text and a hook run inside Run.
class HookJob : public CZOLVEXThread {
public:
    HookJob(const char* text, std::function<void(HookJob&)> hook) : mText(text), mHook(std::move(hook)) {}
    CZOLVEXThread* Clone() const override { return new HookJob(*this); }
    const char* StatusText() const override { return mText; }
    void Run() override
    {
        if (mHook)
            mHook(*this);
    }
    void Merge(CZOLVEXThread* target) override { ++static_cast<HookJob*>(target)->mMerged; }
    const char* mText;
    std::function<void(HookJob&)> mHook;
    int mMerged = 0;
};

// The object counts of a network with 70 element managers, all empty until
// a test sets a count.
std::array<std::atomic<int32_t>, 71> sMngrCounts{};

NetworkHooks SeventyManagers()
{
    NetworkHooks hooks;
    hooks.MaxMngr = [] { return 70; };
    hooks.MngrCount = [](int mngr) { return mngr >= 1 && mngr <= 70 ? sMngrCounts[size_t(mngr)].load() : 0; };
    return hooks;
}

// A status window as the pool sees it: an opaque window that the status
// hook is given back. This one keeps the last line and answers with its
// cancel button.
class FakeStatusWin {
public:
    void PressCancel() { mCancelled = 1; }
    const std::string& Text() const { return mText; }
    // The pool only hands the window on to the status hook.
    CStatusWindow* Handle() { return reinterpret_cast<CStatusWindow*>(this); }

    static StatusHooks Hooks()
    {
        StatusHooks hooks;
        hooks.WindowProgress = [](CStatusWindow* win, long, int, long, long, const char* text) {
            auto* self = reinterpret_cast<FakeStatusWin*>(win);
            self->mText = text;
            return self->mCancelled;
        };
        return hooks;
    }

private:
    std::string mText;
    int mCancelled = 0;
};

class MultiThreader : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        for (auto& count : sMngrCounts)
            count = 0;
        gSingleThreadMode = 0;
        OpenTraceFile();
    }
    void TearDown() override
    {
        mPool.Stop();
        BaseFixture::TearDown();
    }
    void SetCount(int mngr, int count) { sMngrCounts[size_t(mngr)] = count; }

    zlxtest::ScopedNetworkHooks mNetwork{SeventyManagers()};
    zlxtest::ScopedStatusHooks mStatus{FakeStatusWin::Hooks()};
    CMultiThreader mPool;
};

TEST_F(MultiThreader, DividedJobsAreSlicedOverTheThreads)
{
    struct Case {
        int threads, count, mngr;
        std::vector<std::pair<int, int>> slices;
        bool onCaller;
    } cases[] = {
        {3, 1000, 1, {{1, 333}, {334, 666}, {667, 1000}}, false},
        {4, 2500, 2, {{1, 625}, {626, 1250}, {1251, 1875}, {1876, 2500}}, false},
        {3, 999, 1, {{1, 999}}, true},
        {4, 5000, 5, {{1, 5000}}, true},
        {4, 5000, 18, {{1, 5000}}, true},
        {4, 5000, 47, {{1, 5000}}, true},
        {4, 5000, 69, {{1, 5000}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " objects of manager " << c.mngr);
        ASSERT_EQ(mPool.Start(c.threads), 0);
        SetCount(c.mngr, c.count);
        SliceJob job(static_cast<int16_t>(c.mngr));
        EXPECT_EQ(mPool.Execute(&job, 67, nullptr), c.onCaller ? 0 : 1);
        EXPECT_EQ(job.mSlices, c.slices);
        EXPECT_EQ(job.mRanOn == std::this_thread::get_id(), c.onCaller);
        mPool.Stop();
    }
}

// A job that always wants a thread, to show the slicing of tiny arrays.
class EagerSliceJob : public SliceJob {
public:
    using SliceJob::SliceJob;
    CZOLVEXThread* Clone() const override { return new EagerSliceJob(*this); }
    int RunThreaded() override { return 1; }
};

TEST_F(MultiThreader, TinyAndEmptyDividedJobs)
{
    ASSERT_EQ(mPool.Start(4), 0);
    SetCount(3, 2);
    EagerSliceJob two(3);
    EXPECT_EQ(mPool.Execute(&two, 67, nullptr), 1);
    EXPECT_EQ(two.mSlices, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}}));

    SetCount(3, 0);
    EagerSliceJob none(3);
    EXPECT_EQ(mPool.Execute(&none, MT_DIVIDE, nullptr), 1);
    EXPECT_EQ(mPool.mUsedThreadsCount, 0);
    EXPECT_EQ(mPool.WaitAndReport(&none, nullptr, nullptr), 0);
    EXPECT_TRUE(none.mSlices.empty());
}

TEST_F(MultiThreader, SingleThreadModeRunsOneCloneOverAll)
{
    ASSERT_EQ(mPool.Start(4), 0);
    gSingleThreadMode = 1;
    SetCount(2, 3000);
    SliceJob job(2);
    EXPECT_EQ(mPool.Execute(&job, 67, nullptr), 0);
    gSingleThreadMode = 0;
    EXPECT_EQ(job.mSlices, (std::vector<std::pair<int, int>>{{1, 3000}}));
    EXPECT_EQ(job.mRanOn, std::this_thread::get_id());
}

TEST_F(MultiThreader, MisuseIsReported)
{
    ASSERT_EQ(mPool.Start(100), 0);
    EXPECT_EQ(mPool.mThreadCount, 64);
    mPool.Stop();

    ASSERT_EQ(mPool.Start(4), 0);
    HookJob job("", nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mPool.Execute(&job, 0, nullptr), 1);
    EXPECT_EQ(mPool.Execute(&job, 0, nullptr), -1);
    EXPECT_NE(TraceText().find("\"mUsedThreadsCount < mThreadCount\""), std::string::npos);
    EXPECT_EQ(mPool.WaitAndReport(&job, nullptr, "x"), 0);
    EXPECT_EQ(job.mMerged, 4);

    // A request served inside the waiting loop tries to queue a job.
    int nested = 99;
    HookJob outer("", [&](HookJob&) {
        RunOnWaitingThread([&] {
            HookJob inner("", nullptr);
            nested = mPool.Execute(&inner, 0, nullptr);
            return 0;
        });
    });
    EXPECT_EQ(mPool.Execute(&outer, MT_WAIT, nullptr), 1);
    EXPECT_EQ(nested, 0);
    EXPECT_NE(TraceText().find("\"! mRunning\""), std::string::npos);
}

TEST_F(MultiThreader, StopOfAPoolNeverStarted)
{
    CMultiThreader idle;
    idle.Stop();
    EXPECT_NE(TraceText().find("CMultiThreader::Stop(): destroyed 0 Threads\n"), std::string::npos);
}

TEST_F(MultiThreader, AbortFromAJobMergesNothing)
{
    ASSERT_EQ(mPool.Start(2), 0);
    HookJob failing("", [](HookJob& self) { self.mOwner->SetAbort(); });
    HookJob fine("", nullptr);
    ASSERT_EQ(mPool.Execute(&failing, 0, nullptr), 1);
    ASSERT_EQ(mPool.Execute(&fine, 0, nullptr), 1);
    EXPECT_EQ(mPool.WaitAndReport(&fine, nullptr, ""), -1);
    EXPECT_EQ(fine.mMerged, 0);
    EXPECT_EQ(mPool.mUsedThreadsCount, 0);
}

TEST_F(MultiThreader, CancelAbortsUnlessIgnored)
{
    ASSERT_EQ(mPool.Start(2), 0);
    for (int flags : {0, MT_IGNORECANCEL}) {
        SCOPED_TRACE(flags);
        FakeStatusWin win;
        win.PressCancel();
        HookJob job("", nullptr);
        ASSERT_EQ(mPool.Execute(&job, flags, nullptr), 1);
        EXPECT_EQ(mPool.WaitAndReport(&job, win.Handle(), "Reading"), flags ? 0 : -1);
        EXPECT_EQ(job.mMerged, flags ? 1 : 0);
    }
}

// Both clones are running when the first one posts a request; the display
// before the request is served shows both.
TEST_F(MultiThreader, ProgressLineNamesTheRunningJobs)
{
    ASSERT_EQ(mPool.Start(2), 0);
    for (int level : {1, 0}) {
        gTraceLevel = level;
        std::latch bothRunning(2);
        std::latch requestDone(1);
        FakeStatusWin win;
        std::vector<std::string> lines;
        HookJob nodes("Nodes", [&](HookJob&) {
            bothRunning.arrive_and_wait();
            RunOnWaitingThread([&] {
                lines.push_back(win.Text());
                return 0;
            });
            requestDone.count_down();
        });
        HookJob pipes("Pipes", [&](HookJob&) {
            bothRunning.arrive_and_wait();
            requestDone.wait();
        });
        ASSERT_EQ(mPool.Execute(&nodes, 0, nullptr), 1);
        ASSERT_EQ(mPool.Execute(&pipes, 0, nullptr), 1);
        EXPECT_EQ(mPool.WaitAndReport(nullptr, win.Handle(), "Reading"), 0);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], level ? "Reading (2 Threads): Nodes; Pipes; " : "Reading: Nodes; Pipes; ");
    }
}

TEST_F(MultiThreader, RequestsRunOnTheWaitingThreadOrAreCancelled)
{
    ASSERT_EQ(mPool.Start(1), 0);
    std::thread::id ranOn;
    int answer = 0;
    HookJob asking("", [&](HookJob&) {
        answer = RunOnWaitingThread([&] {
            ranOn = std::this_thread::get_id();
            return 42;
        });
    });
    EXPECT_EQ(mPool.Execute(&asking, MT_WAIT, nullptr), 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(answer, 42);

    // The job aborts its batch and then asks: the request is dropped, and
    // the answer is the cancelled one, not the 42 of the last request.
    int ran = 0;
    HookJob late("", [&](HookJob& self) {
        self.mOwner->SetAbort();
        answer = RunOnWaitingThread([&] {
            ++ran;
            return 1;
        });
    });
    ASSERT_EQ(mPool.Execute(&late, 0, nullptr), 1);
    EXPECT_EQ(mPool.WaitAndReport(nullptr, nullptr, ""), -1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(answer, RUN_REQUEST_CANCELLED);
}

TEST_F(MultiThreader, ProgressCountsFromAllWorkers)
{
    ASSERT_EQ(mPool.Start(4), 0);
    SetCount(4, 4000);
    class Counting : public CZOLVEXDividedGrafObjThread {
    public:
        using CZOLVEXDividedGrafObjThread::CZOLVEXDividedGrafObjThread;
        CZOLVEXThread* Clone() const override { return new Counting(*this); }
        void Run() override
        {
            for (int i = mFirst; i <= mLast; ++i)
                (i % 2) ? mOwner->IncProgress() : mOwner->AddProgress(1);
        }
    } job(4);
    EXPECT_EQ(mPool.Execute(&job, 67, nullptr), 1);
    EXPECT_EQ(mPool.Position(), 4000);
    EXPECT_EQ(mPool.Total(), 4000);
    EXPECT_EQ(IsMultipleOf5000(10000), 1);
    EXPECT_EQ(IsMultipleOf5000(0), 0);
}

} // namespace

// Every worker runs on a stack of whole pages: the asked 261120 bytes
// become 262144. (ThreadSanitizer enlarges every thread's stack, so the
// workers are only checked to be far below the 8 MiB default.)
TEST_F(MultiThreader, WorkersHaveTheirOwnStackSize)
{
    EXPECT_EQ(os::ThreadStackSize(POOL_THREAD_STACK), 262144u);
    ASSERT_EQ(mPool.Start(2), 0);
    std::mutex m;
    std::vector<size_t> sizes;
    auto record = [&](HookJob&) {
        pthread_attr_t attr;
        size_t size = 0;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            pthread_attr_getstacksize(&attr, &size);
            pthread_attr_destroy(&attr);
        }
        std::lock_guard lock(m);
        sizes.push_back(size);
    };
    HookJob a("a", record);
    HookJob b("b", record);
    EXPECT_EQ(mPool.Execute(&a, MT_SILENT, nullptr), 1);
    EXPECT_EQ(mPool.Execute(&b, MT_SILENT, nullptr), 1);
    EXPECT_EQ(mPool.WaitAndReport(nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(sizes.size(), 2u);
    for (size_t size : sizes) {
        EXPECT_GE(size, 262144u);
        EXPECT_LT(size, 1u << 20);
    }
}
