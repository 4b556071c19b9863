// The chart drawn whole: the line kinds as they reach the output device,
// the DXF layer of every group (read back by ezdxf), the legend and tip
// hits, the highlight that undoes itself, a comment with umlauts drawn
// alike twice, and the user range under zoom and scrolling.
#include "tests/objects/ObjectsFixture.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/maps/DxfExport.h"
#include "SOURCE/maps/KyxDevDxf.h"
#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Got {
    std::vector<std::vector<PNT>> lines;
    std::vector<std::vector<PNT>> polygons;
    std::vector<RCT> rects;
};

class RecordingDevice : public KYXOutputDevice {
public:
    explicit RecordingDevice(Got& g) : mG(g) {}
    void DrawPolyline(WINDOW, const PNT* p, int n) override { mG.lines.emplace_back(p, p + n); }
    void DrawPolygon(WINDOW, const PNT* p, int n) override { mG.polygons.emplace_back(p, p + n); }
    void DrawRect(WINDOW, const RCT* r) override { mG.rects.push_back(*r); }

private:
    Got& mG;
};

class ChartDraw : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 300, 400};
        mWin = xvt_win_create(W_DOC, &rct, "Chart", 0, NULL_WIN, 0, EM_ALL,
                              [](WINDOW, EVENT*) -> long { return 0; }, 0);
        ASSERT_NE(NULL_WIN, mWin);
    }
    void TearDown() override
    {
        gExport = 0;
        gExportFactor = 1;
        (void)gDevManager.UseXvtDevice();
        xvt_app_destroy();
        ObjectsFixture::TearDown();
    }
    static CChartLine* Line(int kind, std::initializer_list<float> ys, int color = 4, int width = 1)
    {
        auto* line = new CChartLine(kind, color, width);
        float x = 0;
        for (const float y : ys)
            line->AddPoint(x++, y, 0, 0);
        return line;
    }
    WINDOW mWin = NULL_WIN;
};

// The polyline of a step line leaves out the last riser, and an area is
// closed at the row of 0 inside the drawing area.
TEST_F(ChartDraw, StepLinesAndAreasReachTheExport)
{
    CCoreChart chart(mWin);
    chart.mChartDef.XHelpLines = chart.mChartDef.YHelpLines = 0;
    chart.AddChart(Line(STEPCHART, {1, 3, 2}));
    chart.Paint(0); // lays the chart out
    Got got;
    gDevManager.UseDevice(std::make_unique<RecordingDevice>(got));
    gExport = 1;
    chart.DrawChartLine(*chart.Line(0));
    gExport = 0;
    ASSERT_EQ(1u, got.lines.size());
    const auto px = [&](float x, float y) {
        return PNT{int32_t(chart.myStart - (y - chart.mWorldYMin) * chart.mYScale),
                   int32_t(chart.mxStart + (x - chart.mWorldXMin) * chart.mXScale)};
    };
    const std::vector<PNT> expected = {px(0, 1), px(1, 1), px(1, 3), px(2, 3)};
    ASSERT_EQ(expected.size(), got.lines[0].size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i].h, got.lines[0][i].h, 1) << i;
        EXPECT_NEAR(expected[i].v, got.lines[0][i].v, 1) << i;
    }

    chart.FreeCharts();
    chart.AddChart(Line(AREACHART, {2, 4}));
    chart.Paint(0);
    got = {};
    gExport = 1;
    chart.DrawChartLine(*chart.Line(0));
    gExport = 0;
    ASSERT_EQ(1u, got.polygons.size());
    const std::vector<PNT>& area = got.polygons[0];
    ASSERT_EQ(4u, area.size());
    EXPECT_EQ(area[2].v, area[3].v) << "closed along one row";
    EXPECT_EQ(chart.myStart - 1, area[2].v) << "the row of 0, held inside the area";
    EXPECT_EQ(area[1].h, area[2].h);
    EXPECT_EQ(area[0].h, area[3].h);
}

// A doubled line repeats itself 3 x width pixels lower; bars keep at most
// the option's width; points of width 0 are dots of three pixels.
TEST_F(ChartDraw, DoubledLinesBarsAndDots)
{
    CCoreChart chart(mWin);
    chart.mChartDef.XHelpLines = chart.mChartDef.YHelpLines = 0;
    chart.AddChart(Line(DOUBLECHART, {1, 2}, 4, 2));
    chart.Paint(0);
    Got got;
    gDevManager.UseDevice(std::make_unique<RecordingDevice>(got));
    gExport = 1;
    chart.DrawChartLine(*chart.Line(0));
    ASSERT_EQ(2u, got.lines.size());
    EXPECT_EQ(got.lines[0][0].v + 6, got.lines[1][0].v);
    EXPECT_EQ(got.lines[0][0].h, got.lines[1][0].h);

    int arm1 = -1, arm2 = -1, width = 0;
    CCoreChart::CrossArms(&arm1, &arm2, &width, 1, 0);
    EXPECT_EQ(0, arm1);
    EXPECT_EQ(0, arm2);
    EXPECT_EQ(3, width);
    width = 0;
    CCoreChart::CrossArms(&arm1, &arm2, &width, 1, 1);
    EXPECT_EQ(1, arm1);
    EXPECT_EQ(2, arm2);

    gExport = 0;
    chart.FreeCharts();
    auto* bars = new CChartLine(BARCHART, 3);
    for (int i = 0; i < 12; ++i)
        bars->AddPoint(float(i * 40), float(i + 1), 0, 0);
    chart.AddChart(bars);
    gExport = 0;
    chart.Paint(0);
    got = {}; // what the paint drew: the plot area and its frame
    gExport = 1;
    chart.DrawChartLine(*chart.Line(0));
    gExport = 0;
    ASSERT_FALSE(got.rects.empty());
    const int most = int(chart.mPxPerMm * 5) + 1;
    for (const RCT& r : got.rects)
        EXPECT_LE(r.right - r.left, most);
}

// A chart that keeps every text it writes, in any direction.
class TextChart : public CCoreChart {
public:
    using CCoreChart::CCoreChart;
    struct Text {
        int x, y;
        float dx, dy;
        std::string text;
    };
    using CCoreChart::DrawText;
    void DrawText(int x, int y, float dx, float dy, int align, const char* text) override
    {
        mTexts.push_back({x, y, dx, dy, text});
        CCoreChart::DrawText(x, y, dx, dy, align, text);
    }
    const Text* Find(const std::string& text) const
    {
        for (const Text& t : mTexts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
    std::vector<Text> mTexts;
};

// A break splits a line: in an export the second piece starts after the
// break point, on the window at the break point itself.
TEST_F(ChartDraw, BreakSplitsTheLine)
{
    CCoreChart chart(mWin);
    chart.mChartDef.XHelpLines = chart.mChartDef.YHelpLines = 0;
    auto* line = new CChartLine(LINECHART, 4, 1);
    for (int i = 0; i < 8; ++i)
        line->AddPoint(float(i), 2, i == 5 ? 1 : 0, 0);
    chart.AddChart(line);
    chart.Paint(0);
    const auto px = [&](double x) { return int(chart.mxStart + (x - chart.mWorldXMin) * chart.mXScale); };
    const int row = int(chart.myStart - (2 - chart.mWorldYMin) * chart.mYScale);

    // On the window: nothing between points 4 and 5, the line from 5 on.
    const COLOR gap = kit::GetPixel(mWin, (px(4) + px(5)) / 2, row);
    const COLOR after = kit::GetPixel(mWin, (px(5) + px(6)) / 2, row);
    EXPECT_EQ(0xFFFFFFu, gap & 0xFFFFFF) << std::hex << gap;
    EXPECT_NE(0xFFFFFFu, after & 0xFFFFFF) << std::hex << after;

    Got got;
    gDevManager.UseDevice(std::make_unique<RecordingDevice>(got));
    gExport = 1;
    chart.DrawChartLine(*chart.Line(0));
    gExport = 0;
    ASSERT_EQ(5u, got.lines.size()) << "0-1, 1-2, 2-3, 3-4, then 6-7";
    EXPECT_NEAR(px(6), got.lines[4][0].h, 1);
    for (const auto& l : got.lines)
        for (const PNT& p : l)
            EXPECT_GT(std::abs(p.h - px(5)), 1) << "no piece touches the break point";
}

// Value labels stay inside the area; the name goes along the only rising
// step, and a line without one gets no name.
TEST_F(ChartDraw, LabelsAtTheEdgeAndTheNameAlongTheRisingStep)
{
    TextChart chart(mWin);
    auto* line = new CChartLine(LINECHART, 4, 1);
    for (const float x : {0.0f, 0.0f, 0.0f, 0.0f, 10.0f})
        line->AddPoint(x, x / 5 + 1, 0, 0);
    std::snprintf(line->mName, sizeof line->mName, "%s", "Druck");
    line->mDef.Labels = 1;
    line->mDef.NameOnLine = 1;
    chart.AddChart(line);
    auto* flat = new CChartLine(LINECHART, 2, 1);
    flat->AddPoint(3, 1, 0, 0);
    flat->AddPoint(3, 2, 0, 0);
    std::snprintf(flat->mName, sizeof flat->mName, "%s", "Senkrecht");
    flat->mDef.NameOnLine = 1;
    chart.AddChart(flat);
    chart.Paint(0);

    const int u3 = int(3 * chart.mLineUnit);
    const TextChart::Text* last = chart.Find(line->Text(4));
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(chart.mxEnd - 2 * u3, last->x) << "the label at the right edge moves left";

    const TextChart::Text* name = chart.Find("Druck");
    ASSERT_NE(nullptr, name);
    const int x3 = int(chart.mxStart + (0 - chart.mWorldXMin) * chart.mXScale);
    const int x4 = int(chart.mxStart + (10 - chart.mWorldXMin) * chart.mXScale);
    EXPECT_NEAR((x3 + x4) / 2, name->x, u3 + 2) << "midway along the step from point 3 to 4";
    EXPECT_GT(name->dx, 0.5f) << "written along the rising segment";
    EXPECT_EQ(nullptr, chart.Find("Senkrecht")) << "no rising step, no name";
}

// Every group lands in its own layer; what follows the chart in COMMON.
TEST_F(ChartDraw, DxfExportNamesALayerPerGroup)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string probe;
    if (zlxtest::RunCapture({zlxtest::kPython, "-c", "import ezdxf"}, probe) != 0) {
        if (zlxtest::InCI())
            FAIL() << "python3-ezdxf is missing; run scripts/setup";
        GTEST_SKIP() << "python3-ezdxf is not installed";
    }
    struct Case {
        const char* name;
        bool ownAxis;
        std::vector<const char*> layers;
    };
    const Case cases[] = {
        {"common axis", false,
         {"AXIS_LINE_Y", "TITLE_X", "AXIS_X", "AXIS_Y", "HELP_LINES_00", "AXIS_LINE_X0", "TITLE", "COMMENT", "LEGEND",
          "CHART_00", "CHART_01", "TABLE_00"}},
        {"own axes", true, {"AXIS_Y_00", "AXIS_Y_01", "HELP_LINES_00", "CHART_01"}},
    };
    for (const Case& c : cases) {
        CCoreChart chart(mWin);
        std::snprintf(chart.mChartDef.Comment, sizeof chart.mChartDef.Comment, "%s", "Notiz");
        std::snprintf(chart.mChartDef.Title, sizeof chart.mChartDef.Title, "%s", "Ganglinie");
        std::snprintf(chart.mXTitle, sizeof chart.mXTitle, "%s", "h");
        chart.mChartDef.Legend = 1;
        auto* line = Line(LINECHART, {-1, 3, 2});
        std::snprintf(line->mName, sizeof line->mName, "%s", "Druck");
        line->mDef.Table = 1;
        line->mDef.PointLines = 1;
        line->mDef.OwnAxis = c.ownAxis;
        chart.AddChart(line);
        auto* flow = Line(LINECHART, {10, 30, 20}, 2);
        std::snprintf(flow->mName, sizeof flow->mName, "%s", "Fluss");
        flow->mDef.OwnAxis = c.ownAxis;
        chart.AddChart(flow);
        const std::string file = (mScratch.path() / "chart.dxf").string();
        ASSERT_EQ(0, gDevManager.UseDxfDevice());
        ASSERT_EQ(0, gDevManager.Open(file.c_str()));
        gExport = 1;
        chart.Paint(0);
        gExport = 0;
        const PNT after[] = {{1, 1}, {2, 2}};
        gDevManager.DrawPolyline(mWin, after, 2);
        gDevManager.Close();
        (void)gDevManager.UseXvtDevice();

        std::string out;
        const std::string script = (zlxtest::SourceDir() / "tests/maps/dxf_audit.py").string();
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, script, file, "layers"}, out)) << out;
        std::istringstream in(out);
        std::set<std::string> layers;
        std::string lastLayer;
        for (std::string kind, layer; in >> kind >> layer;)
            if (kind == "POLYLINE" || kind == "TEXT") {
                // Texts lie on the "_TEXT" twin of their group's layer.
                if (kind == "TEXT") {
                    EXPECT_TRUE(layer == "COMMON" || layer.ends_with("_TEXT")) << c.name << ": " << layer;
                    if (layer.ends_with("_TEXT"))
                        layer.resize(layer.size() - 5);
                }
                layers.insert(layer);
                lastLayer = layer;
            }
        for (const char* name : c.layers)
            EXPECT_EQ(1u, layers.count(name)) << c.name << ": " << name << "\n" << out;
        EXPECT_EQ(c.ownAxis ? 0u : 1u, layers.count("AXIS_Y")) << c.name << ": the common axis only without own axes";
        EXPECT_EQ("COMMON", lastLayer) << c.name;
        EXPECT_TRUE(gDxfLayerName.empty()) << c.name;
    }
}

TEST_F(ChartDraw, HitsTipsAndAHighlightThatUndoesItself)
{
    CCoreChart chart(mWin);
    chart.AddChart(Line(LINECHART, {1, 3, 2}));
    chart.Paint(0);
    EXPECT_EQ(-1, chart.LegendHit(PNT{chart.myEnd + 5, chart.mClient.left + 10}, nullptr)) << "legend off";

    PNT far{0, 0};
    EXPECT_EQ("", chart.PointTip(&far));
    EXPECT_EQ((PNT{0, 0}), far);
    const int x1 = int(chart.mxStart + (1 - chart.mWorldXMin) * chart.mXScale);
    const int y1 = int(chart.myStart - (3 - chart.mWorldYMin) * chart.mYScale);
    PNT near{y1 + 3, x1 + 2};
    const std::string tip = chart.PointTip(&near);
    EXPECT_NE(std::string::npos, tip.find("[No 1]")) << tip;
    EXPECT_NEAR(x1, near.h, 1);

    const auto picture = [&] {
        std::vector<COLOR> px;
        for (int y = chart.myEnd; y < chart.myStart; y += 2)
            for (int x = chart.mxStart; x < chart.mxEnd; x += 2)
                px.push_back(kit::GetPixel(mWin, x, y));
        return px;
    };
    const std::vector<COLOR> before = picture();
    chart.HilightLine(0);
    EXPECT_NE(before, picture()) << "the highlight shows";
    chart.HilightLine(0);
    EXPECT_EQ(before, picture()) << "a second call restores every pixel";
}

TEST_F(ChartDraw, CommentWithUmlautsDrawsAlikeAndKeepsItsBytes)
{
    CCoreChart chart(mWin);
    chart.AddChart(Line(LINECHART, {1, 2}));
    // "Schieber ge\x94ffnet" in the OEM code page.
    std::snprintf(chart.mChartDef.Comment, sizeof chart.mChartDef.Comment, "%s", "Schieber ge\x94" "ffnet");
    const std::string stored = chart.mChartDef.Comment;
    const auto paint = [&] {
        xvt_dwin_clear(mWin, 0xFFFFFF);
        chart.Paint(0);
        std::vector<COLOR> px;
        for (int y = 0; y < 300; y += 1)
            for (int x = 0; x < 120; x += 1)
                px.push_back(kit::GetPixel(mWin, x, y));
        return px;
    };
    const std::vector<COLOR> first = paint();
    EXPECT_EQ(first, paint());
    EXPECT_EQ(stored, chart.mChartDef.Comment);
}

// A range finer than twenty decimals gets an exponent label format
// instead of ever more decimals.
TEST_F(ChartDraw, TinyRangesGetAnExponentFormat)
{
    std::string format = "%0.f";
    double step = 0;
    CCoreChart::MakeAxisFormat(format, 0, 1e-300, &step);
    EXPECT_EQ("%.3e", format);
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), 1e-300);
    EXPECT_STREQ("1.000e-300", text);
    format = "%0.f";
    CCoreChart::MakeAxisFormat(format, 0, 0.5, &step);
    EXPECT_EQ("%1.1f", format);
    EXPECT_DOUBLE_EQ(0.1, step);
}

TEST_F(ChartDraw, ZoomScrollAndRounding)
{
    CCoreChart chart(mWin);
    chart.mZoomXMin = 10;
    chart.mZoomXMax = 20;
    chart.ZoomOut();
    EXPECT_FLOAT_EQ(7, chart.mZoomXMin) << "7.5 rounded down";
    EXPECT_FLOAT_EQ(23, chart.mZoomXMax) << "22.5 rounded";
    EXPECT_EQ(0, chart.mZoomYMin) << "an unset range stays unset";
    EXPECT_EQ(0, chart.mZoomYMax);

    chart.mTimeX = 1;
    chart.mZoomXMin = 1;
    chart.mZoomXMax = 3;
    chart.HScroll(1, 0, NULL_WIN);
    EXPECT_FLOAT_EQ(0.75f, chart.mZoomXMin);
    EXPECT_FLOAT_EQ(2.75f, chart.mZoomXMax);
    chart.mZoomXMin = 1;
    chart.mZoomXMax = 49;
    chart.HScroll(2, 0, NULL_WIN);
    EXPECT_FLOAT_EQ(5, chart.mZoomXMin);
    EXPECT_FLOAT_EQ(53, chart.mZoomXMax);

    chart.mTimeX = 0;
    chart.mZoomXMin = 0.123f;
    chart.mZoomXMax = 0.456f;
    chart.RoundZoom(1, 0, 1);
    EXPECT_FLOAT_EQ(0.12f, chart.mZoomXMin);
    EXPECT_FLOAT_EQ(0.46f, chart.mZoomXMax);

    // A rectangle beyond the data keeps the range inside it.
    chart.AddChart(Line(LINECHART, {1, 3, 2}));
    chart.mZoomXMin = chart.mZoomXMax = 0;
    chart.Paint(0);
    const int turn = gApplWin.GSSyMax ? gApplWin.GSSyMax : chart.mClient.bottom;
    chart.ZoomRect(float(chart.mxStart - 50), float(turn - chart.myStart - 50), float(chart.mxEnd + 50),
                   float(turn - chart.myEnd + 50));
    EXPECT_GE(chart.mZoomXMin, 0.0f);
    EXPECT_LE(chart.mZoomXMax, chart.mWorldXMax);
    EXPECT_GE(chart.mZoomYMin, chart.mWorldYMin);
    EXPECT_LE(chart.mZoomYMax, chart.mWorldYMax);
}

} // namespace

namespace {

// At trace level 2 a drawn chart writes one header, two lines for each
// chart line and one for each of its points.
TEST_F(ChartDraw, TraceAtLevelTwoListsLinesAndPoints)
{
    const int savedLevel = gTraceLevel;
    gTraceLevel = 2;
    CCoreChart chart(mWin);
    chart.AddChart(Line(LINECHART, {1, 3, 2}));
    chart.AddChart(Line(BARCHART, {4, 5}));
    const size_t before = TraceText().size();
    chart.Paint(0);
    gTraceLevel = savedLevel;
    const std::string trace = TraceText().substr(before);
    const auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = trace.find(what); at != std::string::npos; at = trace.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(1u, count("Chart Data: (2 Lines); CalcValues() returned 0")) << trace;
    EXPECT_EQ(2u, count(" Points, Scale = ")) << trace;
    EXPECT_EQ(2u, count("xmin = ")) << trace;
    EXPECT_EQ(5u, count(": IsBreak = ")) << trace;
}

} // namespace

namespace {

// A centred table row of four points has its three inner borders midway
// between the points; only rows of node lines answer hits.
TEST_F(ChartDraw, CentredTableBordersAndHits)
{
    CCoreChart chart(mWin);
    auto* line = Line(LINECHART, {1, 3, 2, 4});
    line->mDef.Table = 1;
    line->mDef.Centered = 1;
    line->mDef.ObjTyp = 1;
    chart.AddChart(line);
    chart.Paint(0);
    const auto px = [&](double x) {
        return int(chart.mxStart + (x - chart.mWorldXMin) * chart.mXScale);
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR((px(i) + px(i + 1)) / 2, chart.TableColumnX(*line, i), 1) << i;

    const int rowMiddle = chart.TableTop() + line->mTablePos / 2;
    RCT cell{};
    EXPECT_EQ(1, chart.TableHit(PNT{rowMiddle, px(1)}, &cell, 0));
    EXPECT_LE(cell.left, px(1));
    EXPECT_GE(cell.right, px(1));
    EXPECT_EQ(-1, chart.TableHit(PNT{chart.TableTop() - 20, px(1)}, &cell, 0)) << "above the table";
    line->mDef.ObjTyp = 2;
    EXPECT_EQ(-1, chart.TableHit(PNT{rowMiddle, px(1)}, &cell, 0)) << "not a row of node values";
}

} // namespace

namespace {

// On a kit window a long legend name wraps inside the legend column, so
// its entry is taller than that of a short name; a line without points is
// listed too.
TEST_F(ChartDraw, KitLegendWrapsLongNames)
{
    const auto entryHeight = [&](const char* name, bool points) {
        CCoreChart chart(mWin);
        chart.mChartDef.Legend = 1;
        chart.AddChart(Line(LINECHART, {1, 2}));
        auto* line = points ? Line(LINECHART, {2, 3}) : new CChartLine(LINECHART, 4, 1);
        std::snprintf(line->mName, sizeof line->mName, "%s", name);
        chart.AddChart(line);
        xvt_dwin_clear(mWin, 0xFFFFFF);
        chart.Paint(0);
        const int x = chart.GetClientRect().left + 2 * int(chart.mPxPerMm);
        int rows = 0;
        for (int v = chart.mLegendTop; v < chart.myStart; ++v)
            rows += chart.LegendHit(PNT{v, x}, nullptr) == 1 ? 1 : 0;
        return rows;
    };
    const int shortName = entryHeight("Druck", true);
    EXPECT_GT(shortName, 0) << "the entry answers hits";
    EXPECT_GT(entryHeight("Druck am Knoten K1 im Hochbehaelter Nord", true), shortName) << "wrapped";
    EXPECT_GT(entryHeight("Druck", false), 0) << "a line without points keeps its entry";
}

} // namespace

namespace {

// On a dialog control each legend name is written on one line: a long name
// is as tall an entry as a short one, and its letters lie in one text row
// that runs on past the 30 mm at which a kit legend wraps.
TEST_F(ChartDraw, NativeLegendKeepsEachNameOnOneLine)
{
    const RCT area{10, 10, 290, 390};
    const WINDOW ctl = xvt_ctl_create(WC_TEXT, &area, "", mWin, 0, 100);
    ASSERT_NE(NULL_WIN, ctl);
    struct Entry {
        int rows = 0; // legend rows that hit the entry
        int inkTop = 1 << 20; // rows of dark pixels in the 30 mm column
        int inkBottom = -1;
        int inkRight = -1; // rightmost dark pixel of the row left of the axis labels
        int column = 0; // right edge of the 30 mm legend column
    };
    const auto dark = [&](int h, int v) {
        const COLOR px = kit::GetPixel(ctl, h, v) & 0xFFFFFF;
        return ((px >> 16) & 0xFF) < 100 && ((px >> 8) & 0xFF) < 100 && (px & 0xFF) < 100;
    };
    const auto legendEntry = [&](const char* name) {
        Entry e;
        CCoreChart chart(mWin, 100);
        EXPECT_EQ(1, chart.mNative);
        chart.mChartDef.Legend = 1;
        chart.AddChart(Line(LINECHART, {1, 2}));
        CChartLine* line = Line(LINECHART, {2, 3});
        std::snprintf(line->mName, sizeof line->mName, "%s", name);
        chart.AddChart(line);
        chart.Paint(0);
        const RCT client = chart.GetClientRect();
        const int x0 = chart.ChartRect().left + 4;
        const int x1 = x0 + int(30 * chart.mPxPerMm) - 4;
        int top = client.bottom;
        int bottom = client.top;
        for (int v = client.top; v < client.bottom; ++v) {
            if (chart.LegendHit(PNT{short(v), short(x0 + 2)}, nullptr) != 1)
                continue;
            ++e.rows;
            top = std::min(top, v);
            bottom = std::max(bottom, v);
        }
        // The text stands on its row a little above the entry's top; the
        // axis labels stand within 20 pixels left of the axis.
        e.column = x1;
        for (int v = top - 4; v <= bottom; ++v)
            for (int h = x0; h < chart.mxStart - 20; ++h) {
                if (!dark(h, v))
                    continue;
                e.inkRight = std::max(e.inkRight, h);
                if (h <= x1) {
                    e.inkTop = std::min(e.inkTop, v);
                    e.inkBottom = std::max(e.inkBottom, v);
                }
            }
        return e;
    };
    const Entry shortName = legendEntry("Druck");
    const Entry longName = legendEntry("Druck am Knoten K1 im Hochbehaelter Nord");
    ASSERT_GT(shortName.rows, 0) << "the entry answers hits";
    EXPECT_EQ(longName.rows, shortName.rows) << "the long name is not wrapped";
    ASSERT_GE(longName.inkBottom, longName.inkTop) << "the name is drawn";
    EXPECT_LE(longName.inkBottom - longName.inkTop + 1, shortName.rows / 2 + 2) << "one text row";
    EXPECT_GT(longName.inkRight, longName.column + 20) << "the row runs on past 30 mm";
    EXPECT_LT(shortName.inkRight, shortName.column);
}

} // namespace
