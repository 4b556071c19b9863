// Dash patterns along one segment and the remembered rubber line.
#include "SOURCE/draw/LineSegments.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LineSegments : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mPixPerMm = gSize.PixPerMm;
        // One point is one device unit.
        gSize.PixPerMm = 72.0f / 25.4f;
        gDrawWin = NULL_WIN;
        TakeDrawRecord();
    }
    void TearDown() override
    {
        EraseRubberStroke();
        gSize.PixPerMm = mPixPerMm;
        BaseFixture::TearDown();
    }
    float mPixPerMm = 0;
};

TEST_F(LineSegments, PatternsWalkAlongTheSegment)
{
    const PNT seg[2] = {PNT{0, 0}, PNT{0, 95}};
    const struct {
        uint8_t pattern[12];
        size_t dashes;
    } cases[] = {
        {{8, 2}, 10},       // 8 on, 2 off
        {{8, 2, 3, 2}, 13}, // a period of 15: six whole ones and one dash
        {{0, 4}, 1},        // a first length of 0 is solid
        {{30, 30, 0, 0, 5, 5}, 2}, // the lengths end at the first pair of zeros
    };
    for (const auto& c : cases) {
        DrawSegmentPattern(NULL_WIN, seg, c.pattern, 1, 1, 1.0f, 0.0f);
        const std::vector<std::string> rec = TakeDrawRecord();
        EXPECT_EQ(rec.size(), c.dashes) << int(c.pattern[0]) << "," << int(c.pattern[1]);
        ASSERT_FALSE(rec.empty());
        EXPECT_EQ(rec[0].rfind("HcDevDrawPolyline 2 (0,0) (", 0), 0u) << rec[0];
    }
    // Without a pattern the segment is one solid line.
    DrawSegmentPattern(NULL_WIN, seg, nullptr, 0, 1, 1.0f, 0.0f);
    EXPECT_EQ(TakeDrawRecord(), std::vector<std::string>{"HcDevDrawPolyline 2 (0,0) (95,0)"});
}

TEST_F(LineSegments, RubberLineIsRemovedBeforeTheNextAndErasedOnce)
{
    DrawRubberStroke(NULL_WIN, 0, 0, 10, 10, 9);
    DrawRubberStroke(NULL_WIN, 0, 0, 20, 5, 9);
    EXPECT_EQ(TakeDrawRecord(), (std::vector<std::string>{"DrawRubberStroke 0 0 10 10 colour 9",
                                                         "DrawRubberStroke 0 0 20 5 colour 9"}));
    EXPECT_EQ(RubberStrokeShown(), 1);
    EraseRubberStroke();
    EraseRubberStroke();
    EXPECT_EQ(TakeDrawRecord(), std::vector<std::string>{"EraseRubberStroke"});
    EXPECT_EQ(RubberStrokeShown(), 0);
}

} // namespace
