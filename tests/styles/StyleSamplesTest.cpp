// The legend samples of the style kinds, drawn into a headless kit window
// and read back pixel by pixel.
#include "tests/base/BaseFixture.h"
#include "tests/objects/HandMadeArrays.h"

#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/StyleKinds.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

class StyleSamplesTest : public zlxtest::BaseFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mTypes.Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("NODE", 0, 1001, nullptr));
        mTypes.Add(-1, std::make_unique<CElementDesc>("PIPE", 0, 1002, nullptr));
        gElementMngr = &mTypes;
        OpenNet();
        Make(1, "NODE", 1001);
        Make(2, "PIPE", 1002);
        // The nodes are shown, the pipes not.
        *mDescs[1]->ViewFlagsRef() = 1;
        Arr(1).AddObjects(2);
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 100, 200};
        mWin = xvt_win_create(W_DOC, &rct, "Legende", 0, NULL_WIN, 0, EM_ALL,
                              [](WINDOW, EVENT*) -> long { return 0; }, 0);
        ASSERT_NE(NULL_WIN, mWin);
    }
    void TearDown() override
    {
        xvt_app_destroy();
        ReleaseArrays();
        gElementMngr = nullptr;
        BaseFixture::TearDown();
    }

    // Draws step `step` of the style into the box (10,10)-(30,90) of a
    // white window.
    void Draw(CStyle& style, int step, int printing = 0)
    {
        xvt_dwin_clear(mWin, kWhite);
        style.DrawSample(mWin, mBox, printing, step);
    }
    uint32_t Pixel(int x, int y) { return kit::GetPixel(mWin, x, y) & 0xFFFFFF; }
    static uint32_t Rgb(int32_t color) { return uint32_t(color) & 0xFFFFFF; }
    // Pixels of column range [from, to) of the box that are not white.
    int Inked(int from, int to)
    {
        int n = 0;
        for (int x = from; x < to; ++x)
            for (int y = mBox.top; y < mBox.bottom; ++y)
                n += Pixel(x, y) != kWhite;
        return n;
    }

    CElementMngr mTypes;
    WINDOW mWin = NULL_WIN;
    const RCT mBox{10, 10, 30, 90};
};

TEST_F(StyleSamplesTest, ColourSamplesFillTheBoxWithTheStepsColour)
{
    CColorStyle colour;
    colour.mStepAttribs = {3, 2, 12};
    Draw(colour, 0);
    EXPECT_EQ(Pixel(50, 20), Rgb(GetRowColor(3)));
    EXPECT_EQ(Pixel(5, 20), kWhite);
    // In the legend window the corners are rounded off; printed they are not.
    EXPECT_EQ(Pixel(50, 10), Rgb(GetRowColor(3)));
    EXPECT_NE(Pixel(10, 10), Rgb(GetRowColor(3)));
    Draw(colour, 0, 1);
    EXPECT_EQ(Pixel(10, 10), Rgb(GetRowColor(3)));
    // A row on the picture background is drawn in the foreground.
    ASSERT_EQ(GetColorXvtIndex(2), gColors.PictFg);
    Draw(colour, 1);
    EXPECT_EQ(Pixel(50, 20), Rgb(xColorMap[size_t(gColors.PictFg)]));
    // Without shown objects every step is grey.
    colour.mMngrIndex = 2;
    Draw(colour, 2);
    EXPECT_EQ(Pixel(50, 20), Rgb(xColorMap[9]));
}

// The four rows of a shaded legend form one ramp: each row is stretched
// over the gaps to its neighbours and filled band by band, the first row
// starting at the first anchor colour, the third (with three anchors) at
// the second; the ends of the ramp are narrowed at both sides.
TEST_F(StyleSamplesTest, ShadedSamplesFormOneRampOverTheAnchors)
{
    CColorShadeStyle shade;
    shade.mFlags = STYLE_ZEROVALUES;
    shade.mStepCount = 3;
    shade.mStepAttribs = {10, 11, 12};
    Draw(shade, 0);
    EXPECT_EQ(Pixel(50, 10), Rgb(GetRowColor(10)));
    EXPECT_EQ(Pixel(10, 10), kWhite) << "the top of the ramp is narrowed";
    EXPECT_NE(Pixel(50, 31), kWhite) << "stretched below the box";
    EXPECT_NE(Pixel(50, 31), Pixel(50, 10)) << "a ramp, not one colour";
    Draw(shade, 2);
    EXPECT_EQ(Pixel(50, 7), Rgb(GetRowColor(11))) << "stretched above the box, at the second anchor";
    EXPECT_EQ(Pixel(10, 7), Rgb(GetRowColor(11))) << "only the ends are narrowed";
    Draw(shade, 3);
    EXPECT_EQ(Pixel(10, 31), kWhite) << "the bottom of the ramp is narrowed";
    const uint32_t last = Rgb(GetRowColor(12)), first = Rgb(GetRowColor(10));
    const uint32_t bottom = Pixel(50, 31);
    const auto distance = [](uint32_t a, uint32_t b) {
        int d = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            d += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        return d;
    };
    EXPECT_LT(distance(bottom, last), distance(bottom, first)) << "the last row ends near the last anchor";
    // Without shown objects the ramp is light grey.
    shade.mMngrIndex = 2;
    Draw(shade, 1);
    EXPECT_EQ(Pixel(50, 20), 0xC0C0C0u);
}

TEST_F(StyleSamplesTest, BlendWeighsBothEndsWithAPowerOfTheirShare)
{
    // 0.5^0.55 of white twice: a light grey of about 174 per channel.
    const int32_t grey = BlendColors(0x000000, 0xFFFFFF, 0.5f, 0);
    EXPECT_NEAR(grey & 0xFF, 174, 1);
    EXPECT_EQ(grey, (grey & 0xFF) * 0x010101);
    EXPECT_EQ(BlendColors(0x123456, 0xABCDEF, 1.0f, 0), 0x123456);
    EXPECT_EQ(BlendColors(0x123456, 0xABCDEF, 0.0f, 0), 0xABCDEF);
    // Both weights near 1: each channel held at 255.
    EXPECT_EQ(BlendColors(0xFFFFFF, 0xFFFFFF, 0.5f, 0), 0xFFFFFF);
    // The square root first: t 0.25 blends as 0.5.
    EXPECT_EQ(BlendColors(0x000000, 0xFFFFFF, 0.25f, 1), grey);
}

TEST_F(StyleSamplesTest, EqualBoundsGiveTheColourOfTheHigherClass)
{
    CColorShadeStyle shade;
    shade.mMngrIndex = 1;
    shade.mFlags = STYLE_ZEROVALUES | STYLE_ASCENDING;
    shade.mStepCount = 3;
    shade.mStepAttribs = {2, 3, 4};
    shade.mStepBounds = {10, 10, 20, 30};
    ASSERT_EQ(shade.AllocValArr(), 0);
    shade.SetVal(1, 5);
    shade.SetVal(2, 15);
    // 5 falls in class 0, whose two bounds are equal: t is 0.
    EXPECT_EQ(shade.ShadeColorOfObj(1), shade.ShadeColor(2, 3, 0));
    EXPECT_EQ(shade.ShadeColorOfObj(1), GetRowColor(3));
    // Half way through class 1: t 0.5 between its two colours.
    EXPECT_EQ(shade.ShadeColorOfObj(2), BlendColors(GetRowColor(3), GetRowColor(4), 0.5f, 0));
    EXPECT_EQ(shade.StepUsed(0), 1);
    EXPECT_EQ(shade.StepUsed(1), 1);
}

TEST_F(StyleSamplesTest, AlarmAndPatternSamples)
{
    CAlarmStyle alarm;
    alarm.mStepAttribs = {0, 1, 6};
    // Class value 0 takes the picture background, 1 colour number 0.
    Draw(alarm, 0);
    EXPECT_EQ(Pixel(50, 20), Rgb(xColorMap[size_t(gColors.PictBg)]));
    Draw(alarm, 1);
    EXPECT_EQ(Pixel(50, 20), Rgb(GetRowColor(0)));
    Draw(alarm, 2);
    EXPECT_EQ(Pixel(50, 20), Rgb(GetRowColor(5)));

    // Pattern class 0 is hollow: only its outline is drawn.
    CPatternStyle pattern;
    pattern.mStepAttribs = {0, 0};
    Draw(pattern, 0);
    EXPECT_EQ(Pixel(50, 20), kWhite);
    EXPECT_GT(Inked(10, 90), 0);
}

TEST_F(StyleSamplesTest, LineAndTextSamples)
{
    CLineWidthStyle width;
    width.mStepAttribs[0] = 3;
    Draw(width, 0);
    EXPECT_NE(Pixel(50, 20), kWhite);
    EXPECT_EQ(Pixel(50, 11), kWhite);
    // Printed, the line lies at a quarter of the box.
    Draw(width, 0, 1);
    EXPECT_NE(Pixel(50, 15), kWhite);
    EXPECT_EQ(Pixel(50, 25), kWhite);

    // The size percentage stands at the right, the texts in the middle.
    CObjSizeStyle size;
    Draw(size, 0);
    EXPECT_EQ(Inked(10, 40), 0);
    EXPECT_GT(Inked(60, 90), 0);
    // An underlined step adds its line under the text.
    CUnderlineStyle underline;
    underline.mStepAttribs = {0, 1};
    Draw(underline, 0);
    const int plain = Inked(10, 90);
    EXPECT_GT(plain, 0);
    Draw(underline, 1);
    EXPECT_GT(Inked(10, 90), plain);
    CBlinkStyle blink;
    Draw(blink, 0);
    EXPECT_GT(Inked(10, 90), 0);
}

// A wide line keeps its round ends inside the box unless lines are drawn
// in their own widths on the screen.
TEST_F(StyleSamplesTest, WideLineSamplesStayInsideTheBox)
{
    const int savedOutDev = gModes.OutDev, savedPreview = gModes.OptnPreview;
    const int32_t savedOwn = gOptnGraf.SigOwnStrWidth;
    gModes.OutDev = 1;
    gModes.OptnPreview = 0;
    CLineWidthStyle width;
    int v = 0;
    while (v < 60 && ScaleLineWidth(v + 1) < 8)
        ++v;
    ASSERT_GE(ScaleLineWidth(v + 1), 8) << "no step gives a wide line";
    width.mStepAttribs[0] = int16_t(v);
    const struct {
        int own;
        bool pokesOut;
    } cases[] = {{0, false}, {1, true}};
    for (const auto& c : cases) {
        gOptnGraf.SigOwnStrWidth = c.own;
        Draw(width, 0);
        EXPECT_NE(Pixel(50, 20), kWhite) << c.own;
        EXPECT_EQ(Pixel(mBox.left - 2, 20) != kWhite, c.pokesOut) << c.own;
    }
    gOptnGraf.SigOwnStrWidth = savedOwn;
    gModes.OutDev = savedOutDev;
    gModes.OptnPreview = savedPreview;
}

TEST_F(StyleSamplesTest, ShadedLegendRowsSpreadOverTheClasses)
{
    CColorShadeStyle shade;
    shade.mFlags = STYLE_ZEROVALUES;
    shade.mStepCount = 3; // three anchors: two classes
    shade.mStepBounds = {0, 10, 20};
    std::snprintf(shade.mNumFormat, sizeof shade.mNumFormat, "%%6.1lf");
    char text[64];
    const char* expected[] = {"0.0", "5.0", "10.0", "15.0"};
    for (int row = 0; row < 4; ++row)
        EXPECT_STREQ(shade.LegendRowText(row, text, sizeof text), expected[row]) << row;
}

} // namespace
