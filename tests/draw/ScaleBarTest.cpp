// The scale bar and the coordinate rulers: the step chosen for a view
// scale, the ticks, labels, caption and unit of a bar at 1:1000, a bar
// whose labels would stand above the graphic area, vertical bars with
// turned labels, rulers labelled with world coordinates and the scale
// traced from the view.
#include "tests/draw/DrawWinFixture.h"
#include "tests/draw/DrawnRecord.h"
#include "tests/draw/LegendFont.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/ScaleBar.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/MapWin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace zlxtest;

namespace {

const Drawn* FindText(const std::vector<Drawn>& drawn, const std::string& text)
{
    for (const Drawn& d : drawn)
        if (d.Text == text)
            return &d;
    return nullptr;
}

// Ticks of a horizontal bar at y: vertical lines starting on it.
std::vector<Drawn> Ticks(const std::vector<Drawn>& drawn, int y)
{
    std::vector<Drawn> out;
    for (const Drawn& d : drawn)
        if (d.Text.empty() && d.X1 == d.X2 && d.Y1 == y && d.Y2 != y)
            out.push_back(d);
    return out;
}

class ScaleBar : public DrawWinFixture {
protected:
    void SetUp() override
    {
        DrawWinFixture::SetUp();
        mFont.Use(); // c = 13.5, w = 11 at size 11, d = 9 device units per mm
        mView = gWorldView;
        mPrn = gOptnPrn;
        mLegendY = gLegendY;
        gWorldView = CViewTransform{.Scalx = 9, .Scaly = 9, .AxisxOff = 0, .AxisyOff = 0, .Cos = 1, .Sin = 0};
        gApplWin.GrafRect.Set(-10000, -10000, 10000, 10000, GSS);
        gOptnPrn.UserWrldScale = 1000;
        mNetz.mLengthInMetres = 1;
        gNetzMngr = &mNetz;
        TakeDrawRecord();
    }
    void TearDown() override
    {
        gNetzMngr = nullptr;
        gWorldView = mView;
        gOptnPrn = mPrn;
        gLegendY = mLegendY;
        gTraceLevel = 0;
        mFont.Restore();
        DrawWinFixture::TearDown();
    }

    std::vector<Drawn> Draw(float x1, float y1, float x2, float y2, int flip, int ruler)
    {
        TakeDrawRecord();
        DrawScaleBar(x1, y1, x2, y2, flip, ruler);
        return ParseDrawn(TakeDrawRecord());
    }

    LegendFont mFont;
    CViewTransform mView;
    OptnPrn mPrn;
    int32_t mLegendY = 0;
    CNetzManager mNetz;
};

TEST(ScaleBarStep, PowerOfTenStepsHalvedOrDoubledOnce)
{
    struct Case {
        const char* what;
        double scale, t, minStep, step;
    };
    // At 9 device units per millimetre: the bar's 50 mm are 450 units,
    // five character heights of 13.5 units are 67.5.
    const Case cases[] = {
        {"1:1000 in metres: 50 m give steps of 10 m", 9, 450, 67.5, 90},
        {"a step of exactly five character heights stays", 6.75, 450, 67.5, 67.5},
        {"a shorter one doubles", 6.7, 450, 67.5, 134},
        {"and doubles once only", 9, 450, 1000, 180},
        {"longer than half the reference: halved", 30, 450, 67.5, 150},
        {"a ruler's 100 mm need twelve character heights", 9, 900, 162, 180},
        {"the smallest world step is 1e-7", 1e9, 450, 0, 100},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ScaleBarStep(c.scale, c.t, c.minStep), c.step) << c.what;
}

TEST(ScaleBarStep, LabelDecimalsFollowHalfTheStepOrTheUnit)
{
    struct Case {
        double step, scale;
        int ruler, metres, decimals;
    };
    const Case cases[] = {
        {90, 9, 0, 1, 1},     // half a step 5 m: "10.0"
        {180, 9, 0, 1, 0},    // 10 m
        {18, 9, 0, 1, 1},     // half a step of exactly 1 m
        {1.8, 9, 0, 1, 2},    // 0.1 m
        {1.79, 9, 0, 1, 3},   // below 0.1 m
        {180, 9, 1, 1, 0},    // rulers: whole metres
        {180, 9, 1, 0, 3},    // or metres in kilometres
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleBarDecimals(c.step, c.scale, c.ruler, c.metres), c.decimals) << c.step << " ruler " << c.ruler;
}

TEST_F(ScaleBar, BarAtOneToThousandInMetres)
{
    // A legend column of 55 mm: the bar runs from w to 4 w before its end.
    const std::vector<Drawn> drawn = Draw(0, 500, 495, 500, 0, 0);
    EXPECT_EQ(DrawnTexts(drawn), (std::vector<std::string>{"1:1000", "0", "10.0", "20.0", "30.0", "40.0", "(m)"}));

    const std::vector<Drawn> ticks = Ticks(drawn, 500);
    ASSERT_EQ(ticks.size(), 49u) << "every metre from 11 to 451, 440 units";
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].X1, int(11 + 9 * i));
        EXPECT_EQ(ticks[i].Y2, i % 5 == 0 ? 513 : 506) << "major ticks one character high, minor half";
    }
    // The bar line from the first to the last point.
    bool line = false;
    for (const Drawn& d : drawn)
        line |= d.Text.empty() && d.Y1 == 500 && d.Y2 == 500 && d.X1 == 11 && d.X2 == 451;
    EXPECT_TRUE(line);

    // Labels on the label line, centred on their ticks; the caption 2.5 c
    // above the bar, centred on the column; the unit right of the bar's end.
    const Drawn* ten = FindText(drawn, "10.0");
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->Y1, 520);
    EXPECT_LT(ten->X1, 101);
    EXPECT_EQ(FindText(drawn, "1:1000")->Y1, 533);
    EXPECT_LT(FindText(drawn, "1:1000")->X1, 247);
    EXPECT_EQ(FindText(drawn, "(m)")->X1, 452);
    EXPECT_EQ(FindText(drawn, "(m)")->Y1, 506);
    EXPECT_EQ(gLegendY, 486) << "one character height below the bar";

    // Flipped: no caption, ticks and labels below, the cursor below the
    // labels by one large and one small character height.
    const std::vector<Drawn> flipped = Draw(0, 500, 495, 500, 1, 0);
    EXPECT_EQ(DrawnTexts(flipped), (std::vector<std::string>{"0", "10.0", "20.0", "30.0", "40.0", "(m)"}));
    EXPECT_EQ(FindText(flipped, "10.0")->Y1, 473);
    EXPECT_EQ(Ticks(flipped, 500).front().Y2, 486);
    mFont.SetSize(gSize.LegTextL);
    const float large = gKyxDrwTx.LineH;
    EXPECT_EQ(gLegendY, DevInt(500 - 2 * 13.5 - large - 13.5));
}

TEST_F(ScaleBar, LabelLineAboveTheGraphicAreaDrawsNoTicksNorLabels)
{
    gApplWin.GrafRect.Set(-10000, -10000, 10000, 515, GSS); // the label line lies at 520
    const std::vector<Drawn> drawn = Draw(0, 500, 495, 500, 0, 0);
    EXPECT_TRUE(Ticks(drawn, 500).empty());
    EXPECT_EQ(DrawnTexts(drawn), std::vector<std::string>{"1:1000"}) << "only the caption of a bar below the edge";

    gApplWin.GrafRect.Set(-10000, -10000, 10000, 400, GSS);
    EXPECT_TRUE(Draw(0, 500, 495, 500, 0, 0).empty()) << "a bar above the edge draws nothing";
}

TEST_F(ScaleBar, VerticalBarsTurnTheirLabels)
{
    gLegendY = 77;
    mNetz.mLengthInMetres = 0; // kilometres: the unit reads "(km)"
    const std::vector<Drawn> up = Draw(100, 0, 100, 495, 0, 0);
    EXPECT_EQ(gLegendY, 77) << "a vertical bar leaves the legend cursor";
    EXPECT_EQ(DrawnTexts(up), (std::vector<std::string>{"0", "10.0", "20.0", "30.0", "40.0", "(km)"}))
        << "a bar's labels take their decimals from the step, in either unit";
    mFont.SetSize(gSize.LegTextS);
    float w = 0;
    MeasurePlotText("10.0", nullptr, nullptr, &w, nullptr);
    // Centred along the bar: the text starts half its width before the
    // tick at y = 101, reading upwards right of the bar.
    const Drawn* ten = FindText(up, "10.0");
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->X1, 127);
    EXPECT_EQ(ten->Y1, DevInt(101 - w / 2 + 0.5f));

    // Flipped: left of the bar, reading downwards.
    const std::vector<Drawn> down = Draw(100, 0, 100, 495, 1, 0);
    const Drawn* flipped = FindText(down, "10.0");
    ASSERT_NE(flipped, nullptr);
    EXPECT_EQ(flipped->X1, 73);
    EXPECT_EQ(flipped->Y1, DevInt(101 + w / 2 + 0.5f));
}

TEST_F(ScaleBar, RulersCountWorldCoordinatesAndKeepTheirEndLabelsInside)
{
    // World x = (device x + 4500) / 9: the ruler starts at 500 m.
    gWorldView.AxisxOff = -4500;
    const std::vector<Drawn> drawn = Draw(0, 200, 900, 200, 0, 1);
    EXPECT_EQ(DrawnTexts(drawn), (std::vector<std::string>{"1:1000", "500", "520", "540", "560", "580", "600"}))
        << "no unit or zero; 20 m steps since 10 m are shorter than twelve character heights";
    EXPECT_EQ(FindText(drawn, "500")->X1, 0) << "the first label starts at its tick";
    EXPECT_LT(FindText(drawn, "520")->X1, 180);
    EXPECT_GT(FindText(drawn, "520")->X1, 160) << "centred";
    float w = 0;
    mFont.SetSize(gSize.LegTextS);
    MeasurePlotText("600", nullptr, nullptr, &w, nullptr);
    EXPECT_EQ(FindText(drawn, "600")->X1, DevInt(900 - w + 0.5f)) << "the last label ends at the last point";
    EXPECT_EQ(Ticks(drawn, 200).size(), 51u) << "the full length, every 1/10 step";
}

TEST_F(ScaleBar, TracingMarksTheEndsAndLogsTheTrueScale)
{
    OpenTraceFile();
    gTraceLevel = 2;
    const std::vector<Drawn> drawn = Draw(0, 500, 495, 500, 0, 0);
    int crosses = 0;
    for (const Drawn& d : drawn)
        crosses += d.Text.empty() && (d.X2 - d.X1 == 360 || d.Y2 - d.Y1 == 360);
    EXPECT_EQ(crosses, 4) << "two lines of +-20 mm at each end";
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("True PlottScale = 1000.000000; Numeric Val = 1000.000000"), std::string::npos) << trace;
    EXPECT_NE(trace.find("StepOff = 90.000000"), std::string::npos);
}

TEST_F(ScaleBar, NothingWithoutAViewScale)
{
    gWorldView.Scalx = 0;
    gLegendY = 77;
    EXPECT_TRUE(Draw(0, 500, 495, 500, 0, 0).empty());
    EXPECT_EQ(gLegendY, 77);
}

} // namespace
