// Polylines, measuring lines and Helmert points over hand-made managers:
// areas against python3-shapely, the drawing of polylines, stations and
// arrows, the end of the input, the table record read back by
// python3-dbfread, the graphic-file records of every layout with their
// bytes read by python's struct, and a Helmert pair transformed as PROJ's
// cct transforms its source point.
#include "tests/objects/HandMadeArrays.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/RubberStroke.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kPoints = 19;
constexpr uint16_t kPolys = 20;
constexpr uint16_t kMeasurePoints = 50;
constexpr uint16_t kMeasures = 52;
constexpr uint16_t kHelmertPoints = 51;
constexpr uint16_t kHelmerts = 53;

struct XY {
    double x;
    double y;
};

class PolygonTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        mNetz->mLengthInMetres = 1;
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        Make(kPoints, "POLPOINT", 1019);
        Make(kPolys, "POLYGON", 1020, 0x20);
        Make(kMeasurePoints, "MEASPOINT", 1019);
        Make(kMeasures, "MEASURE", 1052);
        Make(kHelmertPoints, "PASSPOINT", 1019);
        Make(kHelmerts, "TRANSFORMLINES", 1083);
        Link(kPolys, kPoints);
        Link(kMeasures, kMeasurePoints);
        Link(kHelmerts, kHelmertPoints);
        TakeDrawRecord();
    }

    void TearDown() override
    {
        gTraceLevel = mSavedTraceLevel;
        gLoadingObjects = 0;
        gWorldView = CViewTransform{};
        ReleaseArrays();
        for (auto& t : mTables)
            t->Close();
        TablesFixture::TearDown();
    }

    // A new figure of manager typ with its points at pts (view = world).
    template <class T>
    T* New(uint16_t typ, uint16_t code, const std::vector<XY>& pts)
    {
        auto* obj = dynamic_cast<T*>(Arr(typ).AddObj(MakeElement(code, &Arr(typ))));
        EXPECT_EQ(obj->Activate(), 0);
        obj->mPntCount = int32_t(pts.size());
        EXPECT_EQ(obj->AppendPoints(), 0);
        for (size_t k = 0; k < pts.size(); ++k)
            obj->PntPos(obj->Start() + int32_t(k))->SetDev(pts[k].x, pts[k].y);
        return obj;
    }

    CPolObj* Polygon(const std::vector<XY>& pts) { return New<CPolObj>(kPolys, 1020, pts); }

    // The table of manager typ in file name: PNTCOUNT (unless left out)
    // and X1/Y1 .. Xn/Yn.
    void Table(uint16_t typ, const char* name, int points, int records, bool withCount = true)
    {
        std::vector<zlxtest::FieldSpec> fields;
        if (withCount)
            fields.push_back({"PNTCOUNT", 'N', 6, 0});
        mNames.clear();
        for (int k = 1; k <= points; ++k) {
            mNames.push_back("X" + std::to_string(k));
            mNames.push_back("Y" + std::to_string(k));
        }
        for (const std::string& n : mNames)
            fields.push_back({n.c_str(), 'N', 12, 3});
        mPath = MakeTable(name, fields, std::vector<std::vector<std::string>>(size_t(records)));
        auto t = std::make_unique<CKyxDbObj>();
        ASSERT_EQ(t->Open(mPath.c_str(), 0), 0);
        Arr(typ).mDB = t.get();
        mTables.push_back(std::move(t));
    }

    // The lines of the drawing record that start with prefix.
    static std::vector<std::string> Lines(const std::vector<std::string>& rec, const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& l : rec)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }

    std::vector<std::string> mNames;
    std::string mPath;
    std::vector<std::unique_ptr<CKyxDbObj>> mTables;
    int mSavedTraceLevel = gTraceLevel;
};

// The area counts the polygon as closed, in either direction; shapely
// computes the same for irregular outlines.
TEST_F(PolygonTest, AreaOfTheClosedOutlineWhateverItsDirectionAndCloseFlag)
{
    const std::vector<XY> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<XY> reversed(square.rbegin(), square.rend());
    for (uint32_t flags : {0u, 2u})
        for (const auto& pts : {square, reversed}) {
            CPolObj* p = Polygon(pts);
            p->mPaintFlags = flags;
            EXPECT_DOUBLE_EQ(p->Area(), 100.0) << "close flag " << flags;
        }
    EXPECT_EQ(Polygon({{0, 0}, {5, 5}})->Area(), -1.0);

    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<std::vector<XY>> shapes = {
        {{3, -2}, {40.5, 7}, {22, 31.25}, {-6, 18}, {1, 4}},
        {{1000, 2000}, {1010, 2000}, {1010, 2010}, {1005, 2003}, {1000, 2010}}};
    for (const auto& pts : shapes) {
        std::ostringstream coords;
        coords.precision(17);
        for (const XY& q : pts)
            coords << "(" << q.x << "," << q.y << "),";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                          "from shapely.geometry import Polygon\nprint('%.9f' % Polygon([" +
                                              coords.str() + "]).area)\n"},
                                         out))
            << out;
        EXPECT_NEAR(Polygon(pts)->Area(), std::stod(out), 1e-6);
    }
}

TEST_F(PolygonTest, PolylinesDrawOpenClosedFilledAndOnePixelForTwoEqualPoints)
{
    const struct {
        std::vector<XY> pts;
        uint32_t flags;
        int pattern;
        std::string want;
    } cases[] = {
        {{{5, 7}, {5.4, 7.2}}, 0, 1, "HcDevDrawPolyline 2 (5,8) (5,7)"},
        {{{0, 0}, {10, 0}, {10, 10}}, 0, 1, "HcDevDrawPolyline 3 (0,0) (10,0) (10,10)"},
        {{{0, 0}, {10, 0}, {10, 10}}, 2, 1, "HcDevDrawPolyline 4 (0,0) (10,0) (10,10) (0,0)"},
        {{{0, 0}, {10, 0}, {10, 10}}, 2, 2, "HcDevDrawPolygon 4 (0,0) (10,0) (10,10) (0,0)"},
        {{{-2.7, 3.9}}, 2, 1, "HcDevDrawPolyline 2 (-2,4) (-2,3)"},
    };
    for (const auto& c : cases) {
        CPolObj* p = Polygon(c.pts);
        p->mPaintFlags = c.flags;
        p->mAttribs.SetFillPattern(c.pattern);
        TakeDrawRecord();
        p->DrawShape(0);
        std::vector<std::string> rec = TakeDrawRecord();
        ASSERT_EQ(rec.size(), 1u) << c.want;
        EXPECT_EQ(rec[0], c.want);
    }
    // No points, or a count beyond the points the manager holds: only the
    // points held are drawn.
    EXPECT_EQ(Polygon({})->DrawShape(0), 0);
    CPolObj* damaged = Polygon({{1, 1}, {2, 2}});
    damaged->mPntCount = 1 << 30;
    TakeDrawRecord();
    damaged->DrawShape(0);
    EXPECT_EQ(TakeDrawRecord(), std::vector<std::string>{"HcDevDrawPolyline 2 (1,1) (2,2)"});
}

// The end of the input keeps a figure of two points or more; fewer remove
// it, from the table or from both managers, with text 1490.
TEST_F(PolygonTest, EndingTheInputKeepsTwoPointsAndRemovesFewer)
{
    CMeasureObj* kept = New<CMeasureObj>(kMeasures, 1052, {{0, 0}, {20, 0}});
    DrawRubberStroke(NULL_WIN, 0, 0, 5, 5, 1);
    EXPECT_EQ(kept->FinishInput(), 0);
    EXPECT_EQ(RubberStrokeShown(), 0);
    EXPECT_EQ(Arr(kMeasures).Count(), 1);

    New<CMeasureObj>(kMeasures, 1052, {{7, 7}});
    EXPECT_EQ(dynamic_cast<CMeasureObj*>(Arr(kMeasures).GetObj(2))->FinishInput(), -1);
    EXPECT_EQ(Arr(kMeasures).Count(), 1);
    EXPECT_EQ(Arr(kMeasurePoints).Count(), 2);
    EXPECT_EQ(kept->CheckPointRun(0), 0);
    EXPECT_NE(std::string(gStatusBarFields[0].Text).find("1 Punkt(en) wurde verworfen, 1 Punkt(e)"),
              std::string::npos)
        << gStatusBarFields[0].Text;

    // With a table the object is deleted and keeps its place.
    Table(kPolys, "POLYGON.DBF", 2, 0);
    CPolObj* p = Polygon({});
    EXPECT_EQ(p->FinishInput(), -1);
    EXPECT_EQ(p->IsDeleted(), 1);
    EXPECT_EQ(Arr(kPolys).Count(), 1);
}

// A table without a count column (the record of a paste, a table made
// without it): a figure read without points takes the leading points whose
// two coordinates the record holds, and is not taken for a figure without
// points (deleted).
TEST_F(PolygonTest, PointCountWithoutCountColumnIsTheStoredPoints)
{
    Table(kPolys, "POLYGON.DBF", 5, 0, false);
    CPolObj* p = Polygon({{1, 1}, {2, 2}, {3, 3}});
    ASSERT_EQ(p->UpdateRec(1), 0);
    ASSERT_GE(p->FlushRec(), 0);
    CPolObj* back = dynamic_cast<CPolObj*>(Arr(kPolys).AddObj(MakeElement(1020, &Arr(kPolys))));
    ASSERT_NE(back, nullptr);
    const int64_t before = Arr(kPoints).Count();
    gLoadingObjects = 1;
    EXPECT_EQ(back->ReadWriteRec(0, Arr(kPolys).mDB), 0);
    gLoadingObjects = 0;
    EXPECT_EQ(back->Count(), 3);
    EXPECT_EQ(back->IsDeleted(), 0);
    EXPECT_EQ(Arr(kPoints).Count(), before + 3);
    EXPECT_EQ(back->PntPos(back->Start() + 2)->x, 3.0);

    // A record with no stored point is a figure without points.
    Arr(kPolys).mDB->PutText(CPointClientObj::XFldRef(0).GetFldNoInDB(Arr(kPolys).mDB), "");
    CPolObj* empty = dynamic_cast<CPolObj*>(Arr(kPolys).AddObj(MakeElement(1020, &Arr(kPolys))));
    EXPECT_EQ(empty->ReadWriteRec(0, Arr(kPolys).mDB), 0);
    EXPECT_EQ(empty->Count(), 0);
    EXPECT_EQ(empty->IsDeleted(), 1);
}

// While a manager loads, PNTCOUNT says how many leading points the table
// has columns for; a count read from a table is bounded by them before
// any point is appended.
TEST_F(PolygonTest, PointCountInTheTableIsBoundedByItsPointColumns)
{
    Table(kPolys, "POLYGON.DBF", 5, 0);
    CPolObj* p = Polygon({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}});
    gLoadingObjects = 1;
    ASSERT_EQ(p->UpdateRec(1), 0);
    gLoadingObjects = 0;
    ASSERT_GE(p->FlushRec(), 0);
    ASSERT_GE(Arr(kPolys).mDB->Flush(), 0);
    if (zlxtest::HaveProgram(zlxtest::kPython)) {
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                          "import sys, dbfread\n"
                                          "r = list(dbfread.DBF(sys.argv[1]))[0]\n"
                                          "print(r['PNTCOUNT'], r['X5'], r['Y5'])\n",
                                          mPath},
                                         out))
            << out;
        EXPECT_EQ(out, "5 5.0 5.0\n");
    }

    // A stored count of 900 with five point columns reads five points.
    CFldRef count("PNTCOUNT");
    Arr(kPolys).mDB->PutDouble(count.GetFldNoInDB(Arr(kPolys).mDB), 900.0);
    CPolObj* back = dynamic_cast<CPolObj*>(Arr(kPolys).AddObj(MakeElement(1020, &Arr(kPolys))));
    const int64_t before = Arr(kPoints).Count();
    gLoadingObjects = 1;
    EXPECT_EQ(back->ReadWriteRec(0, Arr(kPolys).mDB), 0);
    gLoadingObjects = 0;
    EXPECT_EQ(back->Count(), 5);
    EXPECT_EQ(Arr(kPoints).Count(), before + 5);
    EXPECT_EQ(back->PntPos(back->Start() + 4)->x, 5.0);

    // A Helmert pair always reads two points, and colour 0.
    Table(kHelmerts, "PASSPNT.DBF", 2, 1);
    auto* h = dynamic_cast<CHelmertPointObj*>(Arr(kHelmerts).AddObj(MakeElement(1083, &Arr(kHelmerts))));
    h->SetColorNo(7);
    gLoadingObjects = 1;
    EXPECT_EQ(h->ReadWriteRec(0, Arr(kHelmerts).mDB), 0);
    gLoadingObjects = 0;
    EXPECT_EQ(h->Count(), 2);
    EXPECT_EQ(h->ColorNo(), 0);
}

// The paint dialog of a polygon shows its point count.
TEST_F(PolygonTest, PaintDialogShowsThePointCount)
{
    CPolObj* p = Polygon({{0, 0}, {1, 1}, {2, 2}});
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const WINDOW dlg = CreateResDlg(
        511, WD_MODELESS, EM_ALL,
        [](WINDOW w, EVENT* ev) -> long {
            return reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(w))->EditDlgDispatch(w, ev);
        },
        reinterpret_cast<long>(p));
    ASSERT_NE(NULL_WIN, dlg);
    char count[16] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(dlg, 12), count, sizeof count);
    EXPECT_STREQ(count, "3");
    EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(dlg, 22)));
    xvt_vobj_destroy(dlg);
    xvt_app_destroy();
}

class PolygonFileTest : public PolygonTest {
protected:
    // Writes p with version v and reads it back into p after clearing it.
    std::string RoundTrip(CPolObj* p, const char* version)
    {
        const std::string path = (mScratch.path() / "P.BIN").string();
        const int32_t v = VersionStrToInt(version);
        {
            CBinFile file;
            EXPECT_TRUE(file.Open(path, "wb"));
            EXPECT_EQ(p->ReadWrite(1, file, v), 0) << version;
            EXPECT_EQ(file.Close(), 0);
        }
        p->mStart = 0;
        p->mPntCount = 0;
        p->SetColorNo(1);
        p->mAttribs.SetFillPattern(1);
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        EXPECT_EQ(p->ReadWrite(0, file, v), 0) << version;
        EXPECT_EQ(file.Remaining(), 0) << version;
        return path;
    }
};

TEST_F(PolygonFileTest, RecordsRoundTripInEveryLayout)
{
    gTraceLevel = 2;
    CPolObj* p = Polygon({{1, 2}, {3, 4}, {5, 6}});
    p->SetColorNo(6);
    p->mAttribs.SetFillPattern(2);
    for (const char* v : {"4.6", "4.0", "3.5", "3.0", "2.6", "2.4", "2.3", "1.1"}) {
        RoundTrip(p, v);
        EXPECT_EQ(p->Start(), 1) << v;
        EXPECT_EQ(p->Count(), 3) << v;
        EXPECT_EQ(p->ColorNo(), 6) << v;
        EXPECT_EQ(p->IsFilled(), 1) << v;
    }
    EXPECT_NE(Trace().find("Poly No   1; Start = 1, Count = 3, Color = 6, Fill = 1\n"), std::string::npos);
}

// The leading bytes of each layout as python's struct reads them.
TEST_F(PolygonFileTest, RecordBytes)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CPolObj* p = Polygon({{1, 2}, {3, 4}, {5, 6}});
    p->SetColorNo(6);
    p->mAttribs.SetFillPattern(2);
    const struct {
        const char* version;
        const char* format;
        const char* want;
    } cases[] = {{"4.6", "<ii", "(3, 1)"},
                 {"3.5", "<ii", "(1, 3)"},
                 {"2.6", "<hhhh", "(1, 5, 1, 3)"},
                 {"2.3", "<Hhh", "(11, 1, 3)"}};
    for (const auto& c : cases) {
        const std::string path = RoundTrip(p, c.version);
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                          "import struct, sys\nf = sys.argv[2]\n"
                                          "print(struct.unpack(f, open(sys.argv[1], 'rb').read(struct.calcsize(f))))\n",
                                          path, c.format},
                                         out))
            << out;
        EXPECT_EQ(out, std::string(c.want) + "\n") << c.version;
    }
}

// A count that the rest of the file cannot hold is refused before any
// point is made for it.
TEST_F(PolygonFileTest, ADamagedCountFailsTheRead)
{
    CPolObj* p = Polygon({{1, 2}, {3, 4}});
    for (const char* v : {"4.6", "3.5", "2.6", "2.3"}) {
        const std::string path = RoundTrip(p, v);
        // The count sits at offset 0 (4.x), 4 (3.x), 6 (2.4 .. 3.0) or 4.
        const long at = v[0] == '4' ? 0 : v[0] == '3' ? 4 : std::string(v) == "2.6" ? 6 : 4;
        std::FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        // The largest 16-bit count, and for 32-bit counts the largest high
        // half as well.
        const unsigned char big[2] = {0xFF, 0x7F};
        ASSERT_EQ(std::fseek(f, at, SEEK_SET), 0);
        ASSERT_EQ(std::fwrite(big, 1, 2, f), 2u);
        if (v[0] >= '3') {
            ASSERT_EQ(std::fseek(f, at + 2, SEEK_SET), 0);
            ASSERT_EQ(std::fwrite(big, 1, 2, f), 2u);
        }
        ASSERT_EQ(std::fclose(f), 0);
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "rb"));
        EXPECT_EQ(p->ReadWrite(0, file, VersionStrToInt(v)), -1) << v;
        EXPECT_EQ(p->Count(), 2) << v;
    }
}

// The measuring line of the example: station 0 at point 0, the offset line
// from (300, 400) down to its foot (300, 0) and the station 300.00m there.
TEST_F(PolygonTest, MeasuringLineShowsStationsAndOffsets)
{
    auto* m = New<CMeasureObj>(kMeasures, 1052, {{0, 0}, {1000, 0}, {300, 400}});
    TakeDrawRecord();
    m->DrawShape(0);
    const std::vector<std::string> rec = TakeDrawRecord();
    EXPECT_EQ(Lines(rec, "DrwTxDrawPlotText"),
              (std::vector<std::string>{"DrwTxDrawPlotText 0 0 0.00m", "DrwTxDrawPlotText 300 0 300.00m"}));
    // The offset line in dashes straight down from (300, 400).
    std::vector<std::string> dashes;
    for (const std::string& d : Lines(rec, "HcDevDrawPolyline 2 (300,"))
        if (d.find(") (300,") != std::string::npos)
            dashes.push_back(d);
    ASSERT_GT(dashes.size(), 10u);
    EXPECT_EQ(dashes.front().rfind("HcDevDrawPolyline 2 (300,400) (300,", 0), 0u) << dashes.front();

    // An offset shorter than ten base units is not drawn; its station is.
    m->PntPos(m->Start() + 2)->SetDev(600.0, 9.0);
    m->DrawShape(0);
    const std::vector<std::string> near = TakeDrawRecord();
    EXPECT_TRUE(Lines(near, "HcDevDrawPolyline 2 (600,9)").empty());
    EXPECT_EQ(Lines(near, "DrwTxDrawPlotText").back(), "DrwTxDrawPlotText 600 0 600.00m");

    // Two points: a dimension line with ticks, none when it is too short.
    auto* two = New<CMeasureObj>(kMeasures, 1052, {{0, 0}, {0, 50}});
    two->DrawShape(0);
    EXPECT_EQ(Lines(TakeDrawRecord(), "HcDevDrawPolyline 2 (-6,"),
              (std::vector<std::string>{"HcDevDrawPolyline 2 (-6,0) (6,0)", "HcDevDrawPolyline 2 (-6,50) (6,50)"}))
        << gSize.LineHeight;
    two->PntPos(two->Start() + 1)->SetDev(0.0, 9.0);
    two->DrawShape(0);
    EXPECT_TRUE(TakeDrawRecord().empty());
}

// The station along an oblique axis is shapely's projection of the point.
TEST_F(PolygonTest, StationsAlongAnObliqueAxisMatchShapely)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    auto* m = New<CMeasureObj>(kMeasures, 1052, {{100, 50}, {700, 850}, {651, 150}});
    TakeDrawRecord();
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      "from shapely.geometry import LineString, Point\n"
                                      "a = LineString([(100, 50), (700, 850)])\n"
                                      "d = a.project(Point(651, 150))\n"
                                      "f = a.interpolate(d)\n"
                                      "print('%d %d %.2fm' % (int(f.x), int(f.y), d))\n"},
                                     out))
        << out;
    out.pop_back();
    m->DrawShape(0);
    EXPECT_EQ(Lines(TakeDrawRecord(), "DrwTxDrawPlotText").back(), "DrwTxDrawPlotText " + out);
}

// A Helmert pair: the arrow from source to target with barbs of six base
// units; a transformation moves the source as PROJ moves it and leaves the
// target in place.
TEST_F(PolygonTest, HelmertPairArrowAndTransformation)
{
    auto* h = New<CHelmertPointObj>(kHelmerts, 1083, {{0, 0}, {100, 0}});
    TakeDrawRecord();
    h->DrawShape(0);
    EXPECT_EQ(TakeDrawRecord(), (std::vector<std::string>{"HcDevDrawPolyline 2 (0,0) (100,0)",
                                                         "HcDevDrawPolyline 2 (94,3) (100,0)",
                                                         "HcDevDrawPolyline 2 (94,-3) (100,0)"}));
    h->PntPos(h->Start() + 1)->SetDev(0.0, 0.0);
    h->DrawShape(0);
    EXPECT_EQ(TakeDrawRecord(), std::vector<std::string>{"HcDevDrawPolyline 2 (0,0) (0,0)"});

    h->PntPos(h->Start())->SetDev(10.0, 20.0);
    h->PntPos(h->Start() + 1)->SetDev(-5.0, 7.0);
    const CPointTransform t(250.5, -40.25, 0.8, 0.6);
    CWorldPoint off;
    h->TransformPos(&off, t);
    EXPECT_EQ(off.x, 0.0);
    EXPECT_EQ(off.y, 0.0);
    EXPECT_EQ(h->PntPos(h->Start() + 1)->x, -5.0);
    EXPECT_EQ(h->PntPos(h->Start() + 1)->y, 7.0);
    ZLX_REQUIRE_ORACLE("cct");
    const std::string input = (mScratch.path() / "source.txt").string();
    {
        std::FILE* f = std::fopen(input.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("10 20 0 0\n", f);
        std::fclose(f);
    }
    // PROJ turns clockwise for a positive angle; mode 2 the other way.
    const double theta = -std::atan2(double(t.mB), double(t.mA)) * 180 / M_PI * 3600;
    char s[64], th[64];
    std::snprintf(s, sizeof s, "+s=%.17g", std::hypot(double(t.mA), double(t.mB)));
    std::snprintf(th, sizeof th, "+theta=%.17g", theta);
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({"cct", "-d", "6", "+proj=helmert", "+x=250.5", "+y=-40.25", s, th, input}, out));
    double ex = 0, ey = 0;
    std::istringstream(out) >> ex >> ey;
    EXPECT_NEAR(h->PntPos(h->Start())->WorldX(), ex, 2e-6) << out;
    EXPECT_NEAR(h->PntPos(h->Start())->WorldY(), ey, 2e-6) << out;
}

} // namespace
