// Bends and links with bends over a real network: bends read into the
// chain of their pipe in number order, a missing number repaired in the
// table (checked with python3-dbfread), a bend made by a click on a part,
// deleting and restoring with renumbering, activity by view, the hit
// test above the scale limit, the parts of a route with an inactive bend,
// a missing end node, the route rectangle, and the route length against
// python3-shapely.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/elements/LinkMove.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netfiles/Bends6To7.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kBendFields = "SNUM N(8,0); KNICKNO N(4,0); ACTIVE C(1); XRECHTS N(12,3); YHOCH N(12,3)";

std::string BendRow(int pipe, int no, const std::string& active, double x, double y)
{
    return "(" + std::to_string(pipe) + ", " + std::to_string(no) + ", '" + active + "', " + std::to_string(x) + ", " +
           std::to_string(y) + ")";
}

// Output lines of a python script run on one or two arguments.
std::vector<std::string> Python(const char* script, const std::string& arg, const std::string& arg2 = "")
{
    std::vector<std::string> argv = {zlxtest::kPython, "-c", script, arg};
    if (!arg2.empty())
        argv.push_back(arg2);
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class BendTest : public ElementsFixture {
protected:
    void TearDown() override
    {
        ResetStrPartCache();
        gOptnGraf.Scheme = 0;
        ElementsFixture::TearDown();
    }

    // Nodes K1 (0, 0), K2 (1000, 0), K3 (0, 500); pipe 1 from K1 to K2,
    // pipe 2 from K1 to K3; the bend rows given.
    void OpenBends(const std::vector<std::string>& bends)
    {
        OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0), NodeRow("K3", 0, 500)},
                {PipeRow("K1", "K2"), PipeRow("K1", "K3")}, {{"YTEST.DBF", kBendFields, bends}});
        SetView();
        gApplWin.WinRect.Set(-1e6, -1e6, 1e6, 1e6, GSS);
        for (int n = 1; n <= Pipes()->Count(); ++n)
            Pipe(n)->SetShown(1);
    }

    CKyxObjArr* Pipes() { return mNetz->Obj(LEIMNGR); }
    CKyxObjArr* Bends() { return mNetz->Obj(KNIMNGR); }
    CLeiObj* Pipe(int n) { return dynamic_cast<CLeiObj*>(Pipes()->GetObj(n)); }
    CKniObj* Bend(int n) { return dynamic_cast<CKniObj*>(Bends()->GetObj(n)); }

    // The chain of pipe n as (object number, bend number) pairs.
    std::vector<std::pair<int, int>> Chain(int n)
    {
        std::vector<std::pair<int, int>> out;
        for (CKniObj* b = Pipe(n)->FirstKni(); b && out.size() < 20; b = dynamic_cast<CKniObj*>(b->Next()))
            out.emplace_back(int(b->ArrNo()), int(b->mKniNo));
        return out;
    }

    // KNICKNO and ACTIVE of every record of the bend table, as dbfread
    // reads them ("-" marks a deleted record).
    std::vector<std::string> BendTable()
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
t = DBF(sys.argv[1], load=True, ignore_missing_memofile=True)
recs = [(r, False) for r in t.records] + [(r, True) for r in t.deleted]
for r, deleted in recs:
    print('%d %s%s' % (int(r['KNICKNO']), (r['ACTIVE'] or '').strip() or '.', ' -' if deleted else ''))
)";
        return Python(kScript, (mDir / "YTEST.DBF").string());
    }
};

using Links = std::vector<std::pair<int, int>>;

} // namespace

TEST_F(BendTest, BendsJoinTheirPipeInNumberOrder)
{
    // Records out of order; one of pipe 2 between them.
    OpenBends({BendRow(1, 3, "", 700, 50), BendRow(1, 1, "", 100, 50), BendRow(2, 1, "", -10, 250),
               BendRow(1, 2, "", 400, -50)});
    EXPECT_EQ(Chain(1), (Links{{2, 1}, {4, 2}, {1, 3}}));
    EXPECT_EQ(Chain(2), (Links{{3, 1}}));
    EXPECT_EQ(Pipe(1)->CountKnis(), 3);
    EXPECT_EQ(Bend(1)->Lei(), Pipe(1));
}

TEST_F(BendTest, MissingNumbersAreRepairedInTheTable)
{
    // Numbers 0 read single-threaded in a writable network get the next
    // number along the pipe, written into their records.
    OpenBends({BendRow(1, 0, "", 100, 50), BendRow(2, 0, "", -10, 250), BendRow(1, 0, "", 400, -50)});
    EXPECT_EQ(Chain(1), (Links{{1, 1}, {3, 2}}));
    EXPECT_EQ(Chain(2), (Links{{2, 1}}));
    EXPECT_EQ(BendTable(), (std::vector<std::string>{"1 .", "1 .", "2 ."}));
    // Each repair rewrites its record in place: no internal error, no
    // record reported unwritten.
    const std::string trace = TraceText();
    EXPECT_EQ(std::string::npos, trace.find("Internal Error")) << trace;
    EXPECT_EQ(std::string::npos, trace.find("not written")) << trace;
}

TEST_F(BendTest, ClickOnPartZeroMakesBendOne)
{
    OpenBends({BendRow(1, 1, "T", 400, 100), BendRow(1, 2, "T", 700, 100)});
    // The middle of part 0 (from K1 to the first bend), in view units.
    const CWorldPoint* a = Pipe(1)->StartPos(0);
    const CWorldPoint b = Bend(1)->mPos;
    const CWorldPoint click((a->x + b.x) / 2, (a->y + b.y) / 2);
    auto* bend = dynamic_cast<CKniObj*>(Bends()->AddObjects(1));
    ASSERT_NE(bend, nullptr);
    ASSERT_EQ(bend->NewMouseDown(&click), 0);
    ASSERT_EQ(bend->NewMouseMove(&click), 0);
    EXPECT_EQ(bend->Lei(), Pipe(1));
    EXPECT_EQ(Chain(1), (Links{{3, 1}, {1, 2}, {2, 3}}));
    // The topographic view gives the new bend "T".
    EXPECT_EQ(BendTable(), (std::vector<std::string>{"2 T", "3 T", "1 T"}));
    // A click beside every pipe finds none.
    auto* none = dynamic_cast<CKniObj*>(Bends()->AddObjects(1));
    const CWorldPoint away(a->x - 5000, a->y - 5000);
    EXPECT_EQ(none->NewMouseDown(&away), -1);
}

TEST_F(BendTest, SchematicViewMarksNewBendsS)
{
    OpenBends({BendRow(1, 1, "", 400, 100)});
    gOptnGraf.Scheme = 1;
    const CWorldPoint* a = Pipe(1)->StartPos(0);
    const CWorldPoint b = Bend(1)->mPos;
    const CWorldPoint click((a->x + b.x) / 2, (a->y + b.y) / 2);
    auto* bend = dynamic_cast<CKniObj*>(Bends()->AddObjects(1));
    ASSERT_EQ(bend->NewMouseDown(&click), 0);
    ASSERT_EQ(bend->NewMouseMove(&click), 0);
    EXPECT_EQ(bend->mActive, 'S');
    EXPECT_EQ(BendTable().back(), "1 S");
}

TEST_F(BendTest, DeleteAndRestoreRenumberTheBendsBehind)
{
    OpenBends({BendRow(1, 1, "", 100, 50), BendRow(1, 2, "", 400, -50), BendRow(1, 3, "", 700, 50)});
    ASSERT_EQ(Bend(2)->Delete(), 0);
    EXPECT_EQ(Chain(1), (Links{{1, 1}, {3, 2}}));
    EXPECT_EQ(BendTable(), (std::vector<std::string>{"1 .", "2 .", "2 . -"}));
    ASSERT_EQ(Bend(2)->Restore(), 0);
    EXPECT_EQ(Chain(1), (Links{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(BendTable(), (std::vector<std::string>{"1 .", "2 .", "3 ."}));
}

TEST_F(BendTest, ActivityFollowsTheView)
{
    OpenBends({BendRow(1, 1, "t", 100, 50), BendRow(1, 2, "S", 400, -50), BendRow(1, 3, "x", 700, 50)});
    struct Case {
        int scheme;
        int active[3];
    };
    for (const Case& c : {Case{1, {0, 1, 1}}, Case{0, {1, 0, 1}}}) {
        gOptnGraf.Scheme = c.scheme;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Bend(i + 1)->IsActive(), c.active[i]) << c.scheme << " " << i;
            EXPECT_EQ(Bend(i + 1)->IsInactive(), 1 - c.active[i]) << c.scheme << " " << i;
        }
    }
}

TEST_F(BendTest, NoHitAboveTheScaleLimit)
{
    OpenBends({BendRow(1, 1, "", 100, 50)});
    const CWorldPoint at = Bend(1)->mPos;
    gOptn.DisableHAAboveScale = 0;
    EXPECT_EQ(Bend(1)->IsPointInRect(&at), 1);
    gOptn.DisableHAAboveScale = float(MapScaleNumber() / 2);
    EXPECT_EQ(Bend(1)->IsPointInRect(&at), 0);
}

TEST_F(BendTest, InactiveMiddleBendLeavesItsPartUndrawn)
{
    OpenBends({BendRow(1, 1, "", 100, 50), BendRow(1, 2, "S", 400, -50), BendRow(1, 3, "", 700, 50)});
    CLeiObj* pipe = Pipe(1);
    ASSERT_EQ(pipe->CountKnis(), 3);
    std::vector<int> drawn;
    ForEachDrawnPart(pipe, [&](int i, CKniObj*) {
        drawn.push_back(i);
        return true;
    });
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(pipe->IsPartVisible(2, Bend(2)), 0);
    // Part 1 runs from bend 1 straight to bend 3.
    StrPartGeom rec{};
    EXPECT_EQ(StrPartSelect(&rec, pipe, 1, nullptr), 4);
    EXPECT_DOUBLE_EQ(rec.mX1d, double(float(Bend(1)->mPos.x)));
    EXPECT_DOUBLE_EQ(rec.mX2d, double(float(Bend(3)->mPos.x)));
    // The last active bend comes before the end; with every bend inactive
    // it is the first bend.
    EXPECT_EQ(pipe->BeforeEndPos(), &Bend(3)->mPos);
    EXPECT_EQ(pipe->AfterStartPos(), &Bend(1)->mPos);
    for (int i = 1; i <= 3; ++i)
        Bend(i)->mActive = 'S';
    EXPECT_EQ(pipe->BeforeEndPos(), &Bend(1)->mPos);
}

TEST_F(BendTest, MissingEndNodeLeavesTheLastPartUndrawn)
{
    OpenBends({BendRow(1, 1, "", 100, 50), BendRow(1, 2, "", 400, -50)});
    CLeiObj* pipe = Pipe(1);
    EXPECT_GT(pipe->Length(0, 0), 0.0);
    pipe->mEnd.mKnoNo = 0;
    pipe->InvalidateKnis();
    EXPECT_EQ(pipe->IsPartVisible(2, Bend(2)), 0);
    EXPECT_EQ(pipe->IsPartVisible(1, Bend(1)), 1);
    EXPECT_EQ(pipe->Length(0, 0), 0.0);
}

TEST_F(BendTest, RouteRectangleOnlyWhenTheBendsLeaveTheEnds)
{
    // Pipe 1 runs along y = 0: a bend at y = 0 stays inside the ends'
    // rectangle, pipe 2's bend left of x = 0 leaves it.
    OpenBends({BendRow(1, 1, "", 500, 0), BendRow(2, 1, "", -100, 250)});
    Pipe(1)->CalcKniRect();
    Pipe(2)->CalcKniRect();
    EXPECT_EQ(Pipe(1)->mKniRect, nullptr);
    ASSERT_NE(Pipe(2)->mKniRect, nullptr);
    EXPECT_DOUBLE_EQ(Pipe(2)->mKniRect->x1, Bend(2)->mPos.x);
    float r[4];
    Pipe(2)->CalcRect(r);
    EXPECT_FLOAT_EQ(r[0], float(Bend(2)->mPos.x));
}

TEST_F(BendTest, RouteLengthMatchesShapely)
{
    // Heights at both ends: the length is corrected by their difference.
    const char* fields =
        "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); DSTATUS C(2); "
        "KNICK L; SYMBOL N(4,0); LINKERR L; GEOH N(8,2)";
    OpenNet('W',
            {"('K1', 0.0, 0.0, 0.0, '', '', False, 0, False, 10.0)",
             "('K2', 1000.0, 0.0, 0.0, '', '', False, 0, False, 40.0)",
             "('K3', 0.0, 500.0, 0.0, '', '', False, 0, False, 0.0)"},
            {PipeRow("K1", "K2"), PipeRow("K1", "K3")},
            {{"YTEST.DBF", kBendFields,
              {BendRow(1, 1, "", 100, 250), BendRow(1, 2, "S", 300, -400), BendRow(1, 3, "", 650, 120.5),
               BendRow(2, 1, "", 40, 200)}}},
            fields);
    static const char* const kScript = R"(
import sys
from shapely.geometry import LineString
for line in open(sys.argv[1]):
    pts = [float(v) for v in line.split()]
    print('%.6f' % LineString(list(zip(pts[0::2], pts[1::2]))).length)
)";
    const std::string file = (mDir / "routes.txt").string();
    FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The inactive bend (ACTIVE "S" in the topographic view) is left out.
    std::fputs("0 0 100 250 650 120.5 1000 0\n0 0 40 200 0 500\n", f);
    std::fclose(f);
    const std::vector<std::string> lens = Python(kScript, file);
    ASSERT_EQ(lens.size(), 2u);
    const double route1 = std::atof(lens[0].c_str());
    EXPECT_NEAR(Pipe(1)->Length(0, 1), route1, 1e-3);
    EXPECT_NEAR(Pipe(1)->Length(0, 0), std::sqrt(route1 * route1 + 30.0 * 30.0), 1e-3);
    // K3 has no height: no correction.
    EXPECT_NEAR(Pipe(2)->Length(0, 0), std::atof(lens[1].c_str()), 1e-3);
    // Coordinates in kilometres: the length in metres is 1000 times more.
    mNetz->mLengthInMetres = 0;
    EXPECT_NEAR(Pipe(1)->Length(0, 1), route1 * 1000.0, 1e-1);
}

TEST_F(BendTest, PastedBendLiesOnThePastedPipe)
{
    OpenBends({BendRow(1, 1, "", 100, 50)});
    std::vector<char> buf(size_t(Bends()->RecSize()) + 256);
    ASSERT_EQ(Bend(1)->SaveToBuffer(buf.data(), unsigned(buf.size())), 0);
    // The copy of pipe 1 became pipe 2 in this paste.
    gPasting = 1;
    NotePasteArrNo(Pipes(), 1, 2);
    auto* copy = dynamic_cast<CKniObj*>(Bends()->AddObjects(1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->LoadFromBuffer(buf.data(), unsigned(buf.size())), 0);
    ClearPasteArrNos();
    gPasting = 0;
    EXPECT_EQ(copy->mLeiNo, 2);
    EXPECT_EQ(Chain(2), (Links{{2, 1}}));
    static const char* const kScript = R"(
import sys
from dbfread import DBF
print(' '.join(str(int(r['SNUM'])) for r in DBF(sys.argv[1])))
)";
    EXPECT_EQ(Python(kScript, (mDir / "YTEST.DBF").string()), (std::vector<std::string>{"1 2"}));
}

TEST_F(BendTest, BindingFromTheRecord)
{
    // CLIENTTYP/CLIENTNO name the pipe; SNUM is the fallback; a number
    // beyond the pipes is refused; a bend may not lie on a house pipe (38).
    const char* fields = "CLIENTTYP N(4,0); CLIENTNO N(8,0); SNUM N(8,0); KNICKNO N(4,0); XRECHTS N(12,3); YHOCH N(12,3)";
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0), NodeRow("K3", 0, 500)},
            {PipeRow("K1", "K2"), PipeRow("K1", "K3")},
            {{"YTEST.DBF", fields,
              {"(2, 1, 0, 1, 100.0, 10.0)", "(0, 0, 2, 1, 10.0, 100.0)", "(2, 99, 0, 1, 50.0, 50.0)",
               "(38, 1, 1, 2, 60.0, 60.0)"}},
             {"HTEST.CON", "CLIENTTYP N(4,0); CLIENTNO N(8,0); SNUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3)",
              {"(38, 1, 0, 5.0, 5.0)", "(0, 0, 2, 6.0, 6.0)"}},
             {"STEST.CON", "ANFNAM C(20); ENDNAM C(20)", {"('K1', 'K3')"}}});
    EXPECT_EQ(Bend(1)->mLeiNo, 1);
    EXPECT_EQ(Bend(2)->mLeiNo, 2);
    EXPECT_EQ(Bend(3)->mLeiNo, 0);
    EXPECT_EQ(Bend(4)->mLeiNo, 0);
    EXPECT_NE(Bend(3)->mState & 0x20, 0u);
    EXPECT_EQ(Chain(1), (Links{{1, 1}}));
    EXPECT_EQ(Chain(2), (Links{{2, 1}}));
    std::fflush(gTraceFile);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("Nr. 99"), std::string::npos) << trace;
    EXPECT_NE(trace.find("bergeordnetes Element, das dieser Typ"), std::string::npos) << trace;
    // A house connection may lie on a house pipe: its parent becomes the
    // house-pipe manager.
    CKyxObjArr* cons = mNetz->Obj(PIPECONMNGR);
    ASSERT_NE(cons, nullptr);
    ASSERT_EQ(cons->Count(), 2);
    auto* onHousePipe = dynamic_cast<CHConObj*>(cons->GetObj(1));
    auto* onPipe = dynamic_cast<CHConObj*>(cons->GetObj(2));
    EXPECT_EQ(onHousePipe->LeiMngr(), mNetz->Obj(HLEIMNGR));
    EXPECT_EQ(onHousePipe->mLeiNo, 1);
    EXPECT_EQ(onPipe->LeiMngr(), Pipes());
    EXPECT_EQ(onPipe->mLeiNo, 2);
}

TEST_F(BendTest, NewParallelPipeIsSpreadApartWithTwoBends)
{
    OpenBends({BendRow(2, 1, "", -10, 250)});
    CLeiObj* pipe = Pipe(1);
    // Parallel number 0, or a pipe with bends: nothing.
    EXPECT_EQ(AddParallelKnis(pipe), 0);
    Pipe(2)->SetParallelNo(1);
    EXPECT_EQ(AddParallelKnis(Pipe(2)), 0);
    EXPECT_EQ(Bends()->Count(), 1);
    // Parallel number 1: two bends moved in from the ends by the parallel
    // distance and to the side by the same, in view units.
    pipe->SetParallelNo(1);
    ASSERT_EQ(AddParallelKnis(pipe), 0);
    ASSERT_EQ(pipe->CountKnis(), 2);
    const CWorldPoint* a = pipe->StartPos(0);
    const CWorldPoint* b = pipe->EndPos(0);
    const double len = std::hypot(b->x - a->x, b->y - a->y);
    const double d = std::min(double(gUserSizes.NewParallOff) * (mNetz->mLengthInMetres ? 1 : 0.001) *
                                  gWorldView.Scalx, len / 6);
    CKniObj* first = pipe->FirstKni();
    CKniObj* second = dynamic_cast<CKniObj*>(first->Next());
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(first->mPos.x, a->x + d, 1e-3);
    EXPECT_NEAR(first->mPos.y, a->y + d, 1e-3);
    EXPECT_NEAR(second->mPos.x, b->x - d, 1e-3);
    EXPECT_NEAR(second->mPos.y, b->y + d, 1e-3);
    EXPECT_EQ(BendTable(), (std::vector<std::string>{"1 .", "1 .", "2 ."}));
    // A heat exchanger is never spread.
    EXPECT_EQ(pipe->IsHeatExchanging() ? 1 : 0, 0);
}

TEST_F(BendTest, BendsFollowTheSelectionAndTheTransform)
{
    OpenBends({BendRow(1, 1, "", 100, 50), BendRow(2, 1, "", -10, 250)});
    const CWorldPoint before1 = Bend(1)->mPos;
    const CWorldPoint before2 = Bend(2)->mPos;
    // The selected pipe takes its bend along; the other pipe's stays.
    Pipe(1)->mSelected |= OBJSEL_SELECTED;
    EXPECT_EQ(KniMoveSelected(Bends(), CWorldPoint(10.0, -5.0)), 1);
    EXPECT_DOUBLE_EQ(Bend(1)->mPos.x, before1.x + 10);
    EXPECT_DOUBLE_EQ(Bend(1)->mPos.y, before1.y - 5);
    EXPECT_DOUBLE_EQ(Bend(2)->mPos.x, before2.x);
    Pipe(1)->mSelected &= ~OBJSEL_SELECTED;
    // A bend selected on its own moves too.
    Bend(2)->mSelected |= OBJSEL_SELECTED;
    EXPECT_EQ(KniMoveSelected(Bends(), CWorldPoint(1.0, 1.0)), 1);
    EXPECT_DOUBLE_EQ(Bend(2)->mPos.x, before2.x + 1);
    Bend(2)->mSelected &= ~OBJSEL_SELECTED;
}

// The curve points keep their pipe's end names in the start-node column
// of their field map (ANFNAM, which conversions write and the
// reorganisation reads), or in KNAM where an older table holds that.
TEST_F(BendTest, PipeDependentsFollowTheirPipe)
{
    for (const char* start : {"ANFNAM", "KNAM"}) {
        SCOPED_TRACE(start);
        const std::string fields = std::string("SNUM N(8,0); KNICKNO N(4,0); ") + start +
                                   " C(20); ENDNAM C(20); XRECHTS N(12,3); YHOCH N(12,3)";
        OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0), NodeRow("K3", 0, 500)},
                {PipeRow("K1", "K2"), PipeRow("K1", "K3")},
                {{"YTEST.DBF", fields, {"(1, 1, '', '', 100.0, 50.0)", "(1, 2, '', '', 200.0, 50.0)"}}});
        ASSERT_EQ(Pipe(1)->UpdateDependents(), 0);
        mNetz->CloseNetwork();
        static const char* const kScript = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1]):
    print('%d %s %s' % (int(r['SNUM']), r[sys.argv[2]].strip(), r['ENDNAM'].strip()))
)";
        EXPECT_EQ(Python(kScript, (mDir / "YTEST.DBF").string(), start),
                  (std::vector<std::string>{"1 K1 K2", "1 K1 K2"}));
    }
}

TEST_F(BendTest, RouteIsHitBandedAndSelectedPartByPart)
{
    // Pipe 1 runs from K1 up to (500, 400) and down to K2: the straight
    // chord between the nodes is no part of it.
    OpenBends({BendRow(1, 1, "", 500, 400), BendRow(2, 1, "", -10, 250)});
    CLeiObj* pipe = Pipe(1);
    const CWorldPoint a = *pipe->StartPos(0);
    const CWorldPoint k = Bend(1)->mPos;
    const CWorldPoint b = *pipe->EndPos(0);
    const CWorldPoint onPart1((k.x + b.x) / 2, (k.y + b.y) / 2);
    const CWorldPoint onChord((a.x + b.x) / 2, (a.y + b.y) / 2);
    EXPECT_EQ(pipe->IsPointInRect(&onPart1), 1);
    EXPECT_EQ(SharedStrPartGeom().mPart, 1);
    EXPECT_EQ(pipe->IsPointInRect(&onChord), 0);
    // A device box around the bend crosses the route; one on the chord
    // does not.
    const int bx = k.IntX(), by = k.IntY(), cx = onChord.IntX(), cy = onChord.IntY();
    EXPECT_EQ(pipe->CrossesBand(by + 3, by - 3, bx - 3, bx + 3), 1);
    EXPECT_EQ(pipe->CrossesBand(cy + 3, cy - 3, cx - 3, cx + 3), 0);
    // The drawn length is that of both parts.
    const double parts = std::hypot(k.x - a.x, k.y - a.y) + std::hypot(b.x - k.x, b.y - k.y);
    EXPECT_LE(pipe->PixLength(), parts + 1e-3);
    EXPECT_GT(pipe->PixLength(), std::hypot(b.x - a.x, b.y - a.y));
    // A selected bend makes its pipe selected; the pipe refers to its own
    // bends only.
    EXPECT_EQ(pipe->Selected(), 0);
    Bend(1)->mSelected |= OBJSEL_SELECTED;
    EXPECT_EQ(pipe->Selected(), 1);
    Bend(1)->mSelected &= ~OBJSEL_SELECTED;
    EXPECT_EQ(pipe->IsChildOf(Bend(1)), 1);
    EXPECT_EQ(pipe->IsChildOf(Bend(2)), 0);
    EXPECT_EQ(Bend(1)->DependsOn(pipe, 0), 1);
}

TEST_F(BendTest, SeveralReadersPerTableKeepTheRepairInMemory)
{
    const int saved = gThreadsPerFile;
    gThreadsPerFile = 2;
    OpenBends({BendRow(1, 0, "", 100, 50), BendRow(1, 0, "", 400, -50)});
    gThreadsPerFile = saved;
    EXPECT_EQ(Chain(1), (Links{{1, 1}, {2, 2}}));
    EXPECT_EQ(BendTable(), (std::vector<std::string>{"0 .", "0 ."}));
}

TEST_F(BendTest, ChangedRecordMovesTheBendToItsNewPipe)
{
    OpenBends({BendRow(1, 1, "", 100, 50), BendRow(1, 2, "", 400, -50), BendRow(2, 1, "", -10, 250)});
    char text[256];
    EXPECT_EQ(std::string(Bend(1)->ExtraText(text)).rfind("auf ", 0), 0u) << text;
    // The record now names pipe 2 as bend 2: the bend leaves pipe 1's chain
    // and joins pipe 2's.
    CFldRef snum("SNUM");
    Bend(1)->SetLong(snum, 2);
    Bend(1)->SetInt(KnickNoFld(KNIMNGR), 2);
    ASSERT_GE(Bend(1)->FlushRec(), 0);
    Bend(1)->RecordChanged(0);
    EXPECT_EQ(Chain(1), (Links{{2, 2}}));
    EXPECT_EQ(Chain(2), (Links{{3, 1}, {1, 2}}));
    // Detached, it says so.
    Bend(1)->RemoveFromLei(0);
    Bend(1)->SetLeiNo(0);
    EXPECT_STREQ(Bend(1)->ExtraText(text), "auf keiner Leitung");
}
