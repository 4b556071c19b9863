// The colour rows, the user-interface colours and the colour steps.
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/KitConst.h"

#include <gtest/gtest.h>

namespace {

class ColorTableTest : public ::testing::Test {
protected:
    void SetUp() override { mSaved = gColors; }
    void TearDown() override { gColors = mSaved; }
    Colors mSaved;
};

uint32_t Byte(int32_t value, int n)
{
    return (uint32_t(value) >> (8 * n)) & 0xFF;
}

TEST_F(ColorTableTest, ColorNumberOfAMapIndexIsItsFirstRow)
{
    EXPECT_EQ(GetColorNoByXvtColor(1), 1);
    EXPECT_EQ(GetColorNoByXvtColor(0), 2);
    EXPECT_EQ(GetColorNoByXvtColor(14), 16);
    EXPECT_EQ(GetColorNoByXvtColor(16), 1);
    EXPECT_EQ(GetColorNoByXvtColor(-1), 1);
    // Every row's map index leads back to that row.
    for (int row = 0; row < 16; ++row) {
        gColors.PictBg = 99;
        EXPECT_EQ(GetColorNoByXvtColor(GetColorXvtIndex(row)), row + 1) << row;
    }
}

TEST_F(ColorTableTest, RowOnTheBackgroundIsDrawnInTheForeground)
{
    gColors.PictBg = 9;
    gColors.PictFg = 0;
    EXPECT_EQ(GetColorXvtIndex(2), 0);
    EXPECT_EQ(GetRowColor(2), xColorMap[0]);
    EXPECT_EQ(GetColorXvtIndex(3), 4);
    EXPECT_EQ(GetColorXvtIndex(16), 0);
}

TEST_F(ColorTableTest, ColorStepsStayWithinOneToSixteen)
{
    struct Case {
        int from, code, to, result;
    };
    for (const Case& c : {Case{16, 303, 16, 0}, Case{1, 304, 1, 0}, Case{5, 303, 6, 0}, Case{5, 304, 4, 0},
                          Case{5, 305, 5, -1}}) {
        int color = c.from;
        EXPECT_EQ(StepColorNo(&color, c.code), c.result) << c.from << " " << c.code;
        EXPECT_EQ(color, c.to) << c.from << " " << c.code;
    }
}

TEST_F(ColorTableTest, DarkInterfaceColorsChangeEveryByte)
{
    gColors.WhiteOnBlack = 1;
    const int32_t surface = GetUIColor(4);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(Byte(surface, n), 40u) << n;
    const int32_t caption = GetUIColor(6);
    EXPECT_EQ(Byte(caption, 3), 87u);
    EXPECT_EQ(Byte(caption, 2), 80u);
    EXPECT_EQ(Byte(caption, 1), 80u);
    EXPECT_EQ(Byte(caption, 0), 80u);
    EXPECT_EQ(GetUIColorIndex(0), 1);
    EXPECT_EQ(GetUIColor(0), xColorMap[1]);
    // Wrapping modulo 256.
    EXPECT_EQ(Byte(LightenColor(0x00F00000), 2), (0xF0u + 80u) & 0xFFu);
}

TEST_F(ColorTableTest, LightInterfaceColorsScaleEveryByte)
{
    gColors.WhiteOnBlack = 0;
    EXPECT_EQ(GetUIColor(3), 0x00F0F0F0);
    EXPECT_EQ(GetUIColor(4), 0x00E4E4E4); // 240 * 95 / 100 = 228
    EXPECT_EQ(LightenColor(0x00C06000), 0x00FF8000); // 192 * 4 / 3 capped, 96 * 4 / 3 = 128
    EXPECT_EQ(GetUIColorIndex(0), 0);
    EXPECT_EQ(GetUIColorIndex(1), 8);
    EXPECT_EQ(GetUIColor(7), 0x00C0C0C0);
}

TEST_F(ColorTableTest, DarkColorsByWeightedSum)
{
    EXPECT_FALSE(IsDarkColor(0x00FFFFFF));
    EXPECT_TRUE(IsDarkColor(0x000000FF));
    EXPECT_TRUE(IsDarkColor(int32_t(COLOR_BLACK)));
    EXPECT_FALSE(IsDarkColor(int32_t(COLOR_WHITE)));
}

TEST_F(ColorTableTest, StronglyBlueCaptionIsReplaced)
{
    // System byte order: blue in the third byte.
    const CaptionColors blue = CaptionColorsFrom(0x00E87000, 0x00FFFFFF);
    EXPECT_EQ(blue.caption, 0x0099B4CE);
    EXPECT_EQ(blue.text, int32_t(COLOR_BLACK));
    const CaptionColors other = CaptionColorsFrom(0x00D1B499, 0x00102030);
    EXPECT_EQ(other.caption, 0x0099B4D1);
    EXPECT_EQ(other.text, 0x00302010);
}

TEST_F(ColorTableTest, GreyShadesFollowTheInterface)
{
    const auto saved = xColorMap;
    SetGreyShades(1);
    EXPECT_EQ(xColorMap[8], 0x00303030);
    EXPECT_EQ(xColorMap[9], 0x008C8C8C);
    SetGreyShades(0);
    EXPECT_EQ(xColorMap[8], 0x00A0A0A0);
    EXPECT_EQ(xColorMap[9], 0x00DCDCDC);
    xColorMap = saved;
}

TEST_F(ColorTableTest, PredefinedColorsCarryTheirKitCode)
{
    EXPECT_EQ(xColorMap[5], 0x06FFFF00);
    EXPECT_EQ(xColorMap[12], 0x030000FF);
    EXPECT_EQ(xColorMap[15], 0x05FF00FF);
}

} // namespace
