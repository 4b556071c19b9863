// The objects that exist before main: the critical sections, the general
// pool already running and the other pools idle, zero times and typed zero
// rectangles; and a process forked from a running pool ends normally.
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/StartupGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(StartupGlobals, PoolsAreBuiltBeforeMain)
{
    // Nothing in this program starts a pool: the general pool and the
    // measurement pool run from before main, the others wait for their users.
    EXPECT_GT(gMultiThreader.mThreadCount, 0);
    EXPECT_EQ(gMeasureThreader.mThreadCount, 1);
    for (const CMultiThreader* idle : {&gIDCollectThreader, &gMultiThreader2, &gMeasureApplThreader, &gVOSKReadThreader})
        EXPECT_EQ(idle->mThreadCount, 0);
}

TEST(StartupGlobals, AllCriticalSectionsAreUsable)
{
    for (int i = 0; i < CRITICAL_SECTIONS_COUNT; ++i) {
        EnterCritSection(i);
        LeaveCritSection(i);
    }
    EXPECT_EQ(CRITICAL_SECTIONS_COUNT, 145);
}

TEST(StartupGlobals, TimesAndRectanglesStartAtZero)
{
    EXPECT_TRUE(gDlgTime.IsZero());
    EXPECT_TRUE(gCalcTime.IsZero());
    const struct {
        const CWRect* rect;
        int8_t type;
    } rects[] = {{&gOnlineMapRect, World}, {&gNetExtentRect, World}, {&gHeightIntRect, World},
                 {&gDevRect, GSS},         {&gSubWinRect, XVT}};
    for (const auto& r : rects) {
        EXPECT_EQ(r.rect->GetType(), r.type);
        EXPECT_TRUE(r.rect->IsZero());
    }
    EXPECT_EQ(gHeightIntValue, 0.0);
}

TEST(StartupGlobals, AForkedProcessEndsWithoutWaitingForThePoolsWorkers)
{
    // The child has none of the parent's workers; its exit must not wait
    // for them.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(std::exit(3), testing::ExitedWithCode(3), "");
}

TEST(StartupGlobals, StartingTheGlobalPoolsAgainKeepsThem)
{
    const int count = gMultiThreader.mThreadCount;
    StartGlobalThreaders();
    EXPECT_EQ(gMultiThreader.mThreadCount, count);
    gMeasureThreader.Stop();
    StartGlobalThreaders();
    EXPECT_EQ(gMeasureThreader.mThreadCount, 1);
}

} // namespace
