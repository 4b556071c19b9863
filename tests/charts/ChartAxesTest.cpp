// The chart's definition, layout and axes: label formats and steps, the
// rounding of the world range, the user range a definition brings, and the
// texts a drawn chart writes: y labels beside the axis at their values, the
// y title above the axis, the x title below it, the title on top, time
// labels with day marks outside the network plan.
#include "tests/objects/ObjectsFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartDef.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "tests/support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct DrawnText {
    int x, y, align;
    std::string text;
};

// A chart that keeps every text it draws.
class RecordingChart : public CCoreChart {
public:
    using CCoreChart::CCoreChart;
    void DrawText(int x, int y, int align, const char* text) override
    {
        mTexts.push_back({x, y, align, text});
        CCoreChart::DrawText(x, y, align, text);
    }
    const DrawnText* Find(const std::string& text) const
    {
        for (const auto& t : mTexts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    // The y labels: numbers written left of the drawing area.
    std::vector<DrawnText> YLabels() const
    {
        std::vector<DrawnText> out;
        for (const auto& t : mTexts)
            if (t.x < mxStart && (t.align == 3 || t.align == 4))
                out.push_back(t);
        return out;
    }
    std::vector<DrawnText> mTexts;
};

class ChartAxes : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mApp = true;
        const RCT rct{0, 0, 240, 360};
        mWin = xvt_win_create(W_DOC, &rct, "Chart", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; },
                              0);
        ASSERT_NE(NULL_WIN, mWin);
        xvt_dwin_clear(mWin, 0xFFFFFF);
    }
    void TearDown() override
    {
        if (mApp)
            xvt_app_destroy();
        ObjectsFixture::TearDown();
    }

    static CChartLine* Line(std::initializer_list<std::pair<float, float>> points)
    {
        auto* line = new CChartLine(LINECHART, 4);
        for (auto [x, y] : points)
            line->AddPoint(x, y, 0, 0);
        return line;
    }

    WINDOW mWin = NULL_WIN;
    bool mApp = false;
};

TEST_F(ChartAxes, LabelFormatsAndSteps)
{
    struct Case {
        double low, high;
        const char* format;
        double step;
    };
    for (const Case& c : {Case{0, 0.5, "%1.1f", 0.1}, Case{0, 0.05, "%2.2f", 0.01}, Case{0, 100, "%0.f", 1}}) {
        std::string format = "%0.f";
        double step = 0;
        CCoreChart::MakeAxisFormat(format, c.low, c.high, &step);
        EXPECT_EQ(format, c.format) << c.high;
        EXPECT_NEAR(step, c.step, 1e-12) << c.high;
    }

    // A y axis 0..100 at 3 pixels per unit: ticks 0.1, 0.5, 1, 5; labels 5.
    std::string format = "%0.f";
    double start = 0, tick = 0, label = 0;
    CCoreChart::CalcAxisSteps(3, 0.1, format, 15, &start, 100, 1, &tick, &label, 0);
    EXPECT_DOUBLE_EQ(tick, 5);
    EXPECT_DOUBLE_EQ(label, 5);
    EXPECT_EQ(start, 0);

    // A negative start moves down onto the label grid.
    start = -3;
    CCoreChart::CalcAxisSteps(3, 0.1, format, 15, &start, 100, 1, &tick, &label, 0);
    EXPECT_DOUBLE_EQ(start, -5);

    // A time axis at 2 pixels an hour with labels 30 pixels apart: 12 hours
    // are too narrow, so labels come every 24 hours.
    start = 0;
    CCoreChart::CalcAxisSteps(2, 0.1, format, 30, &start, 100, 1, &tick, &label, 1);
    EXPECT_DOUBLE_EQ(label, 24);
}

TEST_F(ChartAxes, WorldRangeRoundsUpToItsDecimalFactor)
{
    struct Case {
        float x, y;
        int noZero;
        float xMax, yMin, yMax;
    };
    for (const Case& c : {Case{7.31f, 1, 0, 7.4f, 0, 1.01f}, Case{7.3f, 1, 0, 7.3f, 0, 1.01f},
                          Case{1, 3.2f, 1, 1, 3, 3.3f}, Case{1, 3.2f, 0, 1, 0, 3.3f}, Case{0, 0, 0, 10, 0, 10}}) {
        CCoreChart chart(mWin);
        chart.mChartDef.YNoZero = c.noZero;
        chart.AddChart(Line({{0, c.y}, {c.x, c.y}}));
        chart.Paint(0);
        EXPECT_NEAR(chart.mWorldXMax, c.xMax, 1e-5) << c.x << " " << c.y;
        EXPECT_NEAR(chart.mWorldYMin, c.yMin, 1e-5) << c.x << " " << c.y;
        EXPECT_NEAR(chart.mWorldYMax, c.yMax, 1e-5) << c.x << " " << c.y;
    }
}

TEST_F(ChartAxes, DefinitionBringsTitleAndUserRange)
{
    CCoreChart chart(mWin);
    EXPECT_STREQ(chart.GetTitle(), "");
    EXPECT_EQ(chart.mChartDef.XHelpLines, 1);
    EXPECT_EQ(chart.mChartDef.YHelpLines, 1);

    CHARTDEF def{};
    std::strcpy(def.Title, "Heads");
    def.XMin = 20;
    def.XMax = 60;
    def.YMin = 2;
    def.YMax = 8;
    chart.SetDef(def);
    EXPECT_STREQ(chart.GetTitle(), "Heads");
    EXPECT_EQ(chart.mZoomXMin, 20.0f);
    EXPECT_EQ(chart.mZoomXMax, 60.0f);
    EXPECT_EQ(chart.mZoomYMin, 2.0f);
    EXPECT_EQ(chart.mZoomYMax, 8.0f);
    EXPECT_EQ(chart.mChartDef.XHelpLines, 0) << "the definition's own switches";

    // The user range replaces the data's bounds.
    chart.AddChart(Line({{0, 0}, {100, 10}}));
    chart.Paint(0);
    EXPECT_EQ(chart.mWorldXMin, 20.0f);
    EXPECT_NEAR(chart.mWorldXMax, 60.0f, 1e-4);
    EXPECT_EQ(chart.mWorldYMin, 2.0f);

    chart.Init();
    EXPECT_STREQ(chart.GetTitle(), "");
    EXPECT_EQ(chart.mChartDef.XHelpLines, 1);
}

TEST_F(ChartAxes, DrawnChartWritesItsAxisTexts)
{
    RecordingChart chart(mWin);
    chart.AddChart(Line({{0, 0}, {10, 100}}));
    std::strcpy(chart.mYTitle, "m");
    std::strcpy(chart.mXTitle, "h");
    std::strcpy(chart.mChartDef.Title, "Tank 1");
    chart.Paint(0);

    // y labels from 0 upward, evenly spaced, the higher value further up,
    // each left of the axis.
    const auto labels = chart.YLabels();
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "0");
    const double v1 = std::atof(labels[1].text.c_str());
    ASSERT_GT(v1, 0);
    for (size_t i = 1; i < labels.size(); ++i) {
        const double v = std::atof(labels[i].text.c_str());
        EXPECT_NEAR(v, v1 * double(i), 1e-9) << labels[i].text;
        EXPECT_LT(labels[i].y, labels[i - 1].y);
        EXPECT_NEAR(labels[0].y - labels[i].y, (labels[0].y - labels[1].y) * double(i), 1.0);
    }
    EXPECT_LE(std::atof(labels.back().text.c_str()), chart.mWorldYMax);
    // The labels' ink lies left of the axis.
    int ink = 0;
    for (int y = labels[0].y - 12; y <= labels[0].y + 2; ++y)
        for (int x = 0; x < chart.mxStart - 2; ++x)
            ink += (kit::GetPixel(mWin, x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(ink, 0);

    // The y title centred over the axis, above the area; the x title
    // centred below it; the title above both.
    const DrawnText* yTitle = chart.Find("m");
    ASSERT_NE(nullptr, yTitle);
    EXPECT_EQ(yTitle->x, chart.mxStart);
    EXPECT_EQ(yTitle->align, 2);
    EXPECT_LT(yTitle->y, chart.myEnd);
    const DrawnText* xTitle = chart.Find("h");
    ASSERT_NE(nullptr, xTitle);
    EXPECT_EQ(xTitle->x, (chart.mxEnd - chart.mxStart) / 2 + chart.mxStart);
    EXPECT_GT(xTitle->y, chart.myStart);
    const DrawnText* title = chart.Find("Tank 1");
    ASSERT_NE(nullptr, title);
    EXPECT_LT(title->y, yTitle->y);
    // x labels start at 0 under the area's left edge.
    bool x0 = false;
    for (const auto& t : chart.mTexts)
        x0 = x0 || (t.text == "0" && t.x == chart.mxStart && t.y > chart.myStart && t.align == 2);
    EXPECT_TRUE(x0);
}

TEST_F(ChartAxes, NegativeValuesLabelFromBelowZero)
{
    RecordingChart chart(mWin);
    chart.AddChart(Line({{0, -3}, {10, 10}}));
    chart.Paint(0);
    EXPECT_EQ(chart.mWorldYMin, -4.0f);
    const auto labels = chart.YLabels();
    ASSERT_GE(labels.size(), 3u);
    EXPECT_LT(std::atof(labels[0].text.c_str()), 0) << labels[0].text;
    bool zero = false;
    for (const auto& l : labels)
        zero = zero || l.text == "0";
    EXPECT_TRUE(zero);
    // The zero line runs across the area.
    const int y0 = int(chart.myStart - (0 - chart.mWorldYMin) * chart.mYScale);
    const COLOR px = kit::GetPixel(mWin, (chart.mxStart + chart.mxEnd) / 2, y0);
    EXPECT_LT(XVT_COLOR_RED(px) + XVT_COLOR_GREEN(px) + XVT_COLOR_BLUE(px), 3u * 0x80) << std::hex << px;
}

TEST_F(ChartAxes, TimeAxisShowsTimesAndDayMarksOffThePlan)
{
    for (int inPlan : {0, 1}) {
        RecordingChart chart(mWin);
        chart.mTimeX = 1;
        chart.mXFormat = "%.2f";
        chart.AddChart(Line({{0, 1}, {60, 2}}));
        xvt_dwin_clear(mWin, 0xFFFFFF);
        chart.Paint(inPlan);
        int times = 0;
        for (const auto& t : chart.mTexts)
            if (t.y > chart.myStart && t.text.find(':') != std::string::npos) {
                ++times;
                EXPECT_EQ(t.text.find('.'), std::string::npos) << t.text;
            }
        EXPECT_GT(times, 1) << inPlan;
        // Day numbers at the noon crossings of a long axis, but not in the
        // network plan.
        EXPECT_EQ(chart.Find("+1") != nullptr, !inPlan);
        EXPECT_EQ(chart.Find("+2") != nullptr, !inPlan);
        EXPECT_EQ(chart.Find("+0"), nullptr);
    }
}

} // namespace

namespace {

// With a start date the noon of every day shows its date, counted through
// month and year ends by the calendar alone, whatever the host's zone.
TEST_F(ChartAxes, DatesAtNoonFollowTheCalendar)
{
    struct Case {
        int day, month, year;
        const char* dates[3];
    };
    const Case cases[] = {
        {31, 1, 2024, {"31.01.2024", "01.02.2024", "02.02.2024"}},
        {28, 2, 2024, {"28.02.2024", "29.02.2024", "01.03.2024"}},
        {28, 2, 2023, {"28.02.2023", "01.03.2023", "02.03.2023"}},
        {31, 12, 2023, {"31.12.2023", "01.01.2024", "02.01.2024"}},
        // The night the clocks go forward in central Europe.
        {29, 3, 2025, {"29.03.2025", "30.03.2025", "31.03.2025"}},
        // And back.
        {25, 10, 2025, {"25.10.2025", "26.10.2025", "27.10.2025"}},
    };
    const zlxtest::ScopedTimeZone zone("Europe/Berlin");
    for (const Case& c : cases) {
        RecordingChart chart(mWin);
        chart.mTimeX = 1;
        chart.mStartDate.tm_mday = c.day;
        chart.mStartDate.tm_mon = c.month - 1;
        chart.mStartDate.tm_year = c.year - 1900;
        chart.AddChart(Line({{0, 1}, {70, 2}}));
        xvt_dwin_clear(mWin, 0xFFFFFF);
        chart.Paint(0);
        for (const char* date : c.dates)
            EXPECT_NE(nullptr, chart.Find(date)) << date;
    }
}

} // namespace

namespace {

// The reference line keeps scale 1 and the other automatic lines come near
// its range; the automatic lines of a scale group share their smallest
// scale, unless a fixed line in the group holds them all at 1.
TEST_F(ChartAxes, ScalesOfReferenceAndGroupLines)
{
    struct LineCase {
        float top;
        int group;
        float fixScale;
    };
    struct Case {
        const char* name;
        std::vector<LineCase> lines;
        std::vector<double> scales;
    };
    const Case cases[] = {
        {"reference and automatic", {{3, 0, 0}, {1000, 0, 0}}, {1, 0.001}},
        {"a group of two automatic lines", {{3, 0, 0}, {0.3f, 5, 0}, {0.03f, 5, 0}}, {1, 10, 10}},
        {"a fixed line in the group", {{3, 0, 1}, {0.3f, 5, 0}, {0.03f, 5, 2}}, {1, 1, 2}},
    };
    for (const Case& c : cases) {
        CCoreChart chart(mWin);
        for (const LineCase& l : c.lines) {
            CChartLine* line = Line({{0, 0}, {1, l.top}});
            line->mDef.Group = int16_t(l.group);
            line->mDef.FixScale = l.fixScale;
            line->mCurScale = l.fixScale != 0 ? l.fixScale : 1;
            chart.AddChart(line);
        }
        chart.Paint(0);
        for (size_t k = 0; k < c.scales.size(); ++k)
            EXPECT_NEAR(c.scales[k], chart.Line(int(k))->CurScale(), 1e-9) << c.name << ": line " << k;
    }
}

// Thirteen scale groups are more than a chart holds: the assertion, and
// the chart shows text 2796 with the code -1 instead of a diagram.
TEST_F(ChartAxes, TooManyScaleGroupsShowTheCode)
{
    RecordingChart chart(mWin);
    for (int g = 1; g <= 13; ++g) {
        CChartLine* line = Line({{0, 0}, {1, float(g)}});
        line->mDef.Group = int16_t(g);
        chart.AddChart(line);
    }
    chart.Paint(0);
    EXPECT_NE(TraceText().find("x < MAXGROUP"), std::string::npos);
    char expected[256];
    std::snprintf(expected, sizeof expected, GetStr1(2796), -1);
    EXPECT_NE(nullptr, chart.Find(expected)) << expected;
    EXPECT_EQ(std::string::npos, std::string(expected).find('%'));
}

} // namespace
