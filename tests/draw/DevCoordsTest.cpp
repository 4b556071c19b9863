// GSS coordinates on their way to the output device: device integers of
// the screen, printer and export ranges, the turn-over at GSSyMax, long
// polylines that reach the device whole, pies from the right point
// counter-clockwise to the top, and the rectangle helpers in drawing units.
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DevRects.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/objects/WorldPoint.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps what reaches the device.
struct Received {
    std::vector<std::vector<PNT>> lines;
    std::vector<RCT> rects;
    std::vector<std::vector<int>> pies;
};

class RecordingDevice : public KYXOutputDevice {
public:
    explicit RecordingDevice(Received& r) : mR(r) {}
    void DrawPolyline(WINDOW, const PNT* points, int count) override { mR.lines.emplace_back(points, points + count); }
    void DrawPolygon(WINDOW, const PNT* points, int count) override { mR.lines.emplace_back(points, points + count); }
    void DrawRect(WINDOW, const RCT* rect) override { mR.rects.push_back(*rect); }
    void DrawPie(WINDOW, const RCT* rect, int sx, int sy, int ex, int ey) override
    {
        mR.rects.push_back(*rect);
        mR.pies.push_back({sx, sy, ex, ey});
    }

private:
    Received& mR;
};

class DevCoordsTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 200, 200};
        mWin = xvt_win_create(W_DOC, &rct, "Bild", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; },
                              0);
        ASSERT_NE(NULL_WIN, mWin);
        xvt_dwin_clear(mWin, 0xFFFFFF);
        mSavedYMax = gApplWin.GSSyMax;
        gApplWin.GSSyMax = 100;
        TakeDrawRecord();
    }
    void TearDown() override
    {
        (void)gDevManager.UseXvtDevice();
        gApplWin.GSSyMax = mSavedYMax;
        gModes.OutDev = 1;
        gExport = 0;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }
    void Record() { gDevManager.UseDevice(std::make_unique<RecordingDevice>(mGot)); }

    WINDOW mWin = NULL_WIN;
    int32_t mSavedYMax = 0;
    Received mGot;
};

TEST_F(DevCoordsTest, DeviceIntegersFollowTheOutput)
{
    const struct {
        int outDev, exporting;
        double v;
        int expected;
    } cases[] = {
        {1, 0, 3e9, 32767},      {0, 0, 3e9, 2147483647}, {1, 1, 3e9, 2147483647}, {1, 0, -1.7, -1},
        {0, 0, -1.7, -1},        {1, 0, -40000, -32768},  {0, 0, -3e9, INT32_MIN},  {1, 0, 32767.9, 32767},
        {0, 0, 2147483647.5, 2147483647},
    };
    for (const auto& c : cases) {
        gModes.OutDev = c.outDev;
        gExport = c.exporting;
        EXPECT_EQ(c.expected, DevInt(c.v)) << c.v << " out " << c.outDev << " export " << c.exporting;
        // The typed rectangles' pixel copy follows the same rule.
        CWRect r(GSS);
        r.SetPoint(c.v, 0);
        EXPECT_EQ(c.expected, r.left) << c.v;
    }
}

// While printing a rectangle goes to the kit as its closed outline: filled
// as a polygon with a solid brush, only the outline with a hollow one; the
// device's rectangle is not used.
TEST_F(DevCoordsTest, PrintedRectangleIsAFilledOrHollowOutline)
{
    Record();
    const WINDOW savedGraf = gApplWin.GrafWin;
    gApplWin.GrafWin = mWin;
    gModes.OutDev = 0;
    const CPEN pen{};
    xvt_dwin_set_cpen(mWin, &pen);
    const int rect[4] = {20, 20, 80, 80}; // kit rows and columns 20 .. 80
    for (const PAT_STYLE pattern : {PAT_SOLID, PAT_HOLLOW}) {
        xvt_dwin_clear(mWin, 0xFFFFFF);
        SetGrafWinBrush(0, COLOR_BLACK, pattern);
        ASSERT_EQ(0, HcDevDrawRect(mWin, rect));
        const auto dark = [this](int x, int y) { return (kit::GetPixel(mWin, x, y) & 0xFF) < 128; };
        EXPECT_EQ(pattern == PAT_SOLID, dark(50, 50)) << "centre of the rectangle, pattern " << int(pattern);
        EXPECT_TRUE(dark(20, 50)) << "left edge, pattern " << int(pattern);
        EXPECT_TRUE(dark(50, 80)) << "bottom edge, pattern " << int(pattern);
    }
    EXPECT_TRUE(mGot.rects.empty()) << "the device's rectangle is not used while printing";
    SetGrafWinBrush(0, COLOR_WHITE, PAT_SOLID);
    gApplWin.GrafWin = savedGraf;
}

TEST_F(DevCoordsTest, KitYTurnsOverAtGssyMax)
{
    const int rect[4] = {10, 10, 5, 20};
    RCT out{};
    const size_t before = TraceText().size();
    RctToXvt(mWin, rect, &out);
    EXPECT_EQ((RCT{80, 5, 90, 10}), out);
    const std::string trace = TraceText().substr(before);
    EXPECT_NE(std::string::npos, trace.find("RctToXvt rct->left(5) > rct->right(10) fixed\n")) << trace;
    EXPECT_EQ(std::string::npos, trace.find("rct->top")) << trace;

    // x = 40000 reaches the device as 32767 on the screen, unchanged while
    // printing or exporting.
    Record();
    const PNT line[2] = {{30, 40000}, {0, 0}};
    for (int mode : {0, 1, 2}) {
        gModes.OutDev = mode == 1 ? 0 : 1;
        gExport = mode == 2 ? 1 : 0;
        ASSERT_EQ(0, HcDevDrawPolyline(mWin, 2, line));
        EXPECT_EQ(mode == 0 ? 32767 : 40000, mGot.lines.back()[0].h) << mode;
        EXPECT_EQ(70, mGot.lines.back()[0].v) << mode;
    }
    PNT p{};
    gModes.OutDev = 1;
    gExport = 0;
    PntToXvt(40000, 30, &p);
    EXPECT_EQ((PNT{70, 32767}), p);
}

TEST_F(DevCoordsTest, LongLinesReachTheDeviceWhole)
{
    Record();
    for (int count : {1, 255, 256, 257, 5000}) {
        std::vector<PNT> points;
        for (int i = 0; i < count; ++i)
            points.push_back(PNT{i % 50, i});
        mGot.lines.clear();
        ASSERT_EQ(0, HcDevDrawPolyline(mWin, count, points.data()));
        ASSERT_EQ(0, HcDevDrawPolygon(mWin, count, points.data()));
        ASSERT_EQ(2u, mGot.lines.size()) << count;
        for (const auto& got : mGot.lines) {
            ASSERT_EQ(size_t(count), got.size()) << count;
            EXPECT_EQ(100 - points.back().v, got.back().v) << count;
            EXPECT_EQ(points.back().h, got.back().h) << count;
        }
    }
}

TEST_F(DevCoordsTest, PieRunsCounterClockwiseFromTheRight)
{
    Record();
    ASSERT_EQ(0, HcDevDrawPie(mWin, 50, 50, 20, 0, 900));
    ASSERT_EQ(1u, mGot.pies.size());
    EXPECT_EQ((RCT{30, 30, 70, 70}), mGot.rects.back());
    // Start at the right-hand point, stop at the top one (kit y down).
    EXPECT_EQ((std::vector<int>{70, 50, 50, 30}), mGot.pies.back());

    // Drawn by the kit, the quarter fills the upper right of the circle.
    (void)gDevManager.UseXvtDevice();
    CBRUSH brush;
    brush.pat = PAT_SOLID;
    brush.color = 0;
    xvt_dwin_set_cbrush(mWin, &brush);
    ASSERT_EQ(0, HcDevDrawPie(mWin, 50, 50, 20, 0, 900));
    const auto dark = [this](int x, int y) { return (kit::GetPixel(mWin, x, y) & 0xFF) < 128; };
    EXPECT_TRUE(dark(58, 42));  // upper right
    EXPECT_FALSE(dark(42, 42)); // upper left
    EXPECT_FALSE(dark(58, 58)); // lower right
    EXPECT_FALSE(dark(42, 58)); // lower left
}

TEST(DevRects, HelpersGrowAndConvertInDrawingUnits)
{
    int rect[4] = {10, 20, 30, 40};
    InflateRectUnits(rect, 2, 0);
    EXPECT_EQ((std::vector<int>{8, 18, 32, 42}), std::vector<int>(rect, rect + 4));
    int small[4] = {10, 10, 10, 10};
    InflateRectUnits(small, 1, 50);
    EXPECT_EQ((std::vector<int>{9, 9, 59, 59}), std::vector<int>(small, small + 4));
    // At the edge of the screen's range the result is clamped, never wrapped.
    gModes.OutDev = 1;
    int edge[4] = {-32768, 0, 32767, 10};
    InflateRectUnitsNoMin(edge, 5);
    EXPECT_EQ(-32768, edge[0]);
    EXPECT_EQ(32767, edge[2]);

    float f[4] = {1.5f, 2.5f, 3.5f, 4.5f};
    InflateFloatRectUnits(f, 1);
    EXPECT_EQ((std::vector<float>{0.5f, 1.5f, 4.5f, 5.5f}), std::vector<float>(f, f + 4));
    OffsetFloatRectWP(f, CWorldPoint(10, 20));
    EXPECT_EQ((std::vector<float>{10.5f, 21.5f, 14.5f, 25.5f}), std::vector<float>(f, f + 4));
    const float other[4] = {0, 30, 12, 31};
    UnionFloatRect(f, other);
    EXPECT_EQ((std::vector<float>{0, 21.5f, 14.5f, 31}), std::vector<float>(f, f + 4));

    int ints[4] = {};
    WorldRectToDev(ints, -1.7f, 40000.0f, 2.9f, -40000.0f);
    EXPECT_EQ((std::vector<int>{-1, 32767, 2, -32768}), std::vector<int>(ints, ints + 4));
    int copy[4] = {};
    CopyInts(copy, ints, 4);
    EXPECT_EQ(std::vector<int>(ints, ints + 4), std::vector<int>(copy, copy + 4));

    int tlbr[4] = {50, 10, 20, 40}; // top, left, bottom, right; y up
    const int gss[4] = {5, 25, 45, 60};
    GrowRectByRect(tlbr, gss);
    EXPECT_EQ((std::vector<int>{60, 5, 20, 45}), std::vector<int>(tlbr, tlbr + 4));
}

} // namespace
