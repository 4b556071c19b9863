// Objects inside pipes over real networks: placing by mouse with the
// minimum distance from the pipe's ends (house connections without it),
// offsets and positions read from the record (a distance given as a
// negative OFFSET, a pipe without length), the parts of a pipe with bends
// an object depends on, following a changed pipe and dragging along it.
// Positions are checked against python3-shapely's interpolate and project.
#include "tests/elements/ElementsFixture.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kFittingFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3)";
constexpr const char* kHydrantFields = "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); DRAWDIR C(1); SCHIEBNO C(20); "
                                       "XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3)";
constexpr const char* kConFields = "CLIENTTYP N(4,0); CLIENTNO N(8,0); XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3)";
constexpr const char* kBendFields = "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)";

// A row of an in-line table: pipe, kind, position and OFFSET.
std::string Row(int pipe, int typ, double x, double y, double offset)
{
    std::ostringstream s;
    s << "(2, " << pipe << ", " << typ << ", '', " << x << ", " << y << ", " << offset << ")";
    return s.str();
}
std::string HydRow(int pipe, int typ, const std::string& dir, double x, double y, double offset)
{
    std::ostringstream s;
    s << "(2, " << pipe << ", " << typ << ", '" << dir << "', '', " << x << ", " << y << ", " << offset << ")";
    return s.str();
}

// A world point as a python tuple.
std::string Tuple(double x, double y)
{
    std::ostringstream s;
    s << "(" << x << ", " << y << ")";
    return s.str();
}

class OnPipeTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedPrefs = gNewObjPrefs;
        gNewObjPrefs.NewReqParams = 0;
        gSize.MinOffsetOnStr = 5;
    }
    void TearDown() override
    {
        ResetStrPartCache();
        gInLineDragging = 0;
        gNewObjPrefs = mSavedPrefs;
        ElementsFixture::TearDown();
    }

    // Opens the network, links the pipes and reads the in-line objects
    // again now that their pipes have their ends.
    void Open(const std::vector<std::string>& nodes, const std::vector<std::string>& pipes,
              std::vector<zlxtest::DbfSpec> extra)
    {
        OpenNet('W', nodes, pipes, std::move(extra));
        if (HasFatalFailure())
            return;
        SetView();
        gApplWin.WinRect.Set(-1e6, -1e6, 1e6, 1e6, GSS);
        for (int n = 1; n <= Knos()->Count(); ++n)
            Kno(n)->SetDisplayClass(0);
        for (int n = 1; n <= mNetz->Obj(LEIMNGR)->Count(); ++n)
            Pipe(n)->SetShown(1);
        for (uint16_t m : {HYSMNGR, HYDMNGR, PIPECONMNGR})
            ReRead(m);
    }

    void ReRead(uint16_t mngr)
    {
        CKyxObjArr* arr = mNetz->Obj(mngr);
        for (int n = 1; arr && n <= arr->Count(); ++n) {
            auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
            if (obj && obj->GoToRec() == 0)
                obj->ReadRec();
        }
    }

    CLeiObj* Pipe(int n) { return dynamic_cast<CLeiObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }
    CInLineStrDepObj* InLine(uint16_t mngr, int n)
    {
        return dynamic_cast<CInLineStrDepObj*>(mNetz->Obj(mngr)->GetObj(n));
    }

    // Places a new object of the manager by mouse at world (x, y).
    CInLineStrDepObj* PlaceAt(uint16_t mngr, double x, double y)
    {
        auto* obj = dynamic_cast<CInLineStrDepObj*>(mNetz->Obj(mngr)->AddObjects(1));
        EXPECT_NE(obj, nullptr);
        if (!obj)
            return nullptr;
        CWorldPoint click;
        click.SetWorld(x, y);
        EXPECT_EQ(obj->NewMouseDown(&click), 0);
        EXPECT_EQ(obj->NewMouseMove(&click), 0);
        return obj;
    }

    // shapely's answers on the line through the given world points: the
    // point at fraction f, and the fraction of point p.
    std::vector<double> ShapelyAt(const std::vector<std::string>& line, double f)
    {
        return Shapely(line, "p = l.interpolate(" + std::to_string(f) + ", normalized=True); print(p.x); print(p.y)");
    }
    double ShapelyFraction(const std::vector<std::string>& line, double x, double y)
    {
        return Shapely(line, "print(l.project(Point" + Tuple(x, y) + ", normalized=True))").at(0);
    }
    std::vector<double> Shapely(const std::vector<std::string>& line, const std::string& body)
    {
        std::string pts;
        for (const std::string& p : line)
            pts += p + ",";
        const std::string script =
            "from shapely.geometry import LineString, Point\nl = LineString([" + pts + "])\n" + body + "\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
        std::vector<double> values;
        std::istringstream in(out);
        for (double v; in >> v;)
            values.push_back(v);
        return values;
    }

    NewObjPrefs mSavedPrefs;
};

} // namespace

TEST_F(OnPipeTest, NewObjectsKeepTheirDistanceFromThePipeEnds)
{
    // Pipes of 100 m and 6 m; tables for fittings, hydrants and house
    // connections, each with one object on the short pipe (an empty table
    // is not kept).
    Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 0, 50), NodeRow("K4", 6, 50)},
         {PipeRow("K1", "K2"), PipeRow("K3", "K4")},
         {{"DTEST.DBF", kFittingFields, {Row(2, 2, 3, 50, 0)}},
          {"DTEST.HYD", kHydrantFields, {HydRow(2, 1, "", 3, 50, 0)}},
          {"HTEST.CON", kConFields, {"(2, 2, 3.0, 50.0, 0.0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NEAR(Pipe(1)->Length(0, 1), 100.0, 1e-6);
    struct Case {
        uint16_t mngr;
        double x, y;
        float offset;
        double worldX;
    };
    // 1 m from the start: 5 m on the long pipe, the middle of the short
    // one; a house connection stays at 1 m; in the middle nothing moves;
    // 1 m from the end is 5 m from it.
    for (const Case& c : {Case{HYDMNGR, 1, 0, 5.0f, 5}, Case{HYDMNGR, 1, 50, 50.0f, 3}, Case{PIPECONMNGR, 1, 0, 1.0f, 1},
                          Case{HYSMNGR, 30, 0, 30.0f, 30}, Case{HYSMNGR, 99, 0, 95.0f, 95}}) {
        SCOPED_TRACE(std::to_string(c.mngr) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        CInLineStrDepObj* obj = PlaceAt(c.mngr, c.x, c.y);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->mLeiNo, c.y == 0 ? 1 : 2);
        EXPECT_NEAR(obj->mOffset, c.offset, 1e-3);
        EXPECT_NEAR(obj->mPos.WorldX(), c.worldX, 1e-3);
        EXPECT_NEAR(obj->mPos.WorldY(), c.y, 1e-3);
        EXPECT_EQ(obj->mPartNo, 0);
        // shapely puts the same fraction at the same point.
        const double y0 = c.y;
        const double len = c.y == 0 ? 100 : 6;
        const auto at = ShapelyAt({Tuple(0, y0), Tuple(len, y0)}, c.offset / 100.0);
        ASSERT_EQ(at.size(), 2u);
        EXPECT_NEAR(obj->mPos.WorldX(), at[0], 1e-3);
    }
    // The chain of the fittings on pipe 1 is ordered along the pipe.
    EXPECT_EQ(InLine(HYSMNGR, 2)->mNextNo, 3);
}

// A fitting placed in a table without coordinate columns is placed by its
// OFFSET when its record is read again (after its dialog, on the next
// open): the placement stores the offset, and dbfread reads it back.
TEST_F(OnPipeTest, NewFittingWithoutCoordinatesKeepsItsPlaceWhenReadAgain)
{
    Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}, {PipeRow("K1", "K2")},
         {{"DTEST.DBF", "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); SCHIEBNO C(20); OFFSET N(10,3)",
           {"(2, 1, 2, '', 50.0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    for (const double x : {30.0, 70.0}) {
        SCOPED_TRACE(x);
        CInLineStrDepObj* obj = PlaceAt(HYSMNGR, x, 0);
        ASSERT_NE(obj, nullptr);
        ASSERT_GE(obj->FlushRec(), 0);
        ASSERT_EQ(obj->GoToRec(), 0);
        obj->ReadRec();
        EXPECT_NEAR(obj->mOffset, x, 1e-3);
        EXPECT_NEAR(obj->mPos.WorldX(), x, 1e-3);
    }
    ASSERT_EQ(mNetz->Flush(), 0);
    EXPECT_EQ(zlxtest::DbfColumnRepr(mDir / "DTEST.DBF", "OFFSET"), (std::vector<std::string>{"50.0", "30.0", "70.0"}));
}

TEST_F(OnPipeTest, OffsetAndPositionReadFromTheRecord)
{
    // Pipe 1: 50 m; pipe 2: 100 m; pipe 3 has no length.
    Open({NodeRow("K1", 0, 0), NodeRow("K2", 50, 0), NodeRow("K3", 0, 100), NodeRow("K4", 100, 100),
          NodeRow("K5", 200, 200)},
         {PipeRow("K1", "K2"), PipeRow("K3", "K4"), PipeRow("K5", "K5")},
         {{"DTEST.HYD", kHydrantFields,
           {HydRow(1, 11, "", 0, 0, -25), HydRow(2, 0, "r", 0, 0, 30), HydRow(2, 12, "L", 20, 104, 70),
            HydRow(3, 10, "x", 0, 0, -10)}}});
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        int n;
        float offset;
        double x, y;
        int typ;
        int side;
    };
    // A negative OFFSET is metres from the start; a positive one percent;
    // coordinates win over OFFSET and are moved onto the pipe; a pipe
    // without length takes its objects in the middle. Kind 0 reads as 1,
    // DRAWDIR "r" as the right side.
    for (const Case& c : {Case{1, 50.0f, 25, 0, 11, 0}, Case{2, 30.0f, 30, 100, 1, 2}, Case{3, 20.0f, 20, 100, 12, 1},
                          Case{4, 50.0f, 200, 200, 10, 0}}) {
        SCOPED_TRACE(c.n);
        auto* hyd = dynamic_cast<CHydObj*>(InLine(HYDMNGR, c.n));
        ASSERT_NE(hyd, nullptr);
        EXPECT_NEAR(hyd->mOffset, c.offset, 1e-3);
        EXPECT_NEAR(hyd->mPos.WorldX(), c.x, 1e-3);
        EXPECT_NEAR(hyd->mPos.WorldY(), c.y, 1e-3);
        EXPECT_EQ(hyd->HysTyp(), c.typ);
        EXPECT_EQ(hyd->HydSide(), c.side);
    }
    const auto mid = ShapelyAt({Tuple(0, 0), Tuple(50, 0)}, 0.5);
    EXPECT_NEAR(InLine(HYDMNGR, 1)->mPos.WorldX(), mid.at(0), 1e-3);
    EXPECT_NEAR(ShapelyFraction({Tuple(0, 100), Tuple(100, 100)}, 20, 104) * 100, InLine(HYDMNGR, 3)->mOffset, 1e-3);
    // The two hydrants of pipe 2 in their chain: 20 % before 30 %.
    EXPECT_EQ(InLine(HYDMNGR, 3)->mNextNo, 2);
    EXPECT_EQ(InLine(HYDMNGR, 2)->mNextNo, 0);
}

TEST_F(OnPipeTest, ObjectDependsOnlyOnTheBendsAndNodesOfItsPart)
{
    // Pipe K1 (0, 0) - K2 (300, 0) with bends at (100, 50) and (200, 50);
    // a fitting on the last part and one on the first.
    Open({NodeRow("K1", 0, 0), NodeRow("K2", 300, 0)}, {PipeRow("K1", "K2")},
         {{"YTEST.DBF", kBendFields, {"(1, 1, '', 100.0, 50.0)", "(1, 2, '', 200.0, 50.0)"}},
          {"DTEST.DBF", kFittingFields, {Row(1, 2, 250, 25, 0), Row(1, 2, 50, 25, 0)}}});
    ASSERT_FALSE(HasFatalFailure());
    CLeiObj* pipe = Pipe(1);
    ASSERT_EQ(pipe->CountKnis(), 2);
    CKniObj* first = pipe->FirstKni();
    auto* last = dynamic_cast<CKniObj*>(first->Next());
    CInLineStrDepObj* onLast = InLine(HYSMNGR, 1);
    CInLineStrDepObj* onFirst = InLine(HYSMNGR, 2);
    ASSERT_EQ(onLast->mPartNo, 2);
    ASSERT_EQ(onFirst->mPartNo, 0);
    auto* start = dynamic_cast<CKyxDrawObj*>(pipe->StartKno());
    auto* end = dynamic_cast<CKyxDrawObj*>(pipe->EndKno());
    EXPECT_EQ(onLast->DependsOn(pipe, 0), 1);
    EXPECT_EQ(onLast->DependsOn(end, 0), 1);
    EXPECT_EQ(onLast->DependsOn(last, 0), 1);
    EXPECT_EQ(onLast->DependsOn(first, 0), 0);
    EXPECT_EQ(onFirst->DependsOn(start, 0), 1);
    EXPECT_EQ(onFirst->DependsOn(first, 0), 1);
    EXPECT_EQ(onFirst->DependsOn(last, 0), 0);
    // Beyond depth 12 nothing.
    EXPECT_EQ(onLast->DependsOn(pipe, 13), 0);
    // The offset counts along the bends: shapely on the same route.
    const std::vector<std::string> route = {Tuple(0, 0), Tuple(100, 50), Tuple(200, 50), Tuple(300, 0)};
    EXPECT_NEAR(onLast->mOffset / 100.0, ShapelyFraction(route, 250, 25), 1e-4);
    EXPECT_NEAR(onFirst->mOffset / 100.0, ShapelyFraction(route, 50, 25), 1e-4);
}

TEST_F(OnPipeTest, ObjectsFollowTheirPipe)
{
    // Two pipes from K1 of 100 m, each with a fitting at 30 m.
    Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 0, -100)}, {PipeRow("K1", "K2"), PipeRow("K1", "K3")},
         {{"DTEST.DBF", kFittingFields, {Row(1, 2, 30, 0, 0), Row(2, 2, 0, -30, 0)}}});
    ASSERT_FALSE(HasFatalFailure());
    CInLineStrDepObj* far = InLine(HYSMNGR, 1);
    CInLineStrDepObj* near = InLine(HYSMNGR, 2);
    ASSERT_NEAR(far->mOffset, 30.0f, 1e-3);
    // K2 moves so that pipe 1 doubles and turns: the fitting lies far from
    // the new line and keeps its 30 m from the start (15 %).
    Kno(2)->mPos.SetWorld(0, 200);
    Pipe(1)->Reconnect();
    EXPECT_NEAR(far->mOffset, 15.0f, 1e-3);
    const auto at = ShapelyAt({Tuple(0, 0), Tuple(0, 200)}, 0.15);
    EXPECT_NEAR(far->mPos.WorldX(), at.at(0), 1e-3);
    EXPECT_NEAR(far->mPos.WorldY(), at.at(1), 1e-3);
    // K3 moves along the line of pipe 2: the fitting stays where it is,
    // now at 15 % of the longer pipe.
    Kno(3)->mPos.SetWorld(0, -200);
    Pipe(2)->Reconnect();
    EXPECT_NEAR(near->mOffset, 15.0f, 1e-3);
    EXPECT_NEAR(near->mPos.WorldY(), -30.0, 1e-3);

    // A drag across the pipe ends on the pipe.
    const CWorldPoint start = near->mPos;
    near->BeginMove(start);
    CWorldPoint mouse = start;
    mouse.SetDev(start.x + 40, start.y - 20);
    CWorldPoint off;
    near->DragMove(&off, start, 1);
    EXPECT_EQ(gInLineDragging, 0);
    near->DragMove(&off, mouse, 1);
    EXPECT_EQ(gInLineDragging, 1);
    near->EndMove(&off);
    ASSERT_EQ(near->MoveBy(off), 0);
    EXPECT_EQ(gInLineDragging, 0);
    EXPECT_NEAR(near->mPos.WorldX(), 0.0, 1e-3);
    EXPECT_NEAR(near->mOffset / 100.0, ShapelyFraction({Tuple(0, 0), Tuple(0, -200)}, 0, near->mPos.WorldY()), 1e-4);
    EXPECT_GT(near->mOffset, 15.0f);
}

namespace {

// Pipe K1 (0, 0) - K2 (100, 0) with a bend at (50, 30): the route is
// 2 x 58.31 m; the valve at (20, 12) lies 20 % along it.
constexpr double kRouteHalf = 58.309518948453004;

class OnPipeOpenTest : public OnPipeTest {
protected:
    // Opens the network without reading the objects again: the pipe table
    // names its end nodes only (linked by name as the open's caller does),
    // or carries their numbers too.
    void OpenWithValve(bool withNumbers)
    {
        std::vector<zlxtest::DbfSpec> tables = {
            {"YTEST.DBF", kBendFields, {"(1, 1, '', 50.0, 30.0)"}},
            {"DTEST.DBF", kFittingFields, {Row(1, 2, 20, 12, 0)}}};
        if (!withNumbers) {
            OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}, {PipeRow("K1", "K2")}, std::move(tables));
        } else {
            ZLX_REQUIRE_ORACLE(zlxtest::kPython);
            tables.insert(tables.begin(),
                          {{"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                           {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                           {"KTEST.DBF", kNodeFields, {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}},
                           {"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10)",
                            {"('K1', 'K2', 1, 2, '')"}}});
            zlxtest::WriteDbfTables(mDir, tables);
            ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        }
        if (HasFatalFailure())
            return;
        SetView();
        gApplWin.WinRect.Set(-1e6, -1e6, 1e6, 1e6, GSS);
    }

    // The valve's stored XRECHTS, YHOCH and OFFSET as python3-dbfread
    // reads them.
    std::vector<double> StoredValve()
    {
        EXPECT_GE(mNetz->Obj(HYSMNGR)->DB()->Flush(), 0);
        const char* script = R"(
import sys
from dbfread import DBF
r = list(DBF(sys.argv[1]))[0]
print(r['XRECHTS']); print(r['YHOCH']); print(r['OFFSET'])
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / "DTEST.DBF").string()}, out))
            << out;
        std::vector<double> values;
        std::istringstream in(out);
        for (double v; in >> v;)
            values.push_back(v);
        return values;
    }

    // After the open the valve sits at 20 % of the route; once the bend is
    // deleted its record lies on the straight pipe, and once K2 has moved
    // to (100, 100) on the diagonal, never at the pipe's start.
    void CheckValveFollowsItsPipe()
    {
        CInLineStrDepObj* valve = InLine(HYSMNGR, 1);
        ASSERT_NE(valve, nullptr);
        EXPECT_EQ(valve->mLeiNo, 1);
        EXPECT_NEAR(valve->mOffset, 20.0f, 1e-3);
        EXPECT_NEAR(valve->mPos.WorldX(), 20.0, 1e-3);
        EXPECT_NEAR(valve->mPos.WorldY(), 12.0, 1e-3);
        EXPECT_NEAR(valve->mLeiLen, 2 * kRouteHalf, 1e-3);

        ASSERT_EQ(dynamic_cast<CKyxDrawObj*>(mNetz->Obj(KNIMNGR)->GetObj(1))->Delete(), 0);
        std::vector<double> stored = StoredValve();
        ASSERT_EQ(stored.size(), 3u);
        EXPECT_GT(stored[0], 1.0);
        EXPECT_LT(stored[0], 99.0);
        EXPECT_NEAR(stored[1], 0.0, 1e-3);
        EXPECT_NEAR(stored[2], stored[0], 1e-2);

        Kno(2)->mPos.SetWorld(100, 100);
        Pipe(1)->Reconnect();
        stored = StoredValve();
        ASSERT_EQ(stored.size(), 3u);
        EXPECT_GT(stored[0], 1.0);
        EXPECT_NEAR(stored[1], stored[0], 1e-2);
        EXPECT_GT(stored[2], 1.0);
        EXPECT_LT(stored[2], 99.0);
    }
};

} // namespace

TEST_F(OnPipeOpenTest, ValveOnPipeLinkedByNamesKeepsItsPlace)
{
    OpenWithValve(false);
    ASSERT_FALSE(HasFatalFailure());
    CheckValveFollowsItsPipe();
}

TEST_F(OnPipeOpenTest, ValveOnPipeWithNodeNumbersKeepsItsPlace)
{
    OpenWithValve(true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Pipe(1)->mStart.mKnoNo, 1);
    CheckValveFollowsItsPipe();
}
