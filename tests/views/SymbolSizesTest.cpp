// The symbol sizes of the view in device units: node boxes, mini and
// symbol nodes and arrows from the user sizes in millimetres at 3.7 units
// per millimetre, the pen width from points, and the elevation point from
// its world size, held to 0.3 of the window width; the object model's
// symbol sizes of elevation points and houses follow.
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

namespace {

class SymbolSizesTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mSize = gSize;
        mView = gWorldView;
        mFitKnoSize = gOptnGraf.FitKnoSize;
    }
    void TearDown() override
    {
        gSize = mSize;
        gWorldView = mView;
        gUserSizes = UserSizes{};
        gFixSymSize = 3;
        gHauSymWidth = gHauSymHeight = 3;
        gOptnGraf.FitKnoSize = mFitKnoSize;
        BaseFixture::TearDown();
    }
    SizeRec mSize;
    CViewTransform mView;
    int32_t mFitKnoSize = 1;
};

TEST_F(SymbolSizesTest, SizesFollowTheUserSizesAndTheScale)
{
    gUserSizes = UserSizes{};
    // Node sizes from the user sizes, not fitted to the names and texts.
    gOptnGraf.FitKnoSize = 0;
    gWorldView.Scalx = gWorldView.Scaly = 2000; // kilometre network: 2 units per metre
    CalcSymbolSizes(0);
    EXPECT_EQ(1, gSize.LineWidth);     // 1 pt = 1.3 units
    EXPECT_EQ(55, gSize.KnoSymW);      // 15 mm
    EXPECT_EQ(6 + 13, gSize.KnoSymH);  // raised edge 6 x line width + row height
    EXPECT_EQ(148, gSize.KnoTextW);    // 40 mm
    EXPECT_EQ(7, gSize.MiniKnoX);      // 2 mm
    EXPECT_EQ(37, gSize.SonderKno);    // 10 mm
    EXPECT_EQ(14, gSize.Arrow);        // 4 mm
    EXPECT_EQ(18, gSize.FlagOff);      // 5 mm
    EXPECT_EQ(10, gSize.FixHalf);      // 10 m at 2 units per metre, halved
    EXPECT_EQ(20, gSize.FixSize);
    EXPECT_FLOAT_EQ(10.0f, gFixSymSize);
    // The house symbol: its world size halved, half as high as wide.
    EXPECT_FLOAT_EQ(10.0f, gHauSymWidth);
    EXPECT_FLOAT_EQ(5.0f, gHauSymHeight);
    // A narrow window holds the elevation point to 0.3 of its width.
    CalcSymbolSizes(20);
    EXPECT_EQ(6, gSize.FixHalf);
    EXPECT_EQ(12, gSize.FixSize);
    EXPECT_FLOAT_EQ(6.0f, gHauSymWidth);
    // Twice the symbol scale doubles the millimetre sizes.
    gUserSizes.ScalStnd = 2;
    CalcSymbolSizes(0);
    EXPECT_EQ(111, gSize.KnoSymW);
    EXPECT_EQ(74, gSize.SonderKno);
}

} // namespace
