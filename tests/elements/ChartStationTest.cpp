// Chart objects and stations over real networks: a chart bound to a tank
// reads the tank's series from the tanks' time-series table, its lines'
// kinds follow the kind letters, a small chart shows only its box and an
// empty one a note; new charts get their defaults; the time-series reader
// counts times of day across midnights. Stations collapse below their
// scale, are hit inside or near their edges, hide the objects lying wholly
// inside, and keep MAXSCALE in their table (read back by dbfread).
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/charts/ChartRefresh.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/elements/ChartObjData.h"
#include "SOURCE/imex/TimeSeriesReader.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kTankFields = "KNAM C(20); KNONUM N(8,0); DELTAX N(10,0); DELTAY N(10,0); HIST N(8,2); "
                                    "ZOLVEXID C(20)";
constexpr const char* kSeriesFields = "CLIENTID C(20); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(14); HIST N(8,2)";
constexpr const char* kChartFields = "X1 N(12,3); Y1 N(12,3); X2 N(12,3); Y2 N(12,3); CLIENTID C(20); "
                                     "CLIENTTYP N(4,0); CLIENTNO N(8,0); CHARTTYP1 C(1); CHARTTYP2 C(1); "
                                     "DATA1 C(1); DATA2 C(1); COLOR1 N(2,0); COLOR2 N(2,0)";
constexpr const char* kStationFields = "X1 N(12,3); Y1 N(12,3); X2 N(12,3); Y2 N(12,3); NAME C(20); ORT C(20); "
                                       "MAXSCALE N(10,0)";

// A series record of tank 1 ("T1") at a time with a level.
std::string TankRec(const char* time, double hist)
{
    std::ostringstream s;
    s << "('T1', 6, 1, '" << time << "', " << hist << ")";
    return s.str();
}

// A chart from (x1, y1) to (x2, y2) bound to tank 1.
std::string ChartRow(double x1, double y1, double x2, double y2, const char* kind1, const char* data1)
{
    std::ostringstream s;
    s << "(" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ", 'T1', 6, 1, '" << kind1 << "', '', '" << data1
      << "', '', 3, 2)";
    return s.str();
}

class ChartStationTest : public DrawWindowFixture {
protected:
    void TearDown() override
    {
        gWorldView = mSavedView;
        DrawWindowFixture::TearDown();
    }

    // Nodes K1 (with tank T1) and K2; the tanks' series and charts as
    // given; a metre network.
    void OpenTank(const std::vector<std::string>& series, const std::vector<std::string>& charts,
                  const char* seriesFields = kSeriesFields)
    {
        OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0)}, {},
                {{"BTEST.DBF", kTankFields, {"('K1', 1, 3000, 0, 2.5, 'T1')"}},
                 {"BTEST.RLT", seriesFields, series},
                 {"XTEST.CRT", kChartFields, charts}});
        if (HasFatalFailure())
            return;
        SetView();
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        Place(1, 100, 150);
        Place(2, 200, 150);
        // The charts' corners in device units as their records give them.
        CKyxObjArr* chartMngr = mNetz->Obj(CHARTMNGR);
        for (int n = 1; chartMngr && n <= chartMngr->Count(); ++n) {
            CFldRef x1("X1"), y1("Y1"), x2("X2"), y2("Y2");
            Chart(n)->SetCorners(Chart(n)->dGetFld(x1), Chart(n)->dGetFld(y1), Chart(n)->dGetFld(x2),
                                 Chart(n)->dGetFld(y2));
        }
    }

    CChartObj* Chart(int n) { return dynamic_cast<CChartObj*>(mNetz->Obj(CHARTMNGR)->GetObj(n)); }
    CBehObj* Tank() { return dynamic_cast<CBehObj*>(mNetz->Obj(BEHMNGR)->GetObj(1)); }

    // The points of line i of chart n's cached chart as "x:y" pairs.
    std::string Points(int n, int i)
    {
        CChartObj* c = Chart(n);
        if (!c || !c->mChart || !c->mChart->Line(i))
            return "no line";
        const CChartLine& l = *c->mChart->Line(i);
        std::string out;
        for (int k = 0; k < l.Count(); ++k) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s%g:%g", k ? " " : "", double(l.GetX(k)), double(l.GetY(k, 1)));
            out += buf;
        }
        return out;
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    // Column values of a table as dbfread gives them, one per record.
    std::string DbfColumn(const char* file, const char* column)
    {
        const char* script = R"(
import sys
from dbfread import DBF
print(' '.join(repr(r[sys.argv[2]]) for r in DBF(sys.argv[1], encoding='cp1252')))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / file).string(), column}, out))
            << out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    CViewTransform mSavedView = gWorldView;
};

TEST_F(ChartStationTest, TankChartShowsLevelSeriesInRecordOrder)
{
    // DATA1 and DATA2 empty: line 1 is the tank's level, in record order,
    // another object's record passed over; no line 2.
    OpenTank({"('K1', 1, 1, '20240101010000', 99)", TankRec("20240101000000", 3), TankRec("20240101013000", 4),
              TankRec("20240102063000", 2.5)},
             {ChartRow(20, 20, 280, 250, "L", "")});
    Window();
    ASSERT_NE(nullptr, Chart(1));
    EXPECT_EQ(Chart(1)->mChartID.mTyp, BEHMNGR);
    Chart(1)->DrawShape(0);
    ASSERT_NE(nullptr, Chart(1)->mChart);
    EXPECT_EQ(Chart(1)->mChart->mChartCount, 1);
    EXPECT_EQ(Points(1, 0), "0:3 1.5:4 30.5:2.5");
    EXPECT_EQ(Chart(1)->mChart->Line(0)->Kind(), LINECHART);
    // The time axis of a series in hours starts at the earliest time.
    EXPECT_EQ(Chart(1)->mChart->mTimeX, 1);
    // The chart was drawn over the rectangle: the line's colour (index 3)
    // shows inside it.
    int found = 0;
    for (uint32_t px : Pixels())
        found += px == (uint32_t(ColorOfIndex(3)) & 0xFFFFFF);
    EXPECT_GT(found, 0);

    // A change of another object's record leaves the chart; a change of
    // the tank's record refreshes the chart that shows it.
    std::snprintf(Chart(1)->mChart->mChartDef.Title, sizeof Chart(1)->mChart->mChartDef.Title, "stale");
    EXPECT_EQ(RefreshChartsOf(Kno(2)), 0);
    ASSERT_NE(nullptr, Chart(1)->mChart);
    EXPECT_STREQ(Chart(1)->mChart->mChartDef.Title, "stale");
    EXPECT_EQ(RefreshChartsOf(Tank()), 1);
    // Read again and drawn anew: a chart built from the data.
    ASSERT_NE(nullptr, Chart(1)->mChart);
    EXPECT_STRNE(Chart(1)->mChart->mChartDef.Title, "stale");

    // Any change of the network's data drops the cached chart.
    Chart(1)->DrawShape(0);
    ASSERT_NE(nullptr, Chart(1)->mChart);
    EXPECT_EQ(FreeAllChartObjs(), 1);
    EXPECT_EQ(nullptr, Chart(1)->mChart);
}

TEST_F(ChartStationTest, KindLettersAndDefaultQuantities)
{
    OpenTank({TankRec("20240101000000", 3)}, {ChartRow(100, 100, 400, 300, "L", "")});
    struct Case {
        char kind;
        int expected;
    };
    // The letters in list order give kinds 1 to 7; any other letter, the
    // regulators' stored "B" among them, gives bars.
    const Case cases[] = {{'L', 1}, {'S', 2}, {'P', 3}, {'F', 4}, {'O', 5}, {'U', 6},
                          {'D', 7}, {'B', 2}, {'X', 2}, {'l', 1}, {0, 2}};
    for (const Case& c : cases) {
        char label[256] = {};
        float minTime = 999;
        int flag = 1;
        auto line = Chart(1)->BuildChartLine(Chart(1)->mChartID, c.kind, 0, 0, label, 1, &minTime, &flag);
        ASSERT_NE(nullptr, line) << c.kind;
        EXPECT_EQ(line->Kind(), c.expected) << c.kind;
        EXPECT_EQ(line->mDef.Color, 3) << "colour 0 becomes green";
        EXPECT_EQ(line->Count(), 1);
        EXPECT_EQ(minTime, 0.0f) << "the earliest time read";
    }
    // Line 2 has no default quantity; a quantity without column is none.
    char label[256] = {};
    float minTime = 999;
    int flag = 1;
    EXPECT_EQ(nullptr, Chart(1)->BuildChartLine(Chart(1)->mChartID, 'L', 2, 0, label, 0, &minTime, &flag));
    EXPECT_EQ(nullptr, Chart(1)->BuildChartLine(Chart(1)->mChartID, 'L', 2, 'Z', label, 0, &minTime, &flag));
    EXPECT_EQ(minTime, 999.0f) << "no line, no time read";
}

TEST_F(ChartStationTest, SmallOrEmptyChartsShowBoxOrNote)
{
    OpenTank({}, {ChartRow(100, 100, 103, 300, "L", "H"), ChartRow(20, 20, 280, 250, "L", "H"),
                  ChartRow(20, 20, 215, 250, "L", "H")});
    Window();
    gOptnGraf.ChartConnect = 0;
    gSize.LineUnitX = 1;
    gSize.PixPerMm = 3.7f;
    // Pixels strictly inside the box that are not its background.
    const auto inked = [&](int x1, int y1, int x2, int y2) {
        const uint32_t bg = uint32_t(ColorOfIndex(gColors.PictBg)) & 0xFFFFFF;
        int n = 0;
        for (int y = y1 + 3; y < y2 - 3; ++y)
            for (int x = x1 + 3; x < x2 - 3; ++x)
                n += Pixel(x, y) != bg;
        return n;
    };
    TakeDrawRecord();
    // Narrower than 5 line units: only the background box.
    Chart(1)->DrawShape(0);
    int shapes = 0;
    for (const std::string& call : TakeDrawRecord())
        shapes += call.rfind("HcDevDraw", 0) == 0;
    EXPECT_EQ(shapes, 1);
    EXPECT_EQ(nullptr, Chart(1)->mChart);

    // Wide enough but without data: no chart, and the note (text 3601)
    // inside the box.
    Chart(2)->DrawShape(0);
    EXPECT_EQ(nullptr, Chart(2)->mChart);
    EXPECT_GT(inked(20, 20, 280, 250), 0);
    // The note's words wrap before the box's right edge: nothing right of
    // a narrow box.
    xvt_dwin_clear(gDrawWin, 0xFFFFFF);
    Chart(3)->DrawShape(0);
    EXPECT_GT(inked(20, 20, 215, 250), 0);
    int outside = 0;
    for (int y = 20; y < 250; ++y)
        for (int x = 218; x < mW; ++x)
            outside += Pixel(x, y) != 0xFFFFFF;
    EXPECT_EQ(outside, 0);
    // In the print preview the note is left out.
    gModes.OptnPreview = 1;
    xvt_dwin_clear(gDrawWin, 0xFFFFFF);
    Chart(2)->DrawShape(0);
    gModes.OptnPreview = 0;
    EXPECT_EQ(inked(20, 20, 280, 250), 0);
}

TEST_F(ChartStationTest, SeriesTableWithoutTimeGivesNoPoints)
{
    OpenTank({"('T1', 6, 1, 3)"}, {ChartRow(100, 100, 400, 300, "L", "H")},
             "CLIENTID C(20); CLIENTTYP N(4,0); CLIENTNO N(8,0); HIST N(8,2)");
    Window();
    Chart(1)->DrawShape(0);
    EXPECT_EQ(nullptr, Chart(1)->mChart);
    EXPECT_NE(Trace().find("dateTimeFld.FldFound()"), std::string::npos);
}

TEST_F(ChartStationTest, TimesOfDayCountOnAcrossMidnight)
{
    // Times of day without a date: each one below the previous one lies on
    // the next day.
    OpenTank({TankRec("00.00", 1), TankRec("12.00", 2), TankRec("00.00", 3), TankRec("12.30", 4)}, {});
    CKyxObjArr* ts = mNetz->Obj(uint16_t(86));
    ASSERT_NE(nullptr, ts);
    ASSERT_NE(nullptr, ts->mDB);
    const std::pair<int16_t, int32_t> tank{int16_t(BEHMNGR), 1};
    CTimeSeriesReader::ObjSet objects{{tank, -1}};
    CTimeSeriesReader reader(int16_t(BEHMNGR), ts->mDB, &objects, nullptr, 0, nullptr, nullptr);
    std::vector<float> hours;
    for (int rec = 0; rec < int(ts->mDB->RecCount()); ++rec)
        if (reader.ReadNext(&rec) == 1)
            hours.push_back(reader.mCurTime);
    EXPECT_EQ(hours, (std::vector<float>{0, 12, 24, 36.5f}));
    EXPECT_EQ(reader.mDelivered, 4);
    EXPECT_EQ(objects[tank], 0);
    int beyond = int(ts->mDB->RecCount());
    EXPECT_EQ(reader.ReadNext(&beyond), -1);
}

TEST_F(ChartStationTest, TimeStampsCountHoursFromTheFirstMidnightWithinTheRange)
{
    OpenTank({TankRec("20240101000000", 1), TankRec("20240102063000", 2), TankRec("20240103000000", 3)}, {});
    CKyxObjArr* ts = mNetz->Obj(uint16_t(86));
    ASSERT_NE(nullptr, ts);
    ASSERT_NE(nullptr, ts->mDB);
    const std::pair<int16_t, int32_t> tank{int16_t(BEHMNGR), 1};
    CTimeSeriesReader::ObjSet objects{{tank, -1}};
    std::tm to{};
    to.tm_year = 124;
    to.tm_mon = 0;
    to.tm_mday = 2;
    to.tm_hour = 23;
    CTimeSeriesReader reader(int16_t(BEHMNGR), ts->mDB, &objects, nullptr, 0, nullptr, &to);
    std::vector<int> results;
    std::vector<float> hours;
    for (int rec = 0; rec < int(ts->mDB->RecCount()); ++rec) {
        results.push_back(reader.ReadNext(&rec));
        if (results.back() == 1)
            hours.push_back(reader.mCurTime);
    }
    // The third record lies after the end of the range.
    EXPECT_EQ(results, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(hours, (std::vector<float>{0, 30.5f}));
    EXPECT_EQ(reader.mEarliest, 0.0f);
}

TEST_F(ChartStationTest, ResultTableInTimeStepBlocksIsReadBlockWise)
{
    // Four tanks, results of the first three written one block per hour;
    // tanks 1, 3 and 4 requested (4 has no records).
    std::vector<std::string> tanks, series;
    std::vector<std::string> nodes;
    for (int t = 1; t <= 4; ++t) {
        nodes.push_back(NodeRow("K" + std::to_string(t), 1000.0 * t, 0));
        tanks.push_back("('K" + std::to_string(t) + "', " + std::to_string(t) + ", 3000, 0, 1, 'T" +
                        std::to_string(t) + "')");
    }
    for (int hour = 0; hour < 3; ++hour)
        for (int t = 1; t <= 3; ++t) {
            char rec[96];
            std::snprintf(rec, sizeof rec, "('T%d', 6, %d, '202401010%d0000', %d.%d)", t, t, hour, t, hour);
            series.push_back(rec);
        }
    OpenNet('W', nodes, {}, {{"BTEST.DBF", kTankFields, tanks}, {"BTEST.RLT", kSeriesFields, series}});
    if (HasFatalFailure())
        return;
    CKyxObjArr* ts = mNetz->Obj(uint16_t(86));
    ASSERT_NE(nullptr, ts);
    ASSERT_NE(nullptr, ts->mDB);
    const int16_t tank = int16_t(BEHMNGR);
    CTimeSeriesReader::ObjSet objects{{{tank, 1}, -1}, {{tank, 3}, -1}, {{tank, 4}, -1}};
    CTimeSeriesReader reader(tank, ts->mDB, &objects, nullptr, 0, nullptr, nullptr);
    std::vector<int> visited;
    std::string delivered;
    for (int rec = 0; rec < int(ts->mDB->RecCount()); ++rec) {
        const int r = reader.ReadNext(&rec);
        if (r < 0)
            break;
        visited.push_back(rec);
        if (r == 1) {
            char item[64];
            std::snprintf(item, sizeof item, "%s%d@%g=%g", delivered.empty() ? "" : " ", int(reader.mObjNo),
                          double(reader.mCurTime), ts->mDB->GetDouble(ts->mDB->FldNo("HIST")));
            delivered += item;
        }
    }
    // Once tank 1 comes round again the block length is 3: the second and
    // third blocks cost one record per requested tank.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 5, 6, 8}));
    EXPECT_TRUE(reader.InBlockMode());
    EXPECT_EQ(objects[std::make_pair(tank, 1)], 0);
    EXPECT_EQ(objects[std::make_pair(tank, 3)], 2);
    EXPECT_EQ(objects[std::make_pair(tank, 4)], -1);
    // The same records as dbfread finds for tanks 1 and 3 in record order.
    const char* script = R"(
import sys
from dbfread import DBF
print(' '.join('%d@%g=%g' % (r['CLIENTNO'], int(r['TIME'][8:10]), r['HIST'])
               for r in DBF(sys.argv[1]) if r['CLIENTNO'] in (1, 3)))
)";
    std::string expected;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / "BTEST.RLT").string()}, expected))
        << expected;
    while (!expected.empty() && (expected.back() == '\n' || expected.back() == '\r'))
        expected.pop_back();
    EXPECT_EQ(delivered, expected);
    EXPECT_EQ(reader.mDelivered, 6);
}

TEST_F(ChartStationTest, NewChartTakesDefaultsOfItsObject)
{
    // The network keeps its charts' table once it has one chart (the test
    // has no master tables to make a new one from).
    OpenTank({TankRec("20240101000000", 3)}, {ChartRow(20, 20, 60, 40, "L", "P")});
    Window();
    Tank()->IsInView();
    int r[4];
    Tank()->DevRect(r);
    // A point of the tank's symbol away from its node.
    const CWorldPoint click(r[2] - 3.0, r[3] - 3.0);
    gOptnGraf.Grid = 1;

    // Empty space binds nothing.
    CKyxObjArr* charts = mNetz->Obj(CHARTMNGR);
    auto* miss = dynamic_cast<CChartObj*>(charts->AddObjects(1));
    ASSERT_NE(nullptr, miss);
    const CWorldPoint empty(50000, 50000);
    EXPECT_EQ(miss->NewMouseDown(&empty), -1);
    charts->RemoveLast();

    auto* chart = dynamic_cast<CChartObj*>(charts->AddObjects(1));
    ASSERT_NE(nullptr, chart);
    ASSERT_EQ(chart->NewMouseDown(&click), 0);
    EXPECT_EQ(gOptnGraf.Grid, 1);
    EXPECT_EQ(chart->mChartID.mTyp, BEHMNGR);
    (void)mNetz->Obj(CHARTMNGR)->mDB->Flush();
    EXPECT_EQ(DbfColumn("XTEST.CRT", "CHARTTYP1"), "'L' 'U'");
    EXPECT_EQ(DbfColumn("XTEST.CRT", "DATA1"), "'P' 'H'");
    EXPECT_EQ(DbfColumn("XTEST.CRT", "COLOR1"), "3 3");
    EXPECT_EQ(DbfColumn("XTEST.CRT", "COLOR2"), "2 2");
    EXPECT_EQ(DbfColumn("XTEST.CRT", "CLIENTID"), "'T1' 'T1'");
    const CWorldPoint* p0 = chart->PntPos(chart->Start());
    const CWorldPoint* p2 = chart->PntPos(chart->Start() + 2);
    ASSERT_TRUE(p0 && p2);
    EXPECT_NEAR(p2->x - p0->x, 200, 1e-3);
    EXPECT_NEAR(p2->y - p0->y, 100, 1e-3);
    char text[256] = {};
    EXPECT_NE(std::string(chart->ExtraText(text)).find("T1"), std::string::npos);
}

class StationTest : public ChartStationTest {
protected:
    // An electric metre network: bus B1 inside the station at (0, 0) to
    // (100, 100), B2 outside; line L1 from B1 to B2, line L2 between two
    // buses inside.
    void OpenStation(const std::vector<std::string>& stations)
    {
        OpenNet('E',
                {NodeRow("B1", 40, 40), NodeRow("B2", 400, 40), NodeRow("B3", 20, 20), NodeRow("B4", 60, 80)},
                {PipeRow("B1", "B2"), PipeRow("B3", "B4")}, {{"XTEST.STO", kStationFields, stations}});
        if (HasFatalFailure())
            return;
        SetView();
        gSize.PixPerMm = 3.7f;
        gOptn.SearchWPoint = 5;
        const double at[4][2] = {{40, 40}, {400, 40}, {20, 20}, {60, 80}};
        for (int n = 1; n <= 4; ++n)
            Place(n, at[n - 1][0], at[n - 1][1]);
        CKyxObjArr* stationMngr = mNetz->Obj(STATIONMNGR);
        for (int n = 1; stationMngr && n <= stationMngr->Count(); ++n)
            Station(n)->SetCorners(0, 0, 100, 100);
    }
    CStationObj* Station(int n) { return dynamic_cast<CStationObj*>(mNetz->Obj(STATIONMNGR)->GetObj(n)); }
    // The view at map scale 1 : denominator of a metre network.
    static void AtScale(double denominator)
    {
        gWorldView = CViewTransform{3.7 * 1000 / denominator, 3.7 * 1000 / denominator, 0, 0, 1, 0};
    }
};

TEST_F(StationTest, CollapsesBelowItsScaleAndHitsAccordingly)
{
    OpenStation({"(0, 0, 100, 100, 'Werk', 'Nord', 250)"});
    CStationObj* st = Station(1);
    ASSERT_NE(nullptr, st);
    EXPECT_EQ(st->mMaxScale, 250);
    st->SetShown(1);

    AtScale(500);
    EXPECT_EQ(st->IsCollapsed(), 1);
    float r[4];
    st->Rect(r);
    const CWorldPoint middle((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
    EXPECT_EQ(st->HitTest(&middle), 1);

    AtScale(200);
    st->Rect(r);
    EXPECT_EQ(st->IsCollapsed(), 0);
    const CWorldPoint centre((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
    EXPECT_EQ(st->HitTest(&centre), 0);
    const CWorldPoint nearEdge(r[0] + 5, (r[1] + r[3]) / 2);
    EXPECT_EQ(st->HitTest(&nearEdge), 1);
    const CWorldPoint pastPick(r[0] + 6, (r[1] + r[3]) / 2);
    EXPECT_EQ(st->HitTest(&pastPick), 0);
}

TEST_F(StationTest, CollapsedStationHidesWhatLiesWhollyInside)
{
    OpenStation({"(0, 0, 100, 100, 'Werk', 'Nord', 250)"});
    CStationObj* st = Station(1);
    ASSERT_NE(nullptr, st);
    st->SetShown(1);
    auto* inner = dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(2));
    auto* leaving = dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    ASSERT_TRUE(inner && leaving);
    auto* bus = dynamic_cast<CPwrBusObj*>(Kno(1));
    ASSERT_NE(nullptr, bus);

    AtScale(500);
    EXPECT_EQ(bus->IsInView(), 0);
    EXPECT_EQ(inner->IsInView(), 0);
    EXPECT_EQ(leaving->IsInView(), 1);
    EXPECT_EQ(dynamic_cast<CPwrBusObj*>(Kno(2))->IsInView(), 1);

    AtScale(200);
    EXPECT_EQ(bus->IsInView(), 1);
    EXPECT_EQ(inner->IsInView(), 1);
}

TEST_F(StationTest, NewStationGetsMaxScale250)
{
    // The network keeps its stations' table once it has one station (the
    // test has no master tables to make a new one from).
    OpenStation({"(200, 200, 300, 300, 'Alt', '', 1000)"});
    gNewObjPrefs.NewReqParams = 0;
    CKyxObjArr* stations = mNetz->Obj(STATIONMNGR);
    ASSERT_NE(nullptr, stations);
    auto* st = dynamic_cast<CStationObj*>(stations->AddObjects(1));
    ASSERT_NE(nullptr, st);
    ASSERT_EQ(st->Activate(), 0);
    EXPECT_EQ(st->CreateFromCorners(CWorldPoint(0, 0), CWorldPoint(50, 30)), 0);
    EXPECT_EQ(st->mMaxScale, 250);
    (void)stations->mDB->Flush();
    EXPECT_EQ(DbfColumn("XTEST.STO", "MAXSCALE"), "1000 250");
}

} // namespace
