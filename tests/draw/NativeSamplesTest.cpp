// Samples drawn on a window's native device context, as owner-drawn lists
// draw them: the context's lines leave out their last pixel and its boxes
// end before right and bottom; a line-type sample shows the table entry's
// dashes at the output scale; point markers are filled black or white and
// reach their end pixels.
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/LineTypes.h"
#include "SOURCE/draw/PointMarkers.h"
#include "platform/kit/NativeDraw.h"
#include "tests/draw/DrawWinFixture.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

class NativeSamplesTest : public zlxtest::DrawWinFixture {
protected:
    void SetUp() override
    {
        DrawWinFixture::SetUp();
        std::memcpy(mLineTypes, gOptnGraf.LineTypes, sizeof mLineTypes);
        mOutputScale = gOutputScale;
        xvt_dwin_clear(mWin, COLOR_WHITE);
        mDc = NativeDcOf(mWin);
    }
    void TearDown() override
    {
        std::memcpy(gOptnGraf.LineTypes, mLineTypes, sizeof mLineTypes);
        gOutputScale = mOutputScale;
        (void)SelectObject(mDc, HPEN(nullptr));
        (void)SelectObject(mDc, HBRUSH(nullptr));
        DrawWinFixture::TearDown();
    }
    bool Is(int x, int y, COLOR c) const { return XVT_COLOR_EQUAL(kit::GetPixel(mWin, x, y), c); }
    bool Black(int x, int y) const { return Is(x, y, COLOR_BLACK); }
    bool White(int x, int y) const { return Is(x, y, COLOR_WHITE); }
    // Lengths of the alternating black and white runs on row y from x0 on
    // up to x1 (exclusive), starting with black.
    std::vector<int> Runs(int y, int x0, int x1) const
    {
        std::vector<int> runs;
        bool black = true;
        int n = 0;
        for (int x = x0; x < x1; ++x) {
            if (Black(x, y) != black) {
                runs.push_back(n);
                black = !black;
                n = 0;
            }
            ++n;
        }
        runs.push_back(n);
        return runs;
    }

    HDC mDc = nullptr;
    char mLineTypes[LINETYPECOUNT][LINETYPESIZE] = {};
    float mOutputScale = 1;
};

TEST_F(NativeSamplesTest, ContextFiguresFollowTheWindowsRules)
{
    ASSERT_NE(mDc, nullptr);
    ASSERT_TRUE(MoveToEx(mDc, 10, 10, nullptr));
    ASSERT_TRUE(LineTo(mDc, 20, 10));
    EXPECT_TRUE(Black(10, 10));
    EXPECT_TRUE(Black(19, 10));
    EXPECT_TRUE(White(20, 10)) << "the end pixel is left out";

    // The default white brush fills inside a black outline that ends before
    // right and bottom; the black stock brush fills black.
    ASSERT_TRUE(Rectangle(mDc, 30, 30, 40, 36));
    EXPECT_TRUE(Black(30, 30) && Black(39, 35) && Black(30, 35) && Black(39, 30));
    EXPECT_TRUE(White(40, 30) && White(30, 36));
    EXPECT_TRUE(White(35, 33));
    (void)SelectObject(mDc, GetStockBrush(BLACK_BRUSH));
    ASSERT_TRUE(Rectangle(mDc, 50, 30, 60, 36));
    EXPECT_TRUE(Black(55, 33));

    // A selected pen gives colour and width; the kit's XOR mode does not
    // reach the context: drawing twice leaves the line.
    HPEN red = CreatePen(PS_SOLID, 3, 0x0000FF);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(SelectObject(mDc, red), nullptr);
    xvt_dwin_set_draw_mode(mWin, M_XOR);
    for (int i = 0; i < 2; ++i) {
        (void)MoveToEx(mDc, 10, 60, nullptr);
        (void)LineTo(mDc, 40, 60);
    }
    xvt_dwin_set_draw_mode(mWin, M_COPY);
    for (const int y : {59, 60, 61})
        EXPECT_TRUE(Is(20, y, XVT_MAKE_COLOR(255, 0, 0))) << y;
    EXPECT_TRUE(White(20, 62));
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_FALSE(DeleteObject(red));
    EXPECT_FALSE(LineTo(nullptr, 1, 1));
}

TEST_F(NativeSamplesTest, LineTypeSampleShowsTheTableDashes)
{
    gOutputScale = 3.7f;  // 8 points: 10.4 pixels, 2 points: 2.6
    ASSERT_EQ(0, DrawLineTypeSampleDC(mDc, 10, 20, 190, 20, 3));
    const std::vector<int> runs = Runs(20, 10, 190);
    ASSERT_GE(runs.size(), 10u);
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        if (i % 2 == 0)
            EXPECT_NEAR(runs[i], 10.4, 1.0) << "dash " << i;
        else
            EXPECT_NEAR(runs[i], 2.6, 1.0) << "gap " << i;
    }

    // A table entry whose first byte is 0 is solid.
    gOptnGraf.LineTypes[5][0] = 0;
    ASSERT_EQ(0, DrawLineTypeSampleDC(mDc, 10, 40, 190, 40, 5));
    EXPECT_EQ(Runs(40, 10, 190), std::vector<int>{180});

    EXPECT_EQ(-1, DrawLineTypeSampleDC(nullptr, 10, 40, 190, 40, 3));
    EXPECT_EQ(-1, DrawLineTypeSampleDC(mDc, 10, 40, 190, 40, -1));
}

TEST_F(NativeSamplesTest, MarkersAreFilledBlackOrWhiteAndReachTheirEnds)
{
    gSize.PixPerMm = 3.7f;  // chart symbol 7 points: half size 4 pixels
    // An index above 7 is a marker line: a solid line with the marker in
    // the middle, the circle filled black, the white circle white inside.
    const struct {
        int index;
        bool blackInside;
    } samples[] = {{8, true}, {13, false}};
    for (const auto& s : samples) {
        xvt_dwin_clear(mWin, COLOR_WHITE);
        ASSERT_EQ(0, DrawLineTypeSampleDC(mDc, 20, 50, 180, 50, s.index));
        EXPECT_TRUE(Black(30, 50) && Black(170, 50)) << s.index;
        EXPECT_EQ(Black(100, 48), s.blackInside) << s.index;
        EXPECT_TRUE(Black(100, 46) || Black(100, 45)) << "outline " << s.index;
        EXPECT_TRUE(White(100, 40)) << s.index;
    }

    // Plus and cross reach both end pixels; kinds outside 8 .. 17 draw
    // nothing.
    xvt_dwin_clear(mWin, COLOR_WHITE);
    DrawPointMarker(mDc, NULL_WIN, 50, 50, 12, gSize.PixPerMm);
    EXPECT_TRUE(Black(46, 50) && Black(54, 50) && Black(50, 46) && Black(50, 54));
    EXPECT_TRUE(White(55, 50) && White(50, 55));
    DrawPointMarker(mDc, NULL_WIN, 100, 50, 17, gSize.PixPerMm);
    EXPECT_TRUE(Black(96, 46) && Black(104, 54) && Black(96, 54) && Black(104, 46));
    for (const int kind : {7, 18})
        DrawPointMarker(mDc, NULL_WIN, 150, 50, kind, gSize.PixPerMm);
    for (int y = 40; y <= 60; ++y)
        for (int x = 140; x <= 160; ++x)
            ASSERT_TRUE(White(x, y)) << x << "," << y;
}

} // namespace
