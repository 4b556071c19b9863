// The averaging cache: reused while it holds elements, built anew after a
// reset or a failed build, and back to its initial buckets when emptied.
#include "SOURCE/loadprof/MeterStrNums.h"

#include "SOURCE/base/Trace.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MeterStrNumsTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        gTraceLevel = 1;
        OpenTraceFile();
        ResetMeterStrNums();
    }

    void TearDown() override
    {
        ResetMeterStrNums();
        BaseFixture::TearDown();
    }

    // The averaging's use of the cache; the trace lines it wrote.
    std::string Use(int result)
    {
        const size_t from = TraceText().size();
        const int r = UseMeterStrNums([&](CMeterStrNums& c) {
            ++mBuilds;
            c.mMeters[7] = "12";
            c.mMeters[9] = "12";
            c.mOrdered["12"] = 2;
            return result;
        });
        EXPECT_EQ(r, result);
        return TraceText().substr(from);
    }

    int mBuilds = 0;
};

TEST_F(MeterStrNumsTest, ResetMakesTheNextAveragingBuildAnew)
{
    EXPECT_NE(Use(0).find("Constructed new sgMeterStrNums (2 elements)"), std::string::npos);
    EXPECT_NE(Use(0).find("Reusing sgMeterStrNums (2 elements)"), std::string::npos);
    EXPECT_EQ(mBuilds, 1);
    ResetMeterStrNums();
    EXPECT_TRUE(sgMeterStrNums.mMeters.empty());
    EXPECT_TRUE(sgMeterStrNums.mOrdered.empty());
    EXPECT_NE(Use(0).find("Constructed new sgMeterStrNums"), std::string::npos);
    EXPECT_EQ(mBuilds, 2);
}

// A build that fails leaves nothing that a later averaging would reuse.
TEST_F(MeterStrNumsTest, FailedBuildLeavesTheCacheEmpty)
{
    EXPECT_EQ(Use(-1).find("Constructed"), std::string::npos);
    EXPECT_TRUE(sgMeterStrNums.mMeters.empty());
    EXPECT_TRUE(sgMeterStrNums.mOrdered.empty());
    EXPECT_NE(Use(0).find("Constructed new"), std::string::npos);
}

// Resetting an empty cache and a grown one both give an empty map with
// the initial bucket count.
TEST_F(MeterStrNumsTest, ResetGivesInitialBuckets)
{
    const size_t initial = sgMeterStrNums.mMeters.bucket_count();
    EXPECT_GE(initial, kMeterStrNumsBuckets);
    ResetMeterStrNums();
    EXPECT_EQ(sgMeterStrNums.mMeters.bucket_count(), initial);
    for (int32_t i = 0; i < 200; ++i)
        sgMeterStrNums.mMeters[i] = std::to_string(i);
    ASSERT_GT(sgMeterStrNums.mMeters.bucket_count(), initial);
    ResetMeterStrNums();
    EXPECT_TRUE(sgMeterStrNums.mMeters.empty());
    EXPECT_EQ(sgMeterStrNums.mMeters.bucket_count(), initial);
}

} // namespace
