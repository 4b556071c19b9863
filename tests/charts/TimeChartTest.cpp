// Time charts over a real network whose tables GDAL writes: the marked
// nodes get their lines and points from the node result table, the window
// paints its charts in bands beside its panel, the panel follows the
// definition's lines, the mouse zooms and picks legend entries, and the
// archive range ends at the network's time.
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/charts/TimeChartMenu.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartDef.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/maps/KyxDevDxf.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "platform/kit/ToolTip.h"
#include "platform/kit/Window.h"
#include "tests/calcctl/ArchiveAppFixture.h"
#include "tests/charts/TimeChartNet.h"
#include "res/Bundle.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using timechartnet::kNodeResults;
using timechartnet::ResultRec;

class TimeChartTest : public timechartnet::TimeChartNet<ArchiveAppFixture> {
protected:
    void SetUp() override
    {
        TimeChartNet::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        mSetups = std::make_unique<CChartDefList>(3891, TIMECHARTWIN, 0);
        gTimeChartsCurSetup = mSetups.get();
        mSavedTool = gOptnTool;
        RegisterChartWins();
        RegisterEdiWin();
    }

    void TearDown() override
    {
        if (mApp) {
            gSubWinMgr.DeleteAll();
            for (const int type : {OPTICHARTWIN, SPATIALCHARTWIN, TIMECHARTWIN, EDIWIN})
                SetSubWinFactory(type, nullptr);
            gTimeChartsCurSetup = nullptr;
            mSetups.reset();
            gOptnTool = mSavedTool;
        }
        ArchiveAppFixture::TearDown();
    }

    CChartWin* NodeWindow()
    {
        EnsureTimeChartSetups();
        OpenAllTimeChartWins(1, 0);
        CChartWin* win = FindTimeChartWin(kNodeResults);
        EXPECT_NE(win, nullptr);
        if (win) {
            kit::InjectSize(win->mWin, 900, 600);
            xvt_app_process_pending_events();
            xvt_dwin_invalidate_rect(win->mWin, nullptr);
        }
        xvt_app_process_pending_events();
        return win;
    }

    std::string Mark(int node)
    {
        auto* obj = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(node));
        char text[256] = {};
        return obj ? obj->GetStr((*mNetz->Obj(KNOMNGR)->mFldMap)[CFldMap::kSwmmPrint], text) : "?";
    }

    static WINDOW Ctl(CChartWin* win, int id) { return xvt_win_get_ctl(win->mWin, id); }

    static void Click(CChartWin* win, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        kit::InjectEvent(win->mWin, ev);
        xvt_app_process_pending_events();
    }

    static void Drag(CChartWin* win, PNT from, PNT to)
    {
        kit::InjectMouse(win->mWin, E_MOUSE_DOWN, from);
        kit::InjectMouse(win->mWin, E_MOUSE_MOVE, to);
        kit::InjectMouse(win->mWin, E_MOUSE_UP, to);
        xvt_app_process_pending_events();
    }

    // A point of the window on which chart 0's legend has entry `line`.
    static bool LegendPoint(CChartWin* win, int line, PNT* at)
    {
        RCT c{};
        xvt_vobj_get_client_rect(win->mWin, &c);
        for (int y = c.top; y < c.bottom; y += 2)
            for (int x = c.left; x < c.right; x += 2) {
                RCT r{};
                if (win->HitTest(PNT{int16_t(y), int16_t(x)}, &r, 0) == line) {
                    *at = PNT{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
                    return true;
                }
            }
        return false;
    }

    std::unique_ptr<CChartDefList> mSetups;
    OptnTool mSavedTool;
};

TEST(TimeChartRules, MarksColoursAndSetupPlaces)
{
    const struct {
        const char* text;
        int marked;
    } marks[] = {{"+", 1}, {"Y", 1}, {"y", 1}, {"x", 1}, {"n", 0}, {"N", 0}, {"0", 0},
                 {"", 0},  {"  ", 0}, {"..", 0}, {"\t", 0}, {" .\r\n", 0}};
    for (const auto& m : marks)
        EXPECT_EQ(IsTimeChartMark(m.text), m.marked) << "\"" << m.text << "\"";

    const int colours[] = {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 2, 2, 2, 3, 4, 5, 6};
    for (int i = 0; i < int(std::size(colours)); ++i)
        EXPECT_EQ(NextTimeChartColor(i), colours[i]) << i;

    const int types[] = {63, 64, 71, 72, 73, 74, 75, 77, 78, 76, 85, 86, 87, 89, 92, 94, 97, 98, 99};
    for (int i = 0; i < int(std::size(types)); ++i)
        EXPECT_EQ(TimeChartSetupIndex(types[i]), i) << types[i];
    EXPECT_EQ(TimeChartSetupIndex(65), -1);
}

TEST_F(TimeChartTest, ArchiveRangeEndsAtTheNetworksTime)
{
    OpenNet({"+"}, {});
    std::snprintf(mNetz->GenData()->SETIMEDATE, sizeof mNetz->GenData()->SETIMEDATE, "15.03.2026 12:00");
    const struct {
        float hours;
        const char* begin;
    } cases[] = {{4.0f, "15.03.2026 08:00"},
                 {4.5f, "15.03.2026 07:30"},
                 {0.25f, "15.03.2026 11:45"},
                 {13.0f, "14.03.2026 23:00"}};
    for (const auto& c : cases) {
        gOptnTool.SEChartHoursPeriod = c.hours;
        std::tm start{}, end{};
        ASSERT_EQ(GetArchiveRange(&start, &end), 0);
        EXPECT_STREQ(gOptnTool.SEChartBegin, c.begin) << c.hours;
        EXPECT_STREQ(gOptnTool.SEChartEnd, "15.03.2026 12:00");
        EXPECT_EQ(end.tm_hour, 12);
    }
    std::snprintf(mNetz->GenData()->SETIMEDATE, sizeof mNetz->GenData()->SETIMEDATE, "12:00");
    std::tm start{}, end{};
    EXPECT_EQ(GetArchiveRange(&start, &end), -1) << "a time without a date is no range";
}

TEST_F(TimeChartTest, SetupsOfAnOlderConfigurationAreCompleted)
{
    EnsureTimeChartSetups();
    const int types[] = {63, 64, 71, 72, 73, 74, 75, 77, 78, 76, 85, 86, 87, 89, 92, 94, 97, 98, 99};
    ASSERT_EQ(mSetups->mCount, int(std::size(types)));
    for (int i = 0; i < mSetups->mCount; ++i) {
        CChartLineList* lines = mSetups->Lines(i);
        ASSERT_NE(lines, nullptr);
        ASSERT_GT(lines->mCount, 0) << i;
        CHARTLINEDEF first;
        ReadChartLineDef(static_cast<const uint8_t*>(lines->Data(0)), first);
        EXPECT_EQ(first.ObjTyp, types[i]) << i;
        EXPECT_EQ(first.Do, 1);
    }
    // Nodes: inflow in group 2, pressure in group 1 drawn in its line type.
    CHARTLINEDEF flow, press;
    ReadChartLineDef(static_cast<const uint8_t*>(mSetups->Lines(0)->Data(0)), flow);
    ReadChartLineDef(static_cast<const uint8_t*>(mSetups->Lines(0)->Data(1)), press);
    EXPECT_STREQ(flow.FldRef.Name(), "ZUFLUSS");
    EXPECT_EQ(flow.Group, 2);
    EXPECT_EQ(flow.LineStyle, 0);
    EXPECT_STREQ(press.FldRef.Name(), "PRECH");
    EXPECT_EQ(press.Group, 1);
    EXPECT_EQ(press.LineStyle, 1);

    // An older configuration of seven setups, the last one a second one
    // of condensate results: it is dropped, and the later types follow in
    // their places.
    while (mSetups->mCount > 7)
        (void)mSetups->DeleteEntry(mSetups->mCount - 1);
    CHARTLINEDEF at6;
    ReadChartLineDef(static_cast<const uint8_t*>(mSetups->Lines(6)->Data(0)), at6);
    at6.ObjTyp = 74;
    WriteChartLineDef(at6, static_cast<uint8_t*>(mSetups->Lines(6)->Data(0)));
    EnsureTimeChartSetups();
    ASSERT_EQ(mSetups->mCount, int(std::size(types)));
    ReadChartLineDef(static_cast<const uint8_t*>(mSetups->Lines(6)->Data(0)), at6);
    EXPECT_EQ(at6.ObjTyp, 75);
}

TEST_F(TimeChartTest, MarkedNodesGetTheirLinesAndPoints)
{
    OpenNet({"+", "n", "Y", "0", " ", "."}, Hourly(6));
    EnsureTimeChartSetups();
    EXPECT_EQ(BuildTimeChartLines(nullptr, kNodeResults, 0), 2);
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(FindTimeChartWin(64), nullptr) << "no pipe is marked";
    EXPECT_EQ(IsTimeChartOpen(0), 1);
    CCoreChart* chart = win->Chart(0);
    ASSERT_NE(chart, nullptr);
    // One line per marked node and setup line, grouped by setup line.
    ASSERT_EQ(chart->mChartCount, 4);
    const struct {
        int node;
        const char* fld;
        int group;
        int colour;
    } lines[] = {{1, "ZUFLUSS", 1, 2}, {3, "ZUFLUSS", 1, 3}, {1, "PRECH", 2, 2}, {3, "PRECH", 2, 3}};
    for (int i = 0; i < 4; ++i) {
        const CChartLine* line = chart->Line(i);
        const auto& want = lines[i];
        EXPECT_EQ(line->mDef.RecNo, want.node) << i;
        EXPECT_EQ(line->mDef.ObjTyp, KNOMNGR) << i;
        EXPECT_STREQ(line->mDef.FldRef.Name(), want.fld) << i;
        EXPECT_EQ(line->mDef.Group, want.group) << i;
        // The line holds the colour it is drawn in: the running colour
        // number of its object.
        EXPECT_EQ(line->mDef.Color, want.colour) << i;
        EXPECT_NE(std::string(line->mName).find(" ZK" + std::to_string(want.node)), std::string::npos)
            << line->mName;
        ASSERT_EQ(line->Count(), 3) << i;
        for (int h = 0; h < 3; ++h) {
            EXPECT_FLOAT_EQ(line->GetX(h), float(h));
            const double y = want.fld[0] == 'Z' ? 10.0 * want.node + h : want.node + h / 10.0;
            EXPECT_NEAR(line->GetY(h, 1), y, 1e-4) << i << " " << h;
        }
    }
    EXPECT_FLOAT_EQ(chart->mZoomXMin, 0.0f);
    EXPECT_EQ(chart->mTimeX, 1);
    EXPECT_STREQ(chart->mXTitle, "h");
}

TEST_F(TimeChartTest, TimesOfOneObjectCountOnAcrossDaysByRun)
{
    // Interleaved objects share the day count; a run of records of one
    // object, then of the next, starts each run's days afresh.
    const std::vector<ResultRec> interleaved = {{1, "0.00", 1, 0}, {2, "0.00", 2, 0}, {1, "12.00", 3, 0},
                                                {2, "12.00", 4, 0}, {1, "0.00", 5, 0}, {2, "0.00", 6, 0},
                                                {1, "12.00", 7, 0}, {2, "12.00", 8, 0}};
    OpenNet({"+", "+"}, interleaved);
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    const CChartLine* k1 = win->Chart(0)->Line(0);
    const CChartLine* k2 = win->Chart(0)->Line(1);
    ASSERT_EQ(k1->Count(), 4);
    ASSERT_EQ(k2->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(k1->GetX(i), 12.0f * i);
        EXPECT_FLOAT_EQ(k2->GetX(i), 12.0f * i);
    }
}

TEST_F(TimeChartTest, DatedRecordsGiveHoursFromTheFirstMidnight)
{
    OpenNet({"+", "+"}, {{1, "20260315000000", 1, 0}, {1, "20260315120000", 2, 0}, {1, "20260316063000", 3, 0},
                         {2, "20260316063000", 4, 0}});
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    const CCoreChart* chart = win->Chart(0);
    const CChartLine* k1 = chart->Line(0);
    ASSERT_EQ(k1->Count(), 3);
    EXPECT_FLOAT_EQ(k1->GetX(2), 30.5f);
    EXPECT_EQ(chart->mStartDate.tm_mday, 15);
    EXPECT_EQ(chart->mEndDate.tm_mday, 16);
    EXPECT_EQ(chart->mEndDate.tm_hour, 6);
    EXPECT_EQ(chart->mEndDate.tm_min, 30);
}

// The legend names an object by its setup line's label column: the ID
// name without one, the type's name and the object's number for the
// record-number column, the object's description for the long-name
// column, else the text of that column in the object's record.
TEST_F(TimeChartTest, LineNamesFollowTheLabelColumn)
{
    OpenNet({"+"}, Hourly(1));
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    auto* k1 = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(1));
    ASSERT_NE(k1, nullptr);
    char describe[1024] = {};
    const struct {
        const char* column;
        std::string label;
    } cases[] = {{"", "ZK1"},
                 {"$RECNOFLD", std::string(k1->TypeName()) + " 1"},
                 {"$LONGNAMEFLD", k1->Describe(describe)},
                 {"KNAM", "K1"}};
    CChartLineList* lines = gTimeChartsCurSetup->Lines(TimeChartSetupIndex(kNodeResults));
    ASSERT_NE(lines, nullptr);
    for (const auto& c : cases) {
        for (int i = 0; i < lines->mCount; ++i) {
            auto* rec = static_cast<uint8_t*>(lines->Data(i));
            CHARTLINEDEF def;
            ReadChartLineDef(rec, def);
            std::memset(def.CompanionFld, 0, sizeof def.CompanionFld);
            std::memcpy(def.CompanionFld, c.column, std::strlen(c.column));
            WriteChartLineDef(def, rec);
        }
        win->RefreshChart(0);
        const CChartLine* line = win->Chart(0)->Line(0);
        ASSERT_NE(line, nullptr);
        const std::string name = line->mName;
        const std::string tail = " " + c.label;
        ASSERT_GE(name.size(), tail.size()) << name;
        EXPECT_EQ(name.substr(name.size() - tail.size()), tail) << c.column << ": " << name;
    }
}

// Results from the archive name their first and last date in the chart's
// title; other results keep the definition's title.
TEST_F(TimeChartTest, ArchiveResultsNameTheirDatesInTheTitle)
{
    OpenNet({"+"}, {{1, "20260315000000", 1, 0}, {1, "20260316063000", 3, 0}});
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    const std::string plain = win->Chart(0)->mChartDef.Title;
    EXPECT_EQ(plain.find("2026"), std::string::npos) << plain;
    mNetz->GenData()->ARCHRESULT = 1;
    win->RefreshChart(0);
    char want[256] = {};
    std::snprintf(want, sizeof want, GetStr1(3917), "15.03.2026 00:00:00", "16.03.2026 06:30:00");
    EXPECT_STREQ(win->Chart(0)->mChartDef.Title, want);
    mNetz->GenData()->ARCHRESULT = 0;
    win->RefreshChart(0);
    EXPECT_EQ(win->Chart(0)->mChartDef.Title, plain);
}

// Over the chart area outside the drawing the tip tells what the mouse
// does, except over the first legend entry; moving on closes it.
TEST_F(TimeChartTest, TheAreaBesideTheDrawingHasItsTip)
{
    OpenNet({"+", "+"}, Hourly(2));
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    xvt_dwin_invalidate_rect(win->mWin, nullptr);
    xvt_app_process_pending_events();
    CCoreChart* chart = win->Chart(0);
    const RCT area = win->GetChartArea();
    const RCT drawing = chart->AreaRect();
    const auto inside = [](const RCT& r, PNT p) {
        return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
    };
    PNT empty{}, first{};
    bool haveEmpty = false, haveFirst = false;
    // Not the corner: the window's last mouse point lies there.
    for (int y = area.top + 3; y < area.bottom && !(haveEmpty && haveFirst); y += 2)
        for (int x = area.left + 3; x < area.right; x += 2) {
            const PNT p{int16_t(y), int16_t(x)};
            if (inside(drawing, p))
                continue;
            RCT r{};
            const int hit = win->HitTest(p, &r, 0);
            if (hit == -1 && !haveEmpty) {
                empty = p;
                haveEmpty = true;
            } else if (hit == 0 && !haveFirst) {
                first = p;
                haveFirst = true;
            }
        }
    ASSERT_TRUE(haveEmpty && haveFirst);
    kit::InjectMouse(win->mWin, E_MOUSE_MOVE, empty);
    xvt_app_process_pending_events();
    ASSERT_NE(kit::ShownToolTip(), nullptr);
    EXPECT_EQ(kit::ShownToolTip()->Text, GetStr1(3655));
    kit::InjectMouse(win->mWin, E_MOUSE_MOVE, first);
    xvt_app_process_pending_events();
    EXPECT_EQ(kit::ShownToolTip(), nullptr) << "not over the first entry";
}

TEST_F(TimeChartTest, ChartsArePaintedInBandsBesideThePanel)
{
    OpenNet({"+"}, Hourly(1));
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    RCT client{};
    xvt_vobj_get_client_rect(win->mWin, &client);
    const RCT area = win->GetChartArea();
    EXPECT_EQ(area.right, client.right - kChartPanelWidth);
    EXPECT_LT(area.bottom, client.bottom - 2 * 10) << "two control rows below the charts";
    CChartWin plain(OPTICHARTWIN);
    plain.mWin = win->mWin;
    EXPECT_EQ(plain.GetChartArea(), client) << "the status chart window has no panel";
    plain.mWin = NULL_WIN;

    for (int i = 0; i < 2; ++i)
        ASSERT_NE(win->AddChart(std::make_unique<CCoreChart>(win->mWin)), nullptr);
    ASSERT_EQ(win->PaintCharts(RCT{5, 3, 302, 400}), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(win->Chart(i)->GetClientRect(), (RCT{100 * i, 3, 100 * (i + 1), 400})) << i;

    // The window's picture: the chart's line on white, the panel's ground
    // at the right.
    xvt_dwin_invalidate_rect(win->mWin, nullptr);
    xvt_app_process_pending_events();
    const std::filesystem::path png = mScratch.path() / "timechart.png";
    ASSERT_TRUE(kit::SaveWindowPng(win->mWin, png));
    EXPECT_EQ(kit::GetPixel(win->mWin, client.right - 2, client.top + 2) & 0xFFFFFF,
              COLOR(GetUIColor(3)) & 0xFFFFFF);
    int inked = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < area.right; ++x)
            inked += (kit::GetPixel(win->mWin, x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(inked, 100) << "chart 0 draws in its band";
}

TEST_F(TimeChartTest, PanelFollowsTheCurrentLine)
{
    OpenNet({"+"}, Hourly(1));
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    auto enabled = [&](int id) { return xvt_vobj_is_enabled(Ctl(win, id)); };
    auto caption = [&](int id) {
        char text[64] = {};
        xvt_vobj_get_title(Ctl(win, id), text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(win->mCurLine, 0);
    EXPECT_FALSE(enabled(chartctl::Prev));
    EXPECT_TRUE(enabled(chartctl::Next));
    EXPECT_TRUE(enabled(chartctl::Delete)) << "two lines";
    EXPECT_FALSE(xvt_vobj_is_visible(Ctl(win, chartctl::Reverse))) << "a time chart has no path to reverse";
    EXPECT_EQ(caption(chartctl::Wide), "Mehr >>");
    EXPECT_FALSE(xvt_vobj_is_visible(Ctl(win, chartctl::EditLines)));

    Click(win, chartctl::Next);
    EXPECT_EQ(win->mCurLine, 1);
    EXPECT_TRUE(enabled(chartctl::Prev));
    EXPECT_FALSE(enabled(chartctl::Next));
    Click(win, chartctl::Wide);
    EXPECT_EQ(caption(chartctl::Wide), "Mehr <<");
    EXPECT_TRUE(xvt_vobj_is_visible(Ctl(win, chartctl::EditLines)));

    // Deleting the last line: the current line stays at the count - 1,
    // never below 0.
    for (const int left : {1, 0}) {
        kit::PushScriptedAnswer(0);
        Click(win, chartctl::Delete);
        EXPECT_EQ(mSetups->Lines(0)->mCount, left);
        EXPECT_EQ(win->mCurLine, 0);
    }
    EXPECT_FALSE(enabled(chartctl::Delete));
    EXPECT_FALSE(enabled(chartctl::LineType)) << "a definition without lines leaves the line controls off";
    EXPECT_FALSE(enabled(chartctl::Prev));
    EXPECT_FALSE(enabled(chartctl::Next));
    EXPECT_NE(Questions().find("Linie 1"), std::string::npos);
}

TEST_F(TimeChartTest, ADragZoomsAndTheZoomSurvivesARebuild)
{
    OpenNet({"+"}, Hourly(1, 24));
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    CCoreChart* chart = win->Chart(0);
    const RCT a = chart->AreaRect();
    const PNT p{int16_t(a.top + 20), int16_t(a.left + 20)};
    const float before[] = {chart->mZoomXMin, chart->mZoomXMax};

    Drag(win, p, PNT{int16_t(p.v + 4), int16_t(p.h + 5)});
    EXPECT_EQ(win->mUserZoom, 0) << "a drag of 5 units is a click";
    EXPECT_EQ(chart->mZoomXMin, before[0]);
    EXPECT_EQ(chart->mZoomXMax, before[1]);

    Drag(win, p, PNT{int16_t(p.v + 60), int16_t(p.h + 80)});
    EXPECT_EQ(win->mUserZoom, 1);
    const float zoomed[] = {chart->mZoomXMin, chart->mZoomXMax, chart->mZoomYMin, chart->mZoomYMax};
    EXPECT_NE(zoomed[1], before[1]);
    EXPECT_NE(win->mHScroll, NULL_WIN) << "the scroll bars follow the zoom";

    win->RefreshChart(0);
    EXPECT_EQ(chart->mZoomXMin, zoomed[0]);
    EXPECT_EQ(chart->mZoomXMax, zoomed[1]);
    EXPECT_EQ(chart->mZoomYMax, zoomed[3]);
    EXPECT_EQ(chart->mChartCount, 2) << "the lines were built anew";

    // Back to the whole chart: a rebuild takes the definition's range.
    Click(win, chartctl::Whole);
    EXPECT_EQ(win->mUserZoom, 0);
    win->RefreshChart(0);
    EXPECT_EQ(chart->mZoomXMax, 0.0f);
}

TEST_F(TimeChartTest, LegendClickOpensTheRecordAndDraggingOutUnmarks)
{
    OpenNet({"+", "+"}, Hourly(2));
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    xvt_dwin_invalidate_rect(win->mWin, nullptr);
    xvt_app_process_pending_events();
    PNT entry{};
    ASSERT_TRUE(LegendPoint(win, 1, &entry)) << "K3's inflow line has a legend entry";
    Drag(win, entry, PNT{int16_t(entry.v + 2), entry.h});
    EXPECT_NE(gSubWinMgr.GetSub(EDIWIN), nullptr) << "the click opens the table editor";
    EXPECT_EQ(gGraphxState.HiLiteObj.Mngr, KNOMNGR);
    EXPECT_EQ(gGraphxState.HiLiteObj.ObjNo, 2);
    EXPECT_EQ(Mark(2), "+");

    ASSERT_TRUE(LegendPoint(win, 1, &entry));
    Drag(win, entry, PNT{entry.v, -40});
    EXPECT_EQ(Mark(2), "") << "dragged out of the window, K2 leaves the chart";
    EXPECT_EQ(Mark(1), "+");
    EXPECT_EQ(win->Chart(0)->mChartCount, 2) << "only K1's lines are left";
}

TEST_F(TimeChartTest, APickIsHeldByItsOwnWindow)
{
    OpenNet({"+", "+"}, Hourly(2));
    CChartWin* nodes = NodeWindow();
    ASSERT_NE(nodes, nullptr);
    ASSERT_EQ(OpenTimeChart(64, 1, nullptr), 1);
    CChartWin* pipes = FindTimeChartWin(64);
    ASSERT_NE(pipes, nullptr);
    xvt_dwin_invalidate_rect(nodes->mWin, nullptr);
    xvt_app_process_pending_events();
    PNT entry{};
    ASSERT_TRUE(LegendPoint(nodes, 0, &entry));
    kit::InjectMouse(nodes->mWin, E_MOUSE_DOWN, entry);
    xvt_app_process_pending_events();
    EXPECT_EQ(nodes->mPickMode, 2);
    // The release in the other window, outside it, removes nothing.
    kit::InjectMouse(pipes->mWin, E_MOUSE_UP, PNT{-30, -30});
    xvt_app_process_pending_events();
    EXPECT_EQ(Mark(1), "+");
    EXPECT_EQ(pipes->mPickMode, 0);
}

TEST_F(TimeChartTest, PicksOfObjectsFromThePlan)
{
    OpenNet({"+", "n"}, Hourly(2));
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    RCT area = win->GetChartArea();
    const PNT inside{int16_t(area.top + 10), int16_t(area.left + 10)};
    auto* k2 = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(2));
    auto* pipe = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    ASSERT_NE(k2, nullptr);
    ASSERT_NE(pipe, nullptr);
    (void)Questions();

    // A table without the mark column says so.
    EXPECT_EQ(win->MoveObjTo(pipe, NULL_WIN, inside, 1), -1);
    const std::string missing = Questions();
    EXPECT_NE(missing.find("SWMMPRINT"), std::string::npos) << missing;
    EXPECT_NE(missing.find("TEST"), std::string::npos) << missing;

    // Cancel in the range dialog takes the mark back.
    EXPECT_EQ(win->MoveObjTo(k2, NULL_WIN, inside, 1), 0);
    EXPECT_EQ(Mark(2), "");
    EXPECT_EQ(win->Chart(0)->mChartCount, 2) << "K1's lines only";

    // A point outside the chart area takes nothing.
    EXPECT_EQ(win->MoveObjTo(k2, NULL_WIN, PNT{int16_t(area.bottom + 5), 5}, 1), 1);
}

TEST_F(TimeChartTest, WindowsTakeTheirDefaultPlaces)
{
    // Without an open status window every chart window lies at the right
    // of the visible area, 650 units high.
    for (const int type : {TIMECHARTWIN, SPATIALCHARTWIN, OPTICHARTWIN}) {
        const RCT area = VisibleAreaOf(type);
        CChartWin win(type);
        win.SetDefaultRect(0);
        const RCT r = win.KitRect();
        EXPECT_EQ(r.left, area.right - 900) << type;
        EXPECT_EQ(r.right, area.right - 50) << type;
        EXPECT_EQ(r.bottom - r.top, 650) << type;
    }
}

TEST_F(TimeChartTest, AnEmptyChartSaysWhyBelowItsTop)
{
    // No marked node, and a marked node without results: each time the
    // window writes its message 100 units below the chart area's top and
    // 50 in from its sides, and no chart.
    const struct {
        std::vector<std::string> marks;
        std::vector<ResultRec> results;
    } cases[] = {{{"n", "n"}, Hourly(2)}, {{"+", "n"}, {{2, "0.00", 1, 1}, {2, "1.00", 2, 2}}}};
    for (const auto& c : cases) {
        OpenNet(c.marks, c.results);
        EnsureTimeChartSetups();
        ASSERT_EQ(OpenTimeChart(kNodeResults, 1, nullptr), 1);
        CChartWin* win = FindTimeChartWin(kNodeResults);
        ASSERT_NE(win, nullptr);
        kit::InjectSize(win->mWin, 900, 600);
        xvt_app_process_pending_events();
        xvt_dwin_invalidate_rect(win->mWin, nullptr);
        xvt_app_process_pending_events();
        const RCT a = win->GetChartArea();
        int inked = 0, misplaced = 0;
        for (int y = a.top; y < a.bottom - 20; ++y)
            for (int x = a.left; x < a.right - 20; ++x)
                if ((kit::GetPixel(win->mWin, x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    ++inked;
                    misplaced += y < a.top + 80 || x < a.left + 50 || x > a.right - 50;
                }
        EXPECT_GT(inked, 100) << c.marks[0];
        EXPECT_EQ(misplaced, 0) << c.marks[0];

        gSubWinMgr.DeleteAll();
        mNetz->CloseNetwork();
    }
}

TEST_F(TimeChartTest, TheChartWindowInFrontIsExportedToDxfAndPdf)
{
    ZLX_REQUIRE_ORACLE("pdfinfo");
    std::string probe;
    if (zlxtest::RunCapture({zlxtest::kPython, "-c", "import ezdxf"}, probe) != 0) {
        if (zlxtest::InCI())
            FAIL() << "python3-ezdxf is missing; run scripts/setup";
        GTEST_SKIP() << "python3-ezdxf is not installed";
    }
    OpenNet({"+", "+"}, Hourly(2, 25));
    CChartWin* win = NodeWindow();
    ASSERT_NE(win, nullptr);
    win->Activate();
    xvt_app_process_pending_events();
    ASSERT_EQ(gSubWinMgr.GetTopSub(0), win);

    const std::filesystem::path dxf = mScratch.path() / "timechart.dxf";
    ASSERT_EQ(DxfExportView(dxf.c_str()), 0);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, (zlxtest::SourceDir() / "tests/maps/dxf_audit.py").string(),
                                   dxf.string(), "layers"},
                                  out),
              0)
        << out;
    EXPECT_NE(out.find("errors 0"), std::string::npos) << out;
    // The chart's own layers: the layer table holds its lines by scale
    // group with their text twins; its axes, legend and axis title carry
    // entities of layers of their own; no layer of the network's plan.
    const size_t at = out.find("layers ");
    ASSERT_NE(at, std::string::npos) << out;
    const std::string layers = out.substr(at + 7, out.find('\n', at) - at - 7);
    for (const char* layer : {"CHART_00", "CHART_01_TEXT", "TABLE_00", "HELP_LINES_00", "AXIS_Y_00"})
        EXPECT_NE(layers.find(layer), std::string::npos) << layer << ": " << layers;
    for (const char* layer : {" AXIS_Y\n", " LEGEND\n", " TITLE_X_TEXT\n"})
        EXPECT_NE(out.find(layer), std::string::npos) << layer << ": " << out;
    std::istringstream names(layers);
    for (std::string name; std::getline(names, name, ',');)
        EXPECT_TRUE(name == "0" || name == "COMMON" || name.starts_with("CHART_") || name.starts_with("AXIS") || name == "LEGEND" ||
                    name.starts_with("TITLE") || name.starts_with("TABLE_") || name.starts_with("HELP_LINES"))
            << name;

    const std::filesystem::path pdf = mScratch.path() / "timechart.pdf";
    ASSERT_EQ(PdfChartExport(pdf.c_str()), 0);
    ASSERT_EQ(zlxtest::RunCapture({"pdfinfo", pdf.string()}, out), 0) << out;
    EXPECT_NE(out.find("Pages:"), std::string::npos) << out;
    EXPECT_NE(out.find(" 1\n"), std::string::npos) << out;
}

} // namespace

// The chart menu's titles are its own: the texts fetched after the menu
// was built (here the title of the redo entry) do not show in it.
TEST_F(TimeChartTest, TheChartMenuKeepsItsTitles)
{
    res::Bundle bundle;
    std::string error;
    ASSERT_EQ(res::kLoadOk, bundle.Load(res::BundleRoot() / "ZLXRESDE", error)) << error;
    gResourceLib = &bundle;
    OpenNet({"+", "n"}, Hourly(2));
    BuildTimeChartMenu();
    (void)GetStr1(3336);
    std::vector<std::pair<int, std::string>> titles;
    for (const MenuItemDef* item = gMenuPopups[10].Items; item->Id != MENU_ITEM_END_ID; ++item)
        if (item->Title != nullptr)
            titles.emplace_back(item->Id, item->Title);
    gResourceLib = nullptr;
    ASSERT_GE(titles.size(), 4u);
    EXPECT_EQ(titles.front(), std::make_pair(kProfileChartCmd, std::string("L\xE4ngsschnitt")));
    EXPECT_EQ(titles[titles.size() - 3], std::make_pair(kCloseChartWinsCmd, std::string("Alle Diagrammfenster schlie\xDF"
                                                                                         "en")));
    EXPECT_EQ(titles[titles.size() - 2], std::make_pair(kOpenAllTimeChartsCmd, std::string("Alle Zeitdiagramme \xF6"
                                                                                             "ffnen")));
    EXPECT_EQ(titles.back(), std::make_pair(kOpenAllOptionCmd, std::string("Zeitdiagramme nach dem Einlesen \xF6"
                                                                             "ffnen")));
}

// The measured data's entry of the chart menu runs its chart with the
// result type 75.
TEST_F(TimeChartTest, TheMeasuredDataEntryRunsItsChart)
{
    OpenNet({"+", "n"}, Hourly(2));
    BuildTimeChartMenu();
    const MenuItemDef* measured = gMenuPopups[10].Items;
    while (measured->Id != MENU_ITEM_END_ID && measured->Id != kFirstTimeChartCmd + 6)
        ++measured;
    ASSERT_EQ(measured->Id, kFirstTimeChartCmd + 6);
    EXPECT_EQ(measured->ItemHandler, nullptr);
    EXPECT_NE(measured->IntHandler, nullptr);
    EXPECT_EQ(measured->Arg, 75);
}

// The measured data name their measuring point by MESSPUNKT: the marked
// points get their values at the hours python's datetime counts from the
// first midnight over what dbfread reads of the table; a point whose name
// no record carries is not in the chart.
TEST_F(TimeChartTest, MeasuredDataAreChartedByTheirPointsNames)
{
    Network(1);
    const std::vector<std::vector<std::string>> points = {
        {"Nord", "ZM1", "+", "100", "50"}, {"Sued", "ZM2", "+", "200", "50"}, {"West", "ZM3", "n", "300", "50"}};
    Table(MEASUREPOINTSMNGR, {"MESSPUNKT:C:20", "ZOLVEXID:C:24", "SWMMPRINT:C:4", "XRECHTS:N:12:3", "YHOCH:N:12:3"},
          points);
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    ASSERT_EQ(PrepareMngrEx(MEASUREPOINTSMNGR, 1, 0, 0, 0, nullptr), 0);
    Table(MEASUREDATAMNGR, {"MESSPUNKT:C:20", "VALUE:N:12:4", "TIME:C:14"},
          {{"Nord", "1.5", "20260315000000"},
           {"West", "9", "20260315010000"},
           {"Nord", "2.25", "20260315061500"},
           {"Ost", "4", "20260315070000"},
           {"  Nord", "3", "20260316003000"},
           {"West", "10", "20260316010000"}});
    ASSERT_EQ(PrepareMngrEx(MEASUREDATAMNGR, 1, 0, 0, 0, nullptr), 0);
    EnsureTimeChartSetups();
    OpenAllTimeChartWins(1, 0);
    CChartWin* win = FindTimeChartWin(MEASUREDATAMNGR);
    ASSERT_NE(win, nullptr);
    const CCoreChart* chart = win->Chart(0);
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->mChartCount, 2) << "the two marked points, one setup line each";

    const char* script = R"(
import sys, datetime
from dbfread import DBF
marked = set(sys.argv[2].split(','))
first = None
for r in DBF(sys.argv[1]):
    name = r['MESSPUNKT'].strip()
    if name not in marked:
        continue
    t = datetime.datetime.strptime(r['TIME'], '%Y%m%d%H%M%S')
    if first is None:
        first = datetime.datetime(t.year, t.month, t.day)
    print(name, (t - first).total_seconds() / 3600, r['VALUE'])
)";
    const auto table = mDir / gElementMngr->Get(MEASUREDATAMNGR)->TableFileName("TEST");
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, table.string(), "Nord,Sued"}, out)) << out;
    std::istringstream in(out);
    std::string name;
    double hours = 0, value = 0;
    int nord = 0;
    while (in >> name >> hours >> value) {
        ASSERT_EQ(name, "Nord") << "only Nord has data";
        const CChartLine* line = chart->Line(0);
        ASSERT_EQ(line->mDef.ObjTyp, MEASUREPOINTSMNGR);
        ASSERT_EQ(line->mDef.RecNo, 1);
        ASSERT_LT(nord, line->Count());
        EXPECT_NEAR(line->GetX(nord), hours, 1e-4) << nord;
        EXPECT_NEAR(line->GetY(nord, 1), value, 1e-4) << nord;
        ++nord;
    }
    EXPECT_EQ(nord, 3);
    EXPECT_EQ(chart->Line(0)->Count(), 3);
    EXPECT_EQ(chart->Line(1)->mDef.RecNo, 2);
    EXPECT_EQ(chart->Line(1)->Count(), 0) << "Sued has no measured data";

    const auto point = [&](int n) { return dynamic_cast<CGraficObjwDB*>(mNetz->Obj(MEASUREPOINTSMNGR)->GetObj(n)); };
    EXPECT_EQ(IsObjInTimeChart(point(1)), 1);
    EXPECT_EQ(IsObjInTimeChart(point(2)), 0);
    EXPECT_EQ(IsObjInTimeChart(point(3)), 1) << "West has data, marked or not";
}
