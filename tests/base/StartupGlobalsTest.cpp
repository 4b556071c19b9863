// The objects that exist before main: the critical sections, the worker
// pools (started by the programs' first call), zero times and typed zero
// rectangles.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CritSections.h"
#include "SOURCE/base/StartupGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(StartupGlobals, PoolsAreBuiltBeforeMainAndStartedByTheProgram)
{
    // Nothing in this program starts a pool: all are built, none runs.
    for (const CMultiThreader* pool : {&gMultiThreader, &gMeasureThreader, &gIDCollectThreader, &gMultiThreader2,
                                       &gMeasureApplThreader, &gVOSKReadThreader})
        EXPECT_EQ(pool->mThreadCount, 0);
    // What the programs call first in main: one worker per processor and
    // one measurement worker; a second call keeps them.
    StartGlobalThreaders();
    EXPECT_EQ(gMultiThreader.mThreadCount, std::min(GetProcessorCount(), MAX_POOL_THREADS));
    EXPECT_EQ(gMeasureThreader.mThreadCount, 1);
    StartGlobalThreaders();
    EXPECT_EQ(gMeasureThreader.mThreadCount, 1);
    gMeasureThreader.Stop();
    StartGlobalThreaders();
    EXPECT_EQ(gMeasureThreader.mThreadCount, 1);
    gMultiThreader.Stop();
    gMeasureThreader.Stop();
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

} // namespace
