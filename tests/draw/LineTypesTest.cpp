// Line types: the pattern rules, dashes walked along a polyline with the
// phase carried over corners, wide lines drawn as thin parallels, marker
// lines with their markers along the x axis, point markers and 3-D frames.
// A dashed line rendered at the screen's 3.7 units per millimetre is
// measured by PIL: its dashes and gaps are 8 and 2 points long.
#include "SOURCE/draw/LineSegments.h"
#include "SOURCE/draw/LineTypes.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/PointMarkers.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/styles/ColorTable.h"
#include "tests/draw/DrawWinFixture.h"
#include "tests/support/Oracle.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One point is one device unit (a hair more, so that whole points do not
// truncate to the unit below).
constexpr float kPointScale = 72.0f / 25.4f * 1.0001f;

std::vector<std::string> Lines(const std::vector<std::string>& rec)
{
    std::vector<std::string> out;
    for (const std::string& l : rec)
        if (l.rfind("HcDevDrawPolyline", 0) == 0)
            out.push_back(l);
    return out;
}

class LineTypesTest : public zlxtest::DrawWinFixture {
protected:
    void SetUp() override
    {
        DrawWinFixture::SetUp();
        gOptnGraf = mOptnGraf;
        gUserSizes.ChartLineSymbol = 7;
        gSize.UnitX = 1;
        xvt_dwin_clear(mWin, COLOR_WHITE);
        HcDevSetPenColor(mWin, 0);
        HcDevSetPenWidth(mWin, 1);
        SetWinBrush(mWin, COLOR_BLACK, PAT_SOLID);
        TakeDrawRecord();
    }
    void TearDown() override
    {
        gOptnGraf = mOptnGraf;
        gUserSizes = mUserSizes;
        gExport = 0;
        gExportFactor = 1;
        DrawWinFixture::TearDown();
    }
    // The record of drawing on no window (only recorded).
    std::vector<std::string> Recorded(const std::function<void()>& draw)
    {
        TakeDrawRecord();
        draw();
        return Lines(TakeDrawRecord());
    }
    OptnGraf mOptnGraf = gOptnGraf;
    UserSizes mUserSizes = gUserSizes;
};

TEST_F(LineTypesTest, PatternRules)
{
    const struct {
        uint8_t bytes[12];
        int n;
        std::vector<int> lengths;
    } cases[] = {
        {{8, 2}, 9, {50, 0}},                 // marker lines
        {{8, 2}, 30, {50, 0}},
        {{8, 2}, -1, {3, 3}},
        {{0, 5, 5, 5}, 3, {32767, 0}},        // a first dash of 0 is solid
        {{5, 0, 5, 5}, 3, {32767, 0}},        // so is a first gap of 0
        {{8, 2, 3, 2}, 5, {8, 2, 3, 2}},
        {{8, 2, 3, 0, 4, 4}, 5, {8, 2, 3, 0, 4, 4}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{255, 255}, 1, {255, 255}},
    };
    for (const auto& c : cases) {
        int out[12] = {};
        const int n = LineTypePattern(c.bytes, out, c.n);
        EXPECT_EQ(std::vector<int>(out, out + n), c.lengths) << int(c.bytes[0]) << " " << c.n;
    }
    // An export outside the preview multiplies the lengths.
    gExport = 1;
    gExportFactor = 16;
    const uint8_t dash[12] = {8, 2};
    int out[12] = {};
    ASSERT_EQ(LineTypePattern(dash, out, 4), 2);
    EXPECT_EQ(out[0], 128);
    EXPECT_EQ(out[1], 32);
}

TEST_F(LineTypesTest, SolidAndTableTypes)
{
    const PNT seg[2] = {{0, 0}, {0, 40}};
    EXPECT_EQ(Recorded([&] { DrawPolylineLineTypeAt(NULL_WIN, seg, 2, 0, 1, kPointScale); }),
              std::vector<std::string>{"HcDevDrawPolyline 2 (0,0) (40,0)"});
    // Type 4 is the table's "8, 2".
    EXPECT_EQ(Recorded([&] { DrawPolylineLineTypeAt(NULL_WIN, seg, 2, 4, 1, kPointScale); }),
              (std::vector<std::string>{"HcDevDrawPolyline 2 (0,0) (8,0)", "HcDevDrawPolyline 2 (10,0) (18,0)",
                                        "HcDevDrawPolyline 2 (20,0) (28,0)", "HcDevDrawPolyline 2 (30,0) (38,0)"}));
    // A table entry that begins with 0 is solid.
    gOptnGraf.LineTypes[2][0] = 0;
    EXPECT_EQ(Recorded([&] { DrawPolylineLineTypeAt(NULL_WIN, seg, 2, 3, 1, kPointScale); }),
              std::vector<std::string>{"HcDevDrawPolyline 2 (0,0) (40,0)"});
}

TEST_F(LineTypesTest, DashCutAtACornerContinuesOnTheNextSegment)
{
    const PNT line[3] = {{0, 0}, {0, 5}, {20, 5}};
    EXPECT_EQ(Recorded([&] { DrawPolylineLineTypeAt(NULL_WIN, line, 3, 4, 1, kPointScale); }),
              (std::vector<std::string>{"HcDevDrawPolyline 2 (0,0) (5,0)", "HcDevDrawPolyline 2 (5,0) (5,3)",
                                        "HcDevDrawPolyline 2 (5,5) (5,13)", "HcDevDrawPolyline 2 (5,15) (5,20)"}));
}

TEST_F(LineTypesTest, OwnWideLinesAreParallelThinLines)
{
    gOptnGraf.SigOwnStrWidth = 1;
    const PNT seg[2] = {{0, 0}, {0, 20}};
    EXPECT_EQ(Recorded([&] { DrawPolylineLineTypeAt(NULL_WIN, seg, 2, 0, 3, kPointScale); }),
              (std::vector<std::string>{"HcDevDrawPolyline 2 (0,0) (20,0)", "HcDevDrawPolyline 2 (0,1) (20,1)",
                                        "HcDevDrawPolyline 2 (0,-1) (20,-1)"}));
    EXPECT_EQ(Recorded([&] { DrawPolylineLineTypeAt(NULL_WIN, seg, 2, 0, 2, kPointScale); }),
              (std::vector<std::string>{"HcDevDrawPolyline 2 (0,0) (20,0)", "HcDevDrawPolyline 2 (0,1) (20,1)"}));
    // Without the option the pen is wide instead.
    gOptnGraf.SigOwnStrWidth = 0;
    EXPECT_EQ(Recorded([&] { DrawPolylineLineTypeAt(NULL_WIN, seg, 2, 0, 3, kPointScale); }),
              std::vector<std::string>{"HcDevDrawPolyline 2 (0,0) (20,0)"});
}

TEST_F(LineTypesTest, MarkerLinesSetTheirMarkerEveryFiftyPoints)
{
    // Type 18: diagonal crosses of half size 3 along a solid line.
    const PNT line[2] = {{0, 0}, {0, 160}};
    std::vector<std::string> crosses;
    for (const std::string& l : Recorded([&] { DrawPolylineLineTypeAt(NULL_WIN, line, 2, 18, 1, kPointScale); }))
        if (l.find(",0) (") == std::string::npos) // not a dash along y 0
            crosses.push_back(l);
    EXPECT_EQ(crosses, (std::vector<std::string>{"HcDevDrawPolyline 2 (47,-3) (53,3)",
                                                 "HcDevDrawPolyline 2 (47,3) (53,-3)",
                                                 "HcDevDrawPolyline 2 (97,-3) (103,3)",
                                                 "HcDevDrawPolyline 2 (97,3) (103,-3)",
                                                 "HcDevDrawPolyline 2 (147,-3) (153,3)",
                                                 "HcDevDrawPolyline 2 (147,3) (153,-3)"}));
}

TEST_F(LineTypesTest, AVerticalSegmentGetsNoMarkersAlongX)
{
    // 30 along x, 300 up, 40 along x: the run of 30 does not grow on the
    // vertical part, so the one marker sits 20 into the last segment.
    const PNT line[4] = {{0, 0}, {0, 30}, {300, 30}, {300, 70}};
    std::vector<std::string> diagonals;
    for (const std::string& l : Recorded([&] { DrawPolylineLineTypeAt(NULL_WIN, line, 4, 18, 1, kPointScale); })) {
        int x1, y1, x2, y2;
        if (std::sscanf(l.c_str(), "HcDevDrawPolyline 2 (%d,%d) (%d,%d)", &x1, &y1, &x2, &y2) == 4 && x1 != x2 &&
            y1 != y2)
            diagonals.push_back(l);
    }
    EXPECT_EQ(diagonals, (std::vector<std::string>{"HcDevDrawPolyline 2 (47,297) (53,303)",
                                                   "HcDevDrawPolyline 2 (47,303) (53,297)"}));
}

TEST_F(LineTypesTest, MarkerKindsOutsideTheSetDrawNothing)
{
    for (const int kind : {7, 18, 0, -1}) {
        EXPECT_TRUE(Recorded([&] { DrawPointMarker(NULL_WIN, 10, 10, kind, kPointScale); }).empty()) << kind;
    }
    EXPECT_EQ(Recorded([&] { DrawPointMarker(NULL_WIN, 10, 10, 12, kPointScale); }),
              (std::vector<std::string>{"HcDevDrawPolyline 2 (7,10) (13,10)", "HcDevDrawPolyline 2 (10,7) (10,13)"}));
}

TEST_F(LineTypesTest, CircleMarkersOnAMarkerLine)
{
    // Type 9 at y 50 from x 10: circles of radius 3 at x 60, 110 and 160.
    const PNT line[2] = {{50, 10}, {50, 190}};
    DrawPolylineLineTypeAt(mWin, line, 2, 9, 1, kPointScale);
    const COLOR white = COLOR_WHITE & COLOR_RGB_MASK;
    for (const int x : {60, 110, 160})
        EXPECT_NE(At(x, 53), white) << x;
    EXPECT_EQ(At(35, 53), white);
    EXPECT_EQ(At(85, 53), white);
}

TEST_F(LineTypesTest, FrameBevels)
{
    xvt_dwin_clear(mWin, XVT_MAKE_COLOR(100, 100, 100));
    const int rect[4] = {40, 20, 160, 80};
    const COLOR light = COLOR(xColorMap[1]) & COLOR_RGB_MASK;
    const COLOR shade = COLOR(xColorMap[8]) & COLOR_RGB_MASK;
    // Outer bevel on the outline 2 units out: light left and top, grey
    // right and bottom.
    Draw3DFrame(mWin, rect, 4, 0, 1, 0);
    EXPECT_EQ(At(38, 50), light);
    EXPECT_EQ(At(100, 82), light);
    EXPECT_EQ(At(162, 50), shade);
    EXPECT_EQ(At(100, 18), shade);
    // Inner bevel 2 units in: the other way round.
    Draw3DFrame(mWin, rect, 4, 1, 0, 0);
    EXPECT_EQ(At(42, 50), shade);
    EXPECT_EQ(At(100, 78), shade);
    EXPECT_EQ(At(158, 50), light);
    EXPECT_EQ(At(100, 22), light);
}

TEST_F(LineTypesTest, DashesMeasuredByPil)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    // Type 4 at 3.7 units per millimetre: 8 points are 10.44 units, 2
    // points 2.61.
    gSize.PixPerMm = 3.7f;
    const PNT line[2] = {{50, 5}, {50, 195}};
    DrawPolylineWithLineType(mWin, line, 2, 4, 1);
    const auto png = mScratch.path() / "dashes.png";
    ASSERT_TRUE(kit::SaveWindowPng(mWin, png));
    const std::string script =
        "import sys, numpy\n"
        "from PIL import Image\n"
        "a = numpy.asarray(Image.open(sys.argv[1]).convert('L'))\n"
        "row = a[" + std::to_string(mH - 50) + ", 5:196] < 128\n"
        "runs, cur, n = [], row[0], 0\n"
        "for v in row:\n"
        "    if v == cur: n += 1\n"
        "    else: runs.append((bool(cur), n)); cur, n = v, 1\n"
        "runs.append((bool(cur), n))\n"
        "inner = runs[:-1]\n"
        "print(' '.join('%s%d' % ('D' if d else 'G', n) for d, n in inner))\n";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, png.string()}, out)) << out;
    std::vector<int> dashes, gaps;
    std::istringstream runs(out);
    for (std::string r; runs >> r;)
        (r[0] == 'D' ? dashes : gaps).push_back(std::stoi(r.substr(1)));
    ASSERT_GE(dashes.size(), 12u) << out;
    ASSERT_GE(gaps.size(), 12u) << out;
    // A pen of one pixel covers both end pixels of a dash: 10.44 units
    // are 11 or 12 pixels, the gaps between them 1 or 2.
    for (const int d : dashes)
        EXPECT_TRUE(d == 11 || d == 12) << out;
    for (const int g : gaps)
        EXPECT_TRUE(g == 1 || g == 2) << out;
    // 13.05 units per period on average.
    double total = 0;
    for (size_t i = 0; i + 1 < dashes.size() && i < gaps.size(); ++i)
        total += dashes[i] + gaps[i];
    const double period = total / double(std::min(dashes.size() - 1, gaps.size()));
    EXPECT_NEAR(period, 13.05, 0.3) << out;
}

} // namespace
