// Scroll bars of the graphic window: thumb and position from the view,
// the thumb moving the view to its share of the network, re-entry dropped,
// and the sheet's controls off the window outside the print preview.
#include "SOURCE/views/ScrollBars.h"

#include "SOURCE/views/Zoom.h"
#include "tests/views/ZoomFixture.h"

#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/Window.h"

namespace {

// The place of one bar for (centre, total, visible).
TEST(ScrollBarPlace, ThumbAndPositionOnTheScale)
{
    struct Case {
        float c, T, V;
        bool vertical;
        int thumb, pos;
    };
    const Case cases[] = {
        {500, 1000, 960, false, 0, 16383},    // 96 % visible: no thumb, the centre share
        {500, 1000, 950, true, 0, 16383},     // 95 % exactly: no thumb
        {500, 0, 100, false, 0, 16383},       // no extent: the middle
        {500, 1000, 200, false, 6553, 13106}, // 20 % visible in the middle
        {100, 1000, 200, true, 6553, 26213},  // near the bottom: the bar runs downwards
        {10, 1000, 200, false, 6553, -2949},  // the centre share below half a thumb
    };
    for (const Case& c : cases) {
        const ScrollBarPlace p = CalcScrollBarPlace(c.c, c.T, c.V, c.vertical);
        EXPECT_EQ(p.thumb, c.thumb) << c.c << " " << c.T << " " << c.V;
        EXPECT_EQ(p.pos, c.pos) << c.c << " " << c.T << " " << c.V;
    }
}

class GrafScrollBars : public zlxtest::ZoomFixture {
protected:
    void SetUp() override
    {
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &NoEvents, &config));
        const RCT rct{0, 0, 800, 1000};
        mWin = xvt_win_create(W_DOC, &rct, "g", 0, NULL_WIN, WSF_HSCROLL | WSF_VSCROLL, EM_ALL, &NoEvents, 0);
        ZoomFixture::SetUp();
        gApplWin.GrafWin = mWin;
        CalcViewTransform();
        mUse = gApplWin.UseRect;
    }
    void TearDown() override
    {
        kit::detail::SetScrollBarHooks({});
        ZoomFixture::TearDown();
        xvt_app_destroy();
    }
    static long NoEvents(WINDOW, EVENT*) { return 0; }

    WINDOW mWin = NULL_WIN;
};

TEST_F(GrafScrollBars, OwnBarsShowTheVisiblePartOfTheBorder)
{
    AddRect(0, 0, 4000, 2000);
    mNetz->GetExtrem();
    UpdateGrafScrollBars(0);
    int min = -1;
    int max = -1;
    xvt_sbar_get_range(mWin, HSCROLL, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, SCROLL_RANGE_MAX);
    const ScrollBarPlace h = CalcScrollBarPlace(float(CentreX()), 4000, float(mUse.xWidth()), false);
    EXPECT_EQ(xvt_sbar_get_proportion(mWin, HSCROLL), h.thumb);
    EXPECT_EQ(xvt_sbar_get_pos(mWin, HSCROLL), h.pos);
    EXPECT_GT(h.thumb, 0);
}

TEST_F(GrafScrollBars, BorderWithoutWidthCentresTheHorizontalBar)
{
    AddRect(500, 100, 500, 5000);
    mNetz->GetExtrem();
    UpdateGrafScrollBars(0);
    EXPECT_EQ(xvt_sbar_get_proportion(mWin, HSCROLL), 0);
    EXPECT_EQ(xvt_sbar_get_pos(mWin, HSCROLL), 16383);
}

// The vertical thumb at the top: the visible centre moves to the share
// 1 - (p / 2) / 32767 of the border, counted from its bottom.
TEST_F(GrafScrollBars, VerticalThumbAtTheTopMovesTheCentreUp)
{
    AddRect(0, 0, 900, 8000);
    mNetz->GetExtrem();
    const CWRect border = mNetz->Data()->Border;
    UpdateGrafScrollBars(0);
    const int p = xvt_sbar_get_proportion(mWin, VSCROLL);
    ASSERT_GT(p, 0);
    const double f = 1 - (p / 2.0) / SCROLL_RANGE_MAX;
    const double wy = WorldY(border.y1 + border.yWidth() * f);
    ASSERT_EQ(0, OnVScroll(SC_THUMB, 0, 0));
    EXPECT_NEAR(ViewY(wy), CentreY(), 1e-3);
}

// A second thumb track arriving while the first is handled is dropped.
TEST_F(GrafScrollBars, ReentrantScrollIsSkipped)
{
    AddRect(0, 0, 9000, 9000);
    mNetz->GetExtrem();
    UpdateGrafScrollBars(0);
    static int nested = -2;
    nested = -2;
    kit::detail::SetScrollBarHooks({[](WINDOW, SCROLL_TYPE) {
        if (nested == -2)
            nested = OnHScroll(SC_THUMBTRACK, 100, 0);
    }});
    EXPECT_EQ(0, OnHScroll(SC_THUMBTRACK, 5000, 0));
    EXPECT_EQ(nested, -1);
    EXPECT_NE(Trace().find("Skipped redundant Scroll\n"), std::string::npos);
    EXPECT_EQ(gThumbTracking, 0) << "restored after the action";
    EXPECT_EQ(-1, OnHScroll(9, 0, 0)) << "an unknown action does nothing";
}

TEST_F(GrafScrollBars, SheetControlsLieOffTheWindowOutsideThePreview)
{
    CreateSheetScrollCtls();
    ASSERT_NE(SheetScrollCtlH(), NULL_WIN);
    ASSERT_NE(SheetScrollCtlV(), NULL_WIN);
    EXPECT_EQ(xvt_win_get_ctl(mWin, kScrollCtlH), SheetScrollCtlH());
    RCT h{};
    RCT v{};
    xvt_vobj_get_client_rect(SheetScrollCtlH(), &h);
    GetScrollCtlRects(&h, &v);
    EXPECT_EQ(h, (RCT{-120, 0, -100, 200}));
    EXPECT_EQ(v, (RCT{0, -120, 200, -100}));
    // In the preview they follow the sheet: along its bottom and right edge.
    gModes.OptnPreview = 1;
    gApplWin.SheetRect.Set(100, 200, 700, 900, GSS);
    const int b = int(xvt_vobj_get_attr(NULL_WIN, ATTR_CTL_HSCROLL_HEIGHT));
    const int w = int(xvt_vobj_get_attr(NULL_WIN, ATTR_CTL_VSCROLL_WIDTH));
    GetScrollCtlRects(&h, &v);
    EXPECT_EQ(h, (RCT{1024 - 200, 100, 1024 - 200 + b, 700}));
    EXPECT_EQ(v, (RCT{1024 - 899, 699, 1024 - 199, 699 + w - 1}));
}

} // namespace
