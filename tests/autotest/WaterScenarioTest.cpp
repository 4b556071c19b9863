// The water scenario's drop target below the profile chart's origin and
// its check of the node-name preset.
#include "SOURCE/autotest/WaterScenario.h"

#include <gtest/gtest.h>

namespace {

TEST(WaterScenario, DropTargetIsOneGridPointPastTheTruncatedOrigin)
{
    struct Case {
        PNT origin;
        PNT target;
    };
    // PNT holds v first, then h.
    const Case cases[] = {
        {{0, 0}, {1, 1}},
        {{52, 347}, {6, 35}},
        {{120, -35}, {13, -2}},
        {{-9, 9}, {1, 1}},
    };
    for (const Case& c : cases) {
        const PNT t = WaterDropTarget(c.origin);
        EXPECT_EQ(t.h, c.target.h) << "origin " << c.origin.h << "," << c.origin.v;
        EXPECT_EQ(t.v, c.target.v) << "origin " << c.origin.h << "," << c.origin.v;
    }
}

TEST(WaterScenario, NodePresetCheckIgnoresCase)
{
    EXPECT_EQ(WaterNodePresetIsK1000("K1000"), 1);
    EXPECT_EQ(WaterNodePresetIsK1000("k1000"), 1);
    EXPECT_EQ(WaterNodePresetIsK1000("K1001"), 0);
    EXPECT_EQ(WaterNodePresetIsK1000("K10000"), 0);
    EXPECT_EQ(WaterNodePresetIsK1000(""), 0);
    EXPECT_EQ(WaterNodePresetIsK1000(nullptr), 0);
}

} // namespace
