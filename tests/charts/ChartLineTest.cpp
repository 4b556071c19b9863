// Chart lines and the chart that owns them: ranges that always hold 0 on x
// and only ordinary points on y, refused values, the automatic scale, the
// 128-line limit, removal keeping the order, the message a chart
// without lines draws instead of a diagram, and areas filled with a
// see-through gradient on the screen and plainly elsewhere.
#include "tests/objects/ObjectsFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using ChartLines = ObjectsFixture;

TEST_F(ChartLines, RangesHoldZeroAndOnlyOrdinaryPoints)
{
    CChartLine line(LINECHART, 12, 2);
    EXPECT_EQ(line.GetXMin(), 0.0f);
    EXPECT_EQ(line.GetXMax(), 0.0f);
    EXPECT_GT(line.mYMin, line.mYMax) << "empty y range";
    EXPECT_EQ(line.AddPoint(5, 5, 0, 0), 0);
    EXPECT_EQ(line.AddPoint(8, 8, 0, 0), 0);
    // Flags 1 and 2 leave the y range alone.
    EXPECT_EQ(line.AddPoint(9, 100, 1, 0), 0);
    EXPECT_EQ(line.AddPoint(10, -100, 2, 0), 0);
    EXPECT_EQ(line.GetXMin(), 0.0f);
    EXPECT_EQ(line.GetXMax(), 10.0f);
    EXPECT_EQ(line.mYMin, 5.0f);
    EXPECT_EQ(line.GetYMax(), 8.0f);
    EXPECT_EQ(line.GetYMin(1), 0.0f) << "values 5..8 are drawn from 0";
    EXPECT_EQ(line.GetYMin(0), 5.0f);
    EXPECT_STREQ(line.Text(0), "5.000000");
    // Out-of-range values are refused and not counted.
    EXPECT_EQ(line.AddPoint(1, 2e36f, 0, 0), -1);
    EXPECT_EQ(line.AddPoint(2e20f * 10, 1, 0, 0), -1);
    EXPECT_EQ(line.Count(), 4);
    line.Clear();
    EXPECT_EQ(line.Count(), 0);
    EXPECT_EQ(line.GetXMax(), 0.0f);
}

TEST_F(ChartLines, AutoScaleAgainstTheReferenceRange)
{
    CChartLine line(LINECHART, 1);
    line.mDef.FixScale = 0;
    line.AddPoint(0, 0, 0, 0);
    line.AddPoint(1, 3, 0, 0);
    // Top 150 over a range of 3: ratio 50, scale 10.
    line.AutoScale(0, 100);
    EXPECT_EQ(line.mCurScale, 10.0);
    EXPECT_EQ(line.GetY(1), 30.0f);
    EXPECT_EQ(line.GetY(1, 1), 3.0f);
    // A line with a fixed scale keeps it.
    CChartLine fixed(LINECHART, 1);
    fixed.AddPoint(1, 3, 0, 0);
    fixed.AutoScale(0, 100);
    EXPECT_EQ(fixed.mCurScale, 1.0);
}

TEST_F(ChartLines, ChartOwnsAtMost128LinesInOrder)
{
    CCoreChart chart(NULL_WIN);
    EXPECT_EQ(chart.AddChart(nullptr), -1);
    for (int i = 0; i < MAXCHARTS; ++i)
        ASSERT_EQ(chart.AddChart(new CChartLine(LINECHART, i % 16)), 0);
    auto extra = std::make_unique<CChartLine>(BARCHART, 1);
    EXPECT_EQ(chart.AddChart(extra.get()), -1) << "the caller keeps the 129th line";
    EXPECT_EQ(chart.mChartCount, MAXCHARTS);
    chart.FreeCharts();

    for (int color : {1, 2, 3})
        chart.AddChart(new CChartLine(LINECHART, color));
    chart.RemoveChart(0);
    EXPECT_EQ(chart.mChartCount, 2);
    EXPECT_EQ(chart.Line(0)->mDef.Color, 2);
    EXPECT_EQ(chart.Line(1)->mDef.Color, 3);
    EXPECT_EQ(chart.Line(2), nullptr);
    CloseTraceFile();
    EXPECT_NE(TraceText().find("newChart"), std::string::npos);
    EXPECT_NE(TraceText().find("Index >= 0 && Index < mChartCount"), std::string::npos);
}

TEST_F(ChartLines, ChartsWithoutDataDrawTheirMessage)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const RCT rct{0, 0, 200, 300};
    const WINDOW win = xvt_win_create(W_DOC, &rct, "Chart", 0, NULL_WIN, 0, EM_ALL,
                                      [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(NULL_WIN, win);
    const auto inkCount = [&] {
        int n = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                n += (kit::GetPixel(win, x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    };
    {
        CCoreChart chart(win);
        xvt_dwin_clear(win, 0xFFFFFF);
        chart.Paint(0);
        EXPECT_GT(inkCount(), 0) << "text 10100 instead of a diagram";
        // Lines without points: text 10102; a line with points: a diagram.
        chart.AddChart(new CChartLine(LINECHART, 4));
        xvt_dwin_clear(win, 0xFFFFFF);
        chart.Paint(0);
        EXPECT_GT(inkCount(), 0);
        chart.Line(0)->AddPoint(0, 1, 0, 0);
        chart.Line(0)->AddPoint(10, 3, 0, 0);
        xvt_dwin_clear(win, 0xFFFFFF);
        chart.Paint(0);
        EXPECT_EQ(chart.mWorldXMax, 10.0f);
        EXPECT_EQ(chart.mWorldYMin, 0.0f);
    }
    xvt_app_destroy();
}

TEST_F(ChartLines, AreaGradientBlendsOverWhatLiesBehind)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const RCT rct{0, 0, 200, 300};
    const WINDOW win = xvt_win_create(W_DOC, &rct, "Chart", 0, NULL_WIN, 0, EM_ALL,
                                      [](WINDOW, EVENT*) -> long { return 0; }, 0);
    ASSERT_NE(NULL_WIN, win);
    const COLOR color = COLOR(ColorOfIndex(4)) & 0xFFFFFF;
    // Channel c of the colour at alpha a over white.
    const auto over = [](unsigned c, unsigned a) { return int(c * a / 255.0 + 255 * (255 - a) / 255.0 + 0.5); };
    const auto near = [](COLOR px, int r, int g, int b) {
        return std::abs(int(XVT_COLOR_RED(px)) - r) <= 6 && std::abs(int(XVT_COLOR_GREEN(px)) - g) <= 6 &&
               std::abs(int(XVT_COLOR_BLUE(px)) - b) <= 6;
    };
    const auto lighter = [](unsigned c) { return std::min(c + 128u, 255u); };
    {
        CCoreChart chart(win);
        auto* area = new CChartLine(AREACHART, 4);
        area->mAreaAlpha = 220;
        area->AddPoint(0, 10, 0, 0);
        area->AddPoint(10, 10, 0, 0);
        chart.AddChart(area);
        // Over white alone: no grey help lines behind the area.
        chart.mChartDef.XHelpLines = chart.mChartDef.YHelpLines = 0;
        xvt_dwin_clear(win, 0xFFFFFF);
        chart.Paint(0);
        const int x = (chart.mxStart + chart.mxEnd) / 2;
        // The curve's row: the y range is rounded up above the values.
        const int curve = int(chart.myStart - (10.0 - chart.mWorldYMin) * chart.mYScale);
        // At the top: the colour at alpha 220; at the bottom: the colour
        // lightened by 128 a channel at alpha 170.
        const COLOR top = kit::GetPixel(win, x, curve + 1);
        EXPECT_TRUE(near(top, over(XVT_COLOR_RED(color), 220), over(XVT_COLOR_GREEN(color), 220),
                         over(XVT_COLOR_BLUE(color), 220)))
            << std::hex << top;
        // The area closes at the row above the x axis (myStart - 1): the
        // row above that is the last one it covers whole.
        const COLOR bottom = kit::GetPixel(win, x, chart.myStart - 2);
        EXPECT_TRUE(near(bottom, over(lighter(XVT_COLOR_RED(color)), 170), over(lighter(XVT_COLOR_GREEN(color)), 170),
                         over(lighter(XVT_COLOR_BLUE(color)), 170)))
            << std::hex << bottom;
        // The curve itself is outlined in the opaque colour.
        EXPECT_EQ(kit::GetPixel(win, x, curve) & 0xFFFFFF, color);

        // Where the output cannot blend the area is filled plainly.
        chart.SetPlainFills(1);
        xvt_dwin_clear(win, 0xFFFFFF);
        chart.Paint(0);
        EXPECT_EQ(kit::GetPixel(win, x, (curve + chart.myStart) / 2) & 0xFFFFFF, color);
    }
    xvt_app_destroy();
}

} // namespace
