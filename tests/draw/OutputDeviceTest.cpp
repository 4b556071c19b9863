// The output device on a window of the kit: program points with y up land
// at the kit's y turned over at the window height, clamped on the screen;
// reversed rectangle edges are swapped and traced; every operation is
// recorded and drawn, and a circle drawn through the device shows in the
// window's PNG as ImageMagick reads it. Without a window the operations
// are only recorded and say so.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

class OutputDeviceTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, kHeight, kWidth};
        mWin = xvt_win_create(W_DOC, &rct, "Bild", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; },
                              0);
        ASSERT_NE(NULL_WIN, mWin);
        RCT client{};
        xvt_vobj_get_client_rect(mWin, &client);
        mH = client.bottom - client.top;
        xvt_dwin_clear(mWin, 0xFFFFFF);
        TakeDrawRecord();
    }
    void TearDown() override
    {
        gDrawWin = NULL_WIN;
        gModes.OutDev = 1;
        if (gKyxDrwTx.WinHFnt)
            DeleteObject(gKyxDrwTx.WinHFnt);
        gKyxDrwTx = KyxDrwTx{};
        gApplWin = mApplWin;
        gApplSetup.FachLogFont = mLogFont;
        gOptnGraf.FachTrueType = mTrueType;
        gOutputScale = mOutputScale;
        gSize = mSize;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    // Plot texts in the value-text Windows font on the window, GSS y
    // turning over at its height.
    void UsePlotFont()
    {
        gApplWin.GrafWin = mWin;
        gApplWin.GSSyMax = mH;
        std::snprintf(gApplSetup.FachLogFont.lfFaceName, LF_FACESIZE, "Arial");
        gOptnGraf.FachTrueType = 1;
        // Points become device units at the screen's density.
        gOutputScale = gSize.PixPerMm;
        DrwTxResetScale();
    }
    int TextWidth(const char* text)
    {
        int w = 0;
        MeasurePlotText(text, &w, nullptr, nullptr, nullptr);
        return w;
    }

    WINDOW mWin = NULL_WIN;
    int mH = 0;
    ApplWin mApplWin = gApplWin;
    LOGFONTA mLogFont = gApplSetup.FachLogFont;
    int32_t mTrueType = gOptnGraf.FachTrueType;
    float mOutputScale = gOutputScale;
    SizeRec mSize = gSize;
};

TEST_F(OutputDeviceTest, PointsTurnOverAtTheWindowHeightAndClampOnTheScreen)
{
    struct Case {
        PNT in;        // program point, y up (v holds y)
        PNT screen;    // kit point on the screen
        PNT paper;     // kit point with 32-bit coordinates
    };
    const Case cases[] = {
        {{20, 10}, {mH - 20, 10}, {mH - 20, 10}},
        {{0, 0}, {mH, 0}, {mH, 0}},
        {{-40000, 40000}, {32767, 32767}, {mH + 40000, 40000}},
        {{40000, -40000}, {-32768, -32768}, {mH - 40000, -40000}},
    };
    for (const Case& c : cases) {
        PNT out{};
        gModes.OutDev = 1;
        HcDevPointsToXvt(mWin, &c.in, &out, 1);
        EXPECT_EQ(c.screen, out) << c.in.h << "," << c.in.v;
        gModes.OutDev = HcDev;
        HcDevPointsToXvt(mWin, &c.in, &out, 1);
        EXPECT_EQ(c.paper, out) << c.in.h << "," << c.in.v;
    }
    gModes.OutDev = 1;
}

TEST_F(OutputDeviceTest, ReversedRectangleEdgesAreSwappedAndTraced)
{
    const int rect[4] = {50, 40, 20, 10}; // x1 > x2, y1 > y2
    RCT out{};
    RctToXvt(mWin, rect, &out);
    EXPECT_EQ(20, out.left);
    EXPECT_EQ(50, out.right);
    EXPECT_EQ(mH - 40, out.top);
    EXPECT_EQ(mH - 10, out.bottom);
    const std::string trace = TraceText();
    // The trace names the edges as they are after the exchange.
    EXPECT_NE(std::string::npos, trace.find("RctToXvt rct->left(20) > rct->right(50) fixed\n")) << trace;
    EXPECT_NE(std::string::npos,
              trace.find("RctToXvt rct->top(" + std::to_string(mH - 40) + ") > rct->bottom(" + std::to_string(mH - 10) +
                         ") fixed\n"))
        << trace;
}

TEST_F(OutputDeviceTest, OperationsAreRecordedAndDrawnOnlyWithAWindow)
{
    gDrawWin = NULL_WIN;
    EXPECT_EQ(-1, HcDevDrawCircle(NULL_WIN, 50, 30, 10));
    const PNT line[2] = {{10, 10}, {10, 60}};
    EXPECT_EQ(-1, HcDevDrawPolyline(NULL_WIN, 2, line));
    EXPECT_EQ(-1, HcDevDrawText(NULL_WIN, 5, 6, 1, "12.5 m"));
    gDrawWin = mWin;
    EXPECT_EQ(0, HcDevDrawDot(NULL_WIN, 7, 8));
    const std::vector<std::string> expected = {"HcDevDrawOval 40 20 60 40", "HcDevDrawPolyline 2 (10,10) (60,10)",
                                               "HcDevDrawText 5 6 1 12.5 m", "HcDevDrawDot 7 8"};
    EXPECT_EQ(expected, TakeDrawRecord());
    EXPECT_EQ(0x000000u, kit::GetPixel(mWin, 7, mH - 8) & 0xFFFFFF);

    // A plot text is drawn at its placed anchor, its baseline at y, in
    // the value-text font of the graphic window; without one nothing is
    // drawn and the call says so.
    gGraphxState.TextAlign = 1;
    PlotTextPlace(20, 30, 1, 0, 0, 0, 0, 0);
    EXPECT_EQ(-1, PlotTextDraw("WWW"));
    UsePlotFont();
    PlotTextPlace(20, 30, 1, 0, 0, 0, 0, 0);
    gGraphxState.TextAlign = 0;
    const int x = gPlotTx.X;
    const int y = gPlotTx.Y;
    EXPECT_EQ(0, PlotTextDraw("WWW"));
    const int width = TextWidth("WWW");
    ASSERT_GT(width, 10);
    int dark = 0;
    for (int px = x; px < x + width; ++px)
        for (int py = mH - y - 12; py < mH - y; ++py)
            if ((kit::GetPixel(mWin, px, py) & 0xFF) < 128)
                ++dark;
    EXPECT_GT(dark, 10);
}

// Plot texts one line below the other from the set-up reference point, the
// extra gap once after the first; a numeric text with the decimal separator
// on the reference point, a right-aligned one ending there.
TEST_F(OutputDeviceTest, PlotTextLinesStepDownAndAlign)
{
    gDrawWin = mWin;
    UsePlotFont();
    auto darkColumns = [&](int top, int bottom) {
        std::pair<int, int> span{kWidth, -1};
        for (int x = 0; x < kWidth; ++x)
            for (int y = std::max(top, 0); y < std::min(bottom, mH); ++y)
                if ((kit::GetPixel(mWin, x, y) & 0xFF) < 128) {
                    span.first = std::min(span.first, x);
                    span.second = std::max(span.second, x);
                }
        return span;
    };
    gGraphxState.TextAlign = 1;
    PlotTextSetup(20, 70, 0, 20, 1, 0, 10, 0, 0);
    EXPECT_EQ(0, PlotTextDraw("AB"));
    EXPECT_EQ(20, gPlotTx.X);
    EXPECT_EQ(40, gPlotTx.Y); // one line and the gap
    EXPECT_EQ(0, PlotTextDraw("CD"));
    EXPECT_EQ(20, gPlotTx.Y); // the gap acts once
    const std::pair<int, int> first = darkColumns(mH - 70 - 12, mH - 70);
    const std::pair<int, int> second = darkColumns(mH - 40 - 12, mH - 40);
    EXPECT_GE(first.first, 20);
    EXPECT_LT(first.first, 24);
    EXPECT_GE(second.first, 20);
    EXPECT_LT(second.first, 24);

    xvt_dwin_clear(mWin, 0xFFFFFF);
    gGraphxState.TextAlign = 3;
    PlotTextSetup(100, 60, 0, 0, 1, 0, 0, 0, 0);
    PlotTextDraw("1234.5");
    const int before = TextWidth("1234");
    const std::pair<int, int> number = darkColumns(mH - 60 - 14, mH - 60 + 2);
    EXPECT_NEAR(100 - before, number.first, 2);
    EXPECT_GT(number.second, 100);

    xvt_dwin_clear(mWin, 0xFFFFFF);
    gKyxDrwTx.Align = 4;
    PlotTextDraw("WW");
    const std::pair<int, int> right = darkColumns(mH - 60 - 14, mH - 60 + 2);
    EXPECT_LE(right.second, 100);
    EXPECT_GE(right.second, 97);
    gGraphxState.TextAlign = 0;
}

// A circle of radius 20 around (100, 50), y up, drawn through the current
// window: ImageMagick finds its outline at the top, bottom, left and right
// and white at its centre and outside.
TEST_F(OutputDeviceTest, CircleShowsInTheWindowPng)
{
    ZLX_REQUIRE_ORACLE("/usr/bin/convert");
    gDrawWin = mWin;
    ASSERT_EQ(0, HcDevDrawCircle(NULL_WIN, 100, 50, 20));
    const auto png = mScratch.path() / "circle.png";
    ASSERT_TRUE(kit::SaveWindowPng(mWin, png));
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({"/usr/bin/convert", png.string(), "-depth", "8", "txt:-"}, out));
    std::map<std::pair<int, int>, bool> dark;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        int x, y;
        unsigned r, g, b;
        if (std::sscanf(line.c_str(), "%d,%d: (%u,%u,%u", &x, &y, &r, &g, &b) == 5)
            dark[{x, y}] = r + g + b < 384;
    }
    // Within a pixel of the outline's four extreme points.
    const auto near = [&dark](int x, int y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dark[std::make_pair(x + dx, y + dy)])
                    return true;
        return false;
    };
    const int cy = mH - 50;
    EXPECT_TRUE(near(100, cy - 20)) << "top";
    EXPECT_TRUE(near(100, cy + 20)) << "bottom";
    EXPECT_TRUE(near(80, cy)) << "left";
    EXPECT_TRUE(near(120, cy)) << "right";
    EXPECT_FALSE(dark[std::make_pair(100, cy)]) << "centre";
    EXPECT_FALSE(dark[std::make_pair(70, cy)]) << "outside";
}

} // namespace
