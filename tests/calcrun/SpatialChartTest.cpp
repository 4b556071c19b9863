// The profile chart along a path of a real network: nodes K1 .. K6 on a
// line, pipe P1 from K1 to K2 (1000 m), P2 from K3 back to K2 (500 m), a
// valve between K3 and K4, nothing between K4 and K5, and P3 from K5 to K6
// (250 m). Profile points lie on K1, K2, P1 and P2. The chart's lines, the
// values written into the profile points (read back with dbfread), the
// default definitions and the window.
#include "tests/elements/DrawWindowFixture.h"
#include "tests/edit/ProfilePoints.h"

#include "SOURCE/calcrun/SpatialChart.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/charts/TimeChartMenu.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/conflists/RecordFields.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/views/SubWinMgr.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kKnoFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2); INVERT N(8,2); "
                                   "INVERTPIPE N(8,2)";
constexpr const char* kLinkFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); "
                                    "RORL N(10,2); DM N(6,0); ZPANF N(8,2); ZPEND N(8,2)";
constexpr const char* kValveFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); AUF L";
constexpr const char* kProfileFields = "CLIENTID C(40); CLIENTTYP N(4,0); CLIENTNO N(8,0); SNUM N(8,0); "
                                       "XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(8,3); GEOH N(8,2); "
                                       "GEOREL N(8,2); SOLE N(10,3); RAISE N(12,4); TOTALOFF N(12,5)";
// Gap and node width of the test definition, in metres.
constexpr float kGap = 100.0f;
constexpr float kNodeWidth = 10.0f;
constexpr float kTol = 1e-4f;

struct LineSpec {
    int typ;
    const char* fld;
    int kind;
    int16_t invertBase;
    int16_t nodeWidth;
};

// The lines of the test definition, by index.
enum Line { kNodeGeoh, kPipeLen, kSole, kRaise, kTotalOff, kInvertPipe, kNodeBar, kLineCount };
const LineSpec kLines[kLineCount] = {
    {KNOMNGR, "GEOH", LINECHART, 0, 0},      {LEIMNGR, "RORL", 0, 0, 0},
    {SUPPORTMNGR, "SOLE", LINECHART, 0, 0},  {SUPPORTMNGR, "RAISE", 0, 0, 0},
    {SUPPORTMNGR, "TOTALOFF", 0, 0, 0},      {KNOMNGR, "INVERTPIPE", LINECHART, 0, 0},
    {KNOMNGR, "GEOH", BARCHART, 1, 1},
};

struct Pt {
    float x;
    float y;
    int kind;
};

class SpatialChartTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        gNoMessageDlog = 1;
        gCurrentZlxlsObjList.Clear();
        mSavedDefs = gSpatialChartCurSettings;
        gSpatialChartCurSettings = &mDefs;
    }
    void TearDown() override
    {
        if (mApp) {
            gSubWinMgr.DeleteAll();
            for (const int type : {OPTICHARTWIN, SPATIALCHARTWIN, TIMECHARTWIN})
                SetSubWinFactory(type, nullptr);
        }
        gCurrentZlxlsObjList.Clear();
        mDefs.DeleteAll();
        gSpatialChartCurSettings = mSavedDefs;
        gNoMessageDlog = 0;
        DrawWindowFixture::TearDown();
    }

    static std::string Link(const char* from, const char* to, int a, int b, double len, double zA, double zE)
    {
        std::ostringstream s;
        s << "('" << from << "', '" << to << "', " << a << ", " << b << ", 0, " << len << ", 200, " << zA << ", "
          << zE << ")";
        return s.str();
    }

    void Open(char medium = 'W', bool points = true)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<std::string> nodes;
        for (int n = 1; n <= 6; ++n) {
            std::ostringstream s;
            s << "('K" << n << "', " << 100 * n << ", 0, " << 9 + n << ", " << 7 + n << ", 0)";
            nodes.push_back(s.str());
        }
        std::vector<zlxtest::DbfSpec> tables = {
            {"TEST.ZLX", "NETZNAME C(20)", {"('Profil',)"}},
            {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {std::string("('") + medium + "', True)"}},
            {"KTEST.DBF", kKnoFields, nodes},
            {"STEST.DBF", kLinkFields,
             {Link("K1", "K2", 1, 2, 1000, 9.0, 8.5), Link("K3", "K2", 3, 2, 500, 7.0, 7.5),
              Link("K5", "K6", 5, 6, 250, 6.0, 5.5)}},
            {"VTEST.DBF", kValveFields, {"('K3', 'K4', 3, 4, 0, True)"}}};
        // The profile-point table (its blank record lies on nothing) only
        // in networks with profile points.
        std::filesystem::remove(mDir / "DTEST.STL");
        if (points)
            tables.push_back({"DTEST.STL", kProfileFields, {"('', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"}});
        zlxtest::WriteDbfTables(mDir, tables);
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
        SetView();
        for (int n = 1; n <= 6; ++n) {
            Place(n, 100.0 * n, 150);
            Kno(n)->IsInView();
        }
        for (int n = 1; n <= 3; ++n)
            Pipe(n)->IsInView();
        gOptn.CanClickNodeWOutGraf = 1;
        mMark = TraceText().size();
        if (!points)
            return;
        ASSERT_NE(nullptr, Point(Kno(1)->mPos, 1.5));
        ASSERT_NE(nullptr, Point(CWorldPoint(125.0, 150.0), 1.0, 10.25));
        ASSERT_NE(nullptr, Point(Kno(2)->mPos, 1.0));
        // On P2, which runs from K3 to K2: 25 % and 75 % from K3.
        ASSERT_NE(nullptr, Point(CWorldPoint(275.0, 150.0), 2.0, 11.0));
        ASSERT_NE(nullptr, Point(CWorldPoint(225.0, 150.0), 1.0, 11.5));
    }

    CStrObj* Pipe(int n) { return dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }
    CZlxlsPntObj* Point(const CWorldPoint& p, double geoRel, double height = 0.0)
    {
        CZlxlsPntObj* pnt = EnterProfilePoint(*mNetz, p, geoRel, height);
        if (pnt)
            mPoints.push_back(pnt);
        return pnt;
    }

    void Path(const std::vector<int>& knos)
    {
        gCurrentZlxlsObjList.Clear();
        for (const int n : knos)
            ASSERT_EQ(0, gCurrentZlxlsObjList.AddObject(Kno(n), -1));
    }

    // The test definition: gap and node width, and the lines of kLines.
    void Define()
    {
        mDefs.DeleteAll();
        ASSERT_EQ(0, mDefs.NewEntry("Test", 0));
        recfld::Set<float>(mDefs.Data(0), offsetof(CHARTDEF, BreakGap), kGap);
        recfld::Set<float>(mDefs.Data(0), offsetof(CHARTDEF, ElemWidth), kNodeWidth);
        CChartLineList* lines = mDefs.Lines(0);
        ASSERT_NE(nullptr, lines);
        lines->DeleteAll();
        for (const LineSpec& l : kLines)
            ASSERT_EQ(0, AppendLine(*lines, l.typ, MngrIDTag(l.typ), l.fld, l.kind, l.invertBase, l.nodeWidth));
    }
    static int AppendLine(CChartLineList& lines, int typ, const char* tag, const char* fld, int kind,
                          int16_t invertBase = 0, int16_t nodeWidth = 0)
    {
        CHARTLINEDEF def;
        def.ObjTyp = int16_t(typ);
        std::snprintf(def.MngrTag, sizeof def.MngrTag, "%s", tag);
        (void)def.FldRef.Set(fld, 0);
        def.Do = kind ? 1 : 0;
        def.Typ = int16_t(kind);
        def.FixScale = 1.0f;
        def.Table = 1;
        def.RangeBars = invertBase;
        def.TypeLine = nodeWidth;
        uint8_t rec[kChartLineRecSize] = {};
        WriteChartLineDef(def, rec);
        return lines.AppendData(rec, 1);
    }

    // Builds into a window that has no kit window of its own.
    int Build(int warn = 0) { return BuildSpatialChart(&mWin, warn); }
    CChartLine* LineOf(int i) { return mWin.mChartCount > 0 ? mWin.ChartLine(0, i) : nullptr; }
    std::vector<Pt> Points(int i)
    {
        std::vector<Pt> out;
        const CChartLine* line = LineOf(i);
        for (int k = 0; line && k < line->Count(); ++k)
            out.push_back({line->GetX(k), line->GetY(k, 1), line->IsBreak(k)});
        return out;
    }
    static void ExpectPoints(const std::vector<Pt>& got, const std::vector<Pt>& want, const char* what)
    {
        SCOPED_TRACE(what);
        ASSERT_EQ(want.size(), got.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_NEAR(want[i].x, got[i].x, kTol) << i;
            EXPECT_NEAR(want[i].y, got[i].y, kTol) << i;
            EXPECT_EQ(want[i].kind, got[i].kind) << i;
        }
    }
    double Fld(CGraficObjwDB* obj, const char* name)
    {
        CFldRef ref(name);
        return obj->dGetFld(ref);
    }
    double Sole(int i) { return Fld(mPoints[size_t(i)], "GEOH") - Fld(mPoints[size_t(i)], "GEOREL"); }
    size_t Messages() const { return CountMessages(TraceText().substr(mMark)); }
    // Column SOLE, RAISE and TOTALOFF of every profile point record, as
    // dbfread reads the table.
    std::vector<std::vector<double>> StoredValues()
    {
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(r['SOLE'] or 0, r['RAISE'] or 0, r['TOTALOFF'] or 0)
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / "DTEST.STL").string()}, out))
            << out;
        std::vector<std::vector<double>> rows;
        std::istringstream in(out);
        for (double a, b, c; in >> a >> b >> c;)
            rows.push_back({a, b, c});
        return rows;
    }

    CChartDefList mDefs{3899, SPATIALCHARTWIN, 0};
    CChartDefList* mSavedDefs = nullptr;
    CChartWin mWin{SPATIALCHARTWIN};
    std::vector<CZlxlsPntObj*> mPoints;
    // The trace's length once the network was open.
    size_t mMark = 0;
};

// K1 - P1 - K2 - P2 (walked against its direction) - K3 - valve - K4:
// pipes add their length, the valve none; the pipe lines close at the end
// of the path; the profile points lie along their pipes, those of P2
// counted from its end node, with increasing x.
TEST_F(SpatialChartTest, WalkPlacesNodesPipesAndProfilePoints)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Define();
    Path({1, 2, 3, 4});
    ASSERT_EQ(0, Build());
    ASSERT_EQ(kLineCount, mWin.Chart(0)->mChartCount);
    ExpectPoints(Points(kNodeGeoh), {{0, 10, 0}, {1.0f, 11, 0}, {1.5f, 12, 0}, {1.5f, 13, 0}}, "node heights");
    ExpectPoints(Points(kPipeLen), {{0, 1000, 0}, {1.0f, 500, 0}, {1.5f, 0, 0}}, "pipe lengths");
    const CChartLine* pipes = LineOf(kPipeLen);
    EXPECT_FLOAT_EQ(4.0f, pipes->GetY2(2)) << "the closing point carries the path position";
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(uint32_t(k + 1), LineOf(kNodeGeoh)->ArrNo(k));

    // Points in walk order: K1, P1 at 25 %, K2, P2 at 75 % and 25 % from K3.
    const double xs[] = {0.0, 0.25, 1.0, 1.125, 1.375};
    const int order[] = {0, 1, 2, 4, 3};
    std::vector<Pt> soles;
    for (int i = 0; i < 5; ++i)
        soles.push_back({float(xs[i]), float(Sole(order[i])), 0});
    ExpectPoints(Points(kSole), soles, "soles");
    // The slope of each stretch at its beginning, and the closing point.
    std::vector<Pt> raises;
    for (int i = 1; i < 5; ++i) {
        const double raise = (Sole(order[i]) - Sole(order[i - 1])) / ((xs[i] - xs[i - 1]) * 1000) * 1000;
        raises.push_back({float(xs[i - 1]), float(-raise), 0});
    }
    raises.push_back({1.375f, 0, 0});
    ExpectPoints(Points(kRaise), raises, "slopes");

    // What the profile points hold, as another reader sees the table.
    const auto stored = StoredValues();
    ASSERT_EQ(6u, stored.size());
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const auto& rec = stored[size_t(order[i]) + 1];
        EXPECT_NEAR(Sole(order[i]), rec[0], 1e-3);
        EXPECT_NEAR(i == 0 ? 0.0 : -raises[size_t(i - 1)].y, rec[1], 1e-3);
        EXPECT_NEAR(xs[i], rec[2], 1e-4);
    }
}

// The pipe ends at a node: the invert line takes the connecting pipe's end
// height toward each side (the node's invert where no pipe joins), the
// bars of the node width start at the node's invert and widen the x axis
// to the left.
TEST_F(SpatialChartTest, NodesAreDrawnOverTheirPipeEndsAndWidth)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Define();
    Path({1, 2, 3});
    ASSERT_EQ(0, Build());
    ExpectPoints(Points(kInvertPipe),
                 {{0, 8, 0}, {0, 9.0f, 2}, {1.0f, 8.5f, 0}, {1.0f, 7.5f, 2}, {1.5f, 7.0f, 0}, {1.5f, 10, 2}},
                 "pipe inverts");
    const float w = kNodeWidth / 2 / 1000;
    ExpectPoints(Points(kNodeBar), {{-w, 10, 0}, {w, 10, 2}, {1 - w, 11, 0}, {1 + w, 11, 2}, {1.5f - w, 12, 0},
                                    {1.5f + w, 12, 2}},
                 "node bars");
    EXPECT_FLOAT_EQ(9.0f, LineOf(kNodeBar)->GetY2(2)) << "K2's bar starts at its invert";
    EXPECT_FLOAT_EQ(-2 * w, mWin.Chart(0)->mZoomXMin);
    EXPECT_FLOAT_EQ(-2 * w, mWin.Chart(0)->mChartDef.XMin);
}

// Nodes that nothing joins are set apart by the gap width with a break in
// every line; the node after the gap has the gap kind, the section (and
// the distance of its profile points) begins there.
TEST_F(SpatialChartTest, AGapInsertsItsWidthAndBreaks)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(nullptr, Point(CWorldPoint(550.0, 150.0), 1.0, 12.0));
    Define();
    Path({3, 4, 5, 6});
    ASSERT_EQ(0, Build());
    const float g = kGap / 1000;
    ExpectPoints(Points(kNodeGeoh), {{0, 12, 0}, {0, 13, 0}, {g, 0, 1}, {g, 14, 1}, {g + 0.25f, 15, 0}},
                 "node heights");
    ExpectPoints(Points(kPipeLen), {{0, 0, 0}, {g, 0, 1}, {g, 250, 0}, {g + 0.25f, 0, 0}}, "pipe lengths");
    const auto stored = StoredValues();
    ASSERT_EQ(7u, stored.size());
    EXPECT_NEAR(0.125, stored[6][2], 1e-4) << "the distance counts from the gap";
}

// A gap at the second entry, and a gap right after another, still insert
// the width and the breaks, but the nodes after them have no gap kind.
TEST_F(SpatialChartTest, AGapAtTheSecondEntryOrAfterAGapKeepsTheNodePlain)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Define();
    Path({1, 5, 4});
    ASSERT_EQ(0, Build());
    const float g = kGap / 1000;
    ExpectPoints(Points(kNodeGeoh), {{0, 10, 0}, {g, 0, 1}, {g, 14, 0}, {2 * g, 0, 1}, {2 * g, 13, 0}},
                 "node heights");
}

// An empty path: the lines and no points but the closing point of the
// slope line; no warning about profile points.
TEST_F(SpatialChartTest, AnEmptyPathGivesLinesWithoutPoints)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Define();
    ASSERT_EQ(0, Build(1));
    ASSERT_EQ(kLineCount, mWin.Chart(0)->mChartCount);
    for (int i = 0; i < kLineCount; ++i) {
        if (i != kRaise) {
            EXPECT_EQ(0, LineOf(i)->Count()) << i;
        }
    }
    ExpectPoints(Points(kRaise), {{0, 0, 0}}, "slope");
    EXPECT_EQ(0u, Messages());
    EXPECT_STREQ("km", mWin.Chart(0)->mXTitle);
    EXPECT_EQ("%0.3f", mWin.Chart(0)->mXFormat);
    EXPECT_STREQ("Test", mWin.Chart(0)->mChartDef.Title) << "an empty title takes the definition's name";
}

// The slope of a profile point: 0 when it lies at the x of the previous
// one, else the rise of the sole per mille of the distance.
TEST_F(SpatialChartTest, TwoProfilePointsAtOneXHaveNoSlope)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Define();
    ASSERT_EQ(0, Build());
    CCoreChart* chart = mWin.Chart(0);
    CGraficObjwDB* pnt = mPoints[1];
    const double sole = Sole(1);
    struct Case {
        double x;
        double lastX;
        double lastSole;
        double raise;
    };
    for (const Case c : {Case{0.5, 0.5, 3.0, 0.0}, Case{0.5, 0.25, sole - 0.5, 2.0}, Case{0.5, 0.75, sole, 0.0}}) {
        double lastX = c.lastX;
        double lastSole = c.lastSole;
        ASSERT_EQ(0, AddAllPointsOfObj(chart, c.x, 0.1, pnt, &lastX, &lastSole, 0, 0, nullptr, 0));
        EXPECT_NEAR(c.raise, Fld(pnt, "RAISE"), 1e-4) << c.lastX;
        EXPECT_NEAR(c.x - 0.1, Fld(pnt, "TOTALOFF"), 1e-5);
        EXPECT_DOUBLE_EQ(c.x, lastX);
        EXPECT_NEAR(sole, lastSole, 1e-9);
    }
}

// A network without profile points is told once, with warn set and not
// for storm water; an element type the definition names but the program
// does not know ends the build with the assertion.
TEST_F(SpatialChartTest, MissingProfilePointsAndUnknownTypes)
{
    Open('W', false);
    ASSERT_FALSE(HasFatalFailure());
    Define();
    Path({1, 2});
    ASSERT_EQ(0, Build(0));
    EXPECT_EQ(0u, Messages());
    ASSERT_EQ(0, Build(1));
    EXPECT_EQ(1u, Messages());
    EXPECT_NE(std::string::npos, TraceText().find(std::string(GetStr1(2942)).substr(0, 20)));

    ASSERT_EQ(0, AppendLine(*mDefs.Lines(0), 0, "NOSUCHTYPE", "GEOH", LINECHART));
    EXPECT_EQ(-1, Build());
    EXPECT_NE(std::string::npos, TraceText().find("LineDef->ObjTyp"));
}

// A line on a text field, such as the node names of the default lines:
// every node gets its point with the name as its text and the value 0,
// and no message about the field's type.
TEST_F(SpatialChartTest, ATextFieldLineShowsTheNamesWithoutAMessage)
{
    Open('W', false);
    ASSERT_FALSE(HasFatalFailure());
    Define();
    ASSERT_EQ(0, AppendLine(*mDefs.Lines(0), KNOMNGR, MngrIDTag(KNOMNGR), "KNAM", 0));
    Path({1, 2, 3});
    ASSERT_EQ(0, Build(0));
    const CChartLine* names = LineOf(kLineCount);
    ASSERT_NE(nullptr, names);
    ASSERT_EQ(3, names->Count());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(0.0f, names->GetY(k, 1));
        EXPECT_STREQ(("K" + std::to_string(k + 1)).c_str(), names->Text(k));
    }
    EXPECT_EQ(0u, Messages());
}

struct DefaultsCase {
    char medium;
    bool points;
    std::vector<std::string> lines;
};

// The default lines by medium and profile points: element type and field
// in order, the first line's further flag, and the definition's settings.
TEST_F(SpatialChartTest, DefaultsFollowTheMediumAndTheProfilePoints)
{
    const std::vector<std::string> pointLines = {"41 TOTALOFF", "41 RAISE", "41 GEOH", "41 GEOREL", "41 SOLE"};
    const std::vector<std::string> storm = {"1 KNAM",      "1 WSTANDNN",   "1 WSTANDNN", "1 GEOH",    "1 INVERT",
                                            "1 MAXFILL",   "1 TOPOFPIPE",  "1 INVERTPIPE", "2 RORL", "2 RAISE",
                                            "2 DESFLOW",   "2 DESVELOC",   "2 HOEHE"};
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<DefaultsCase> cases = {
        {'W', false, {"1 KNAM", "1 HP", "1 PRECH", "1 GEOH", "1 INVERT", "2 DM", "2 ROHRTYP"}},
        {'W', true, join(pointLines, {"1 KNAM", "1 HP", "1 PRECH", "2 DM", "2 ROHRTYP"})},
        {'F', false, {"1 KNAM", "1 HP", "1 PRECH", "1 TEMP", "1 GEOH", "1 INVERT", "2 DM", "2 ROHRTYP"}},
        {'S', false, storm},
        {'S', true, join(pointLines, storm)},
    };
    for (const DefaultsCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.medium) + (c.points ? " with points" : ""));
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        mPoints.clear();
        Open(c.medium, c.points);
        ASSERT_FALSE(HasFatalFailure());
        mDefs.DeleteAll();
        ASSERT_EQ(0, SetSpatialChartDefaults());
        ASSERT_EQ(1, mDefs.Count());
        EXPECT_STREQ("", mDefs.Name(0));
        EXPECT_EQ(0, recfld::Get<int16_t>(mDefs.Data(0), 36));
        EXPECT_EQ(1, recfld::Get<int32_t>(mDefs.Data(0), 488));
        CChartLineList* lines = mDefs.Lines(0);
        ASSERT_NE(nullptr, lines);
        std::vector<std::string> got;
        std::vector<CHARTLINEDEF> defs(size_t(lines->Count()));
        for (int i = 0; i < lines->Count(); ++i) {
            ReadChartLineDef(static_cast<const uint8_t*>(lines->Data(i)), defs[size_t(i)]);
            got.push_back(std::to_string(defs[size_t(i)].ObjTyp) + " " + defs[size_t(i)].FldRef.Name());
            EXPECT_FLOAT_EQ(1.0f, defs[size_t(i)].FixScale);
        }
        EXPECT_EQ(c.lines, got);
        // The further flag on the first line of points, or on the node
        // names without points (not in storm water).
        const int flagged = c.points ? 0 : c.medium == 'S' ? -1 : 0;
        for (size_t i = 0; i < defs.size(); ++i)
            EXPECT_EQ(int(i) == flagged ? 1 : 0, defs[i].PointLines) << got[i];
        // The chart builds from the defaults.
        Path({1, 2});
        EXPECT_EQ(0, Build());
        EXPECT_EQ(int(c.lines.size()), mWin.Chart(0)->mChartCount);
    }
}

// The chart command of the menu: the defaults when there are none, the
// window of type 12 titled with the network's name, the chart built; a
// second command finds the same window; the window's refresh rebuilds it.
TEST_F(SpatialChartTest, TheMenuCommandOpensTheProfileWindow)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Window();
    ASSERT_FALSE(HasFatalFailure());
    RegisterChartWins();
    mDefs.DeleteAll();
    Path({1, 2, 3});
    BuildTimeChartMenu();
    MenuItemDef* item = gMenuPopups[10].Items;
    while (item->Id != MENU_ITEM_END_ID && item->Id != kProfileChartCmd)
        ++item;
    ASSERT_EQ(kProfileChartCmd, item->Id);
    item->ItemHandler(item);
    auto* win = dynamic_cast<CChartWin*>(gSubWinMgr.GetSub(SPATIALCHARTWIN));
    ASSERT_NE(nullptr, win);
    ASSERT_NE(NULL_WIN, win->mWin);
    EXPECT_EQ(1, mDefs.Count());
    char title[256] = {};
    xvt_vobj_get_title(win->mWin, title, sizeof title);
    char want[256];
    std::snprintf(want, sizeof want, GetStr1(3991), mNetz->NetName());
    EXPECT_STREQ(want, title);
    ASSERT_EQ(1, win->mChartCount);
    const int lines = win->Chart(0)->mChartCount;
    EXPECT_EQ(mDefs.Lines(0)->Count(), lines);

    EXPECT_EQ(0, OpenSpatialChart());
    EXPECT_EQ(1, gSubWinMgr.CountOfType(SPATIALCHARTWIN));
    win->RefreshChart(0);
    ASSERT_EQ(1, win->mChartCount);
    EXPECT_EQ(lines, win->Chart(0)->mChartCount);
}

} // namespace
