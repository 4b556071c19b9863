// The critical-section array: bad indices, deferred locks and their
// re-entry, waiting for another thread, re-entry by one thread.
#include "BaseFixture.h"

#include "SOURCE/base/CritSections.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using CritSections = zlxtest::BaseFixture;

// True when another thread enters and leaves section i (it waits while
// this thread holds the section, so call it only when nothing is held).
bool OtherThreadCanEnter(int i)
{
    std::atomic<bool> entered{false};
    std::thread other([&] {
        EnterCritSection(i);
        entered = true;
        LeaveCritSection(i);
    });
    other.join();
    return entered;
}

TEST_F(CritSections, BadIndicesAssertAndEnterNothing)
{
    OpenTraceFile();
    EnterCritSection(-1);
    EnterCritSection(145);
    LeaveCritSection(-1);
    LeaveCritSection(CRITICAL_SECTIONS_COUNT);
    std::string trace = TraceText();
    size_t first = trace.find("*** Internal Error: \"i >= 0\" (0)");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(trace.find("*** Internal Error: \"i >= 0\" (0)", first + 1), std::string::npos);
    size_t upper = trace.find("*** Internal Error: \"i < CRITICAL_SECTIONS_COUNT\" (0)");
    ASSERT_NE(upper, std::string::npos);
    EXPECT_NE(trace.find("\"i < CRITICAL_SECTIONS_COUNT\"", upper + 1), std::string::npos);
}

TEST_F(CritSections, DeferredLockHoldsNothingUntilLock)
{
    OpenTraceFile();
    {
        CCritSectLock lock(20, CRIT_SECT_DEFERRED);
        EXPECT_TRUE(lock.IsReleased());
        EXPECT_TRUE(OtherThreadCanEnter(20));
        lock.Lock();
        EXPECT_FALSE(lock.IsReleased());
        lock.Lock();
        EXPECT_NE(TraceText().find("*** Internal Error: \"mReleased\" (0)"), std::string::npos);
    }
    // The destructor left the section exactly once.
    EXPECT_TRUE(OtherThreadCanEnter(20));
}

// Built released and destroyed: nothing entered, nothing left (a leave
// would be reported as a section this thread does not hold).
TEST_F(CritSections, ALockBuiltReleasedAndNeverReenteredLeavesNothing)
{
    OpenTraceFile();
    { CCritSectLock lock(21, CRIT_SECT_DEFERRED); }
    EXPECT_EQ(TraceText().find("Internal Error"), std::string::npos);
    EXPECT_TRUE(OtherThreadCanEnter(21));
}

TEST_F(CritSections, ReenteringAHeldLockIsReportedOnceWithItsSourceAndEntersNothing)
{
    OpenTraceFile();
    {
        CCritSectLock lock(22);
        lock.Lock();
        EXPECT_FALSE(lock.IsReleased());
    }
    const std::string trace = TraceText();
    const std::string report = "*** Internal Error: \"mReleased\" (0)";
    const size_t first = trace.find(report);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(trace.find(report, first + 1), std::string::npos);
    EXPECT_NE(trace.find("KyxThrds"), std::string::npos);
    EXPECT_NE(trace.find("513"), std::string::npos);
    // One leave by the destructor matched the one enter.
    EXPECT_EQ(trace.find("section held by this thread"), std::string::npos);
    EXPECT_TRUE(OtherThreadCanEnter(22));
}

// While another thread holds section 3, the re-entry waits, and the lock
// counts as released until it has the section.
TEST_F(CritSections, ReentryWaitsWhileAnotherThreadHoldsTheSection)
{
    std::atomic<bool> holding{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        EnterCritSection(CRIT_SECT_DIALOGS);
        holding = true;
        while (!release)
            std::this_thread::yield();
        LeaveCritSection(CRIT_SECT_DIALOGS);
    });
    while (!holding)
        std::this_thread::yield();
    std::atomic<bool> entered{false};
    std::atomic<bool> releasedBeforeEntry{false};
    std::thread waiter([&] {
        CCritSectLock lock(CRIT_SECT_DIALOGS, CRIT_SECT_DEFERRED);
        releasedBeforeEntry = lock.IsReleased();
        lock.Lock();
        entered = !lock.IsReleased();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(entered) << "entered while another thread held the section";
    release = true;
    holder.join();
    waiter.join();
    EXPECT_TRUE(releasedBeforeEntry);
    EXPECT_TRUE(entered);
    EXPECT_TRUE(OtherThreadCanEnter(CRIT_SECT_DIALOGS));
}

TEST_F(CritSections, SameThreadReentersAndLeavesAsOften)
{
    EnterCritSection(5);
    EnterCritSection(5);
    LeaveCritSection(5);
    LeaveCritSection(5);
    EXPECT_TRUE(OtherThreadCanEnter(5));
}

TEST_F(CritSections, UnmatchedLeaveIsReported)
{
    OpenTraceFile();
    LeaveCritSection(6);
    EXPECT_NE(TraceText().find("section held by this thread"), std::string::npos);
}

} // namespace
