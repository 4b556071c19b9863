// The critical-section array: bad indices, deferred locks, re-entry.
#include "BaseFixture.h"

#include "SOURCE/base/CritSections.h"

#include <atomic>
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
