// Applying a style to all objects of a manager: the progress of the
// applying loop and a manager without objects.
#include "tests/objects/HandMadeArrays.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/views/StatusBar.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

class StyleApplyTest : public ::testing::Test, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("NODE", 0, 1001, nullptr));
        gElementMngr = &mTypes;
        OpenNet();
        Make(1, "NODE", 1024);
        Make(3, "EMPTY", 1024);
    }
    void TearDown() override
    {
        ReleaseArrays();
        gElementMngr = nullptr;
    }

    CElementMngr mTypes;
};

// A colour style whose record filter is on (so its objects are applied in
// one sequential pass on this thread) and excludes nothing; it notes the
// objects before which a progress text was shown.
class ProgressStyle : public CColorStyle {
public:
    int HasFilter() const override { return 1; }
    int IsExcluded(int32_t) override { return 0; }
    int ApplyObj(CCoreGraficObj* obj, int32_t arrNo) override
    {
        char& text = gStatusBarFields[0].Text[0];
        if (text != 0)
            mShownBefore.push_back(arrNo);
        text = 0;
        return CColorStyle::ApplyObj(obj, arrNo);
    }
    std::vector<int32_t> mShownBefore;
};

TEST_F(StyleApplyTest, ApplyingLoopShowsProgressOnceIn20000Objects)
{
    Arr(1).AddObjects(20000);
    ASSERT_EQ(Arr(1).Count(), 20000);
    ProgressStyle s;
    s.mMngrIndex = 1;
    s.mFlags = STYLE_AUTOSTEPS;
    s.mAutoSteps = 1;
    s.mStepCount = 2;
    s.mStepAttribs = {1, 2};
    ASSERT_EQ(s.CStyle::Activate(), 0);
    for (int n = 1; n <= 20000; ++n)
        s.SetVal(n, float(n));
    gStatusBarFields[0].Text[0] = 0;
    EXPECT_EQ(s.SetAllAttribs(), 0);
    // The texts of the start and of the step calculation stand before the
    // first object; the loop itself shows one more, at object 20,000.
    EXPECT_EQ(s.mShownBefore, (std::vector<int32_t>{1, 20000}));
    EXPECT_EQ(StyleAttribsOf(Arr(1).GetObj(1))->ColorRow(), 3);
    EXPECT_EQ(StyleAttribsOf(Arr(1).GetObj(20000))->ColorRow(), 2);
}

// A colour style without a record filter that notes the threads its objects
// were applied on.
class ThreadNotingStyle : public CColorStyle {
public:
    int ApplyObj(CCoreGraficObj* obj, int32_t arrNo) override
    {
        std::lock_guard lock(mMutex);
        mThreads.insert(std::this_thread::get_id());
        return CColorStyle::ApplyObj(obj, arrNo);
    }
    std::mutex mMutex;
    std::set<std::thread::id> mThreads;
};

TEST_F(StyleApplyTest, BusyProgramAppliesOnTheCallingThread)
{
    Arr(1).AddObjects(1000);
    gMultiThreader.Stop();
    ASSERT_EQ(gMultiThreader.Start(4), 0);
    ThreadNotingStyle s;
    s.mMngrIndex = 1;
    s.mFlags = STYLE_AUTOSTEPS;
    s.mAutoSteps = 1;
    s.mStepCount = 2;
    s.mStepAttribs = {1, 2};
    ASSERT_EQ(s.CStyle::Activate(), 0);
    for (int n = 1; n <= 1000; ++n)
        s.SetVal(n, float(n));
    gApplBusyCount = 1;
    const int result = s.SetAllAttribs();
    gApplBusyCount = 0;
    EXPECT_EQ(result, 0);
    EXPECT_EQ(s.mThreads, (std::set<std::thread::id>{std::this_thread::get_id()}));
    EXPECT_EQ(StyleAttribsOf(Arr(1).GetObj(1000))->ColorRow(), 2);
}

TEST_F(StyleApplyTest, EmptyManagerGetsZeroBounds)
{
    CColorStyle s;
    s.mMngrIndex = 3;
    s.mFlags = STYLE_AUTOSTEPS;
    s.mAutoSteps = 1;
    s.mStepCount = 4;
    ASSERT_EQ(s.CStyle::Activate(), 0);
    EXPECT_EQ(s.SetAllAttribs(), 0);
    EXPECT_EQ(s.mMaximum, 0.0f);
    EXPECT_EQ(s.mMinimum, 0.0f);
    for (int i = 0; i <= 4; ++i)
        EXPECT_EQ(s.mStepBounds[size_t(i)], 0.0f) << i;
}

} // namespace
