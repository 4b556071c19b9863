// Rectangles, ovals and arcs over hand-made managers: corners built in one
// order, corner drags, the table columns read back by python3-dbfread,
// areas, arc points on the ellipse, arc drawing, transformations checked
// against python3-shapely, and the corner points' cursors and drags.
#include "tests/objects/HandMadeArrays.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kRectPoints = 23;
constexpr uint16_t kRects = 24;
constexpr uint16_t kOvalPoints = 25;
constexpr uint16_t kOvals = 26;
constexpr uint16_t kArcPoints = 27;
constexpr uint16_t kArcs = 28;

// v as the table's three decimals, printed as python's %g prints them.
std::string G3(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", std::round(v * 1000) / 1000);
    return buf;
}

struct XY {
    double x;
    double y;
};

// The dialogs the figures open, closed again before the figures go.
std::vector<WINDOW> sDialogs;

// A figure class that notes the dialog it opens.
template <class T>
class Noting : public T {
public:
    using T::T;
    long EditDlgDispatch(WINDOW win, EVENT* ev) override
    {
        if (ev->type == E_CREATE)
            sDialogs.push_back(win);
        return T::EditDlgDispatch(win, ev);
    }
};

class FigureTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        mSavedWin = gApplWin.WinRect;
        gApplWin.WinRect.Set(-1000, -1000, 1000, 1000, GSS);
        Make(kRectPoints, "RECTPOINT", 1023);
        Make(kRects, "RECT", 1024);
        Make(kOvalPoints, "OVALPOINT", 1023);
        Make(kOvals, "OVAL", 1026);
        Make(kArcPoints, "ARCPOINT", 1023);
        Make(kArcs, "ARC", 1028);
        Link(kRects, kRectPoints);
        Link(kOvals, kOvalPoints);
        Link(kArcs, kArcPoints);
        gModes.OpModes[1] = std::make_unique<COpMode>(0, 0, 0, 0, 0, 0, 0, 0);
        gModes.CurOpMode = 1;
        TakeDrawRecord();
    }

    void TearDown() override
    {
        for (WINDOW w : sDialogs)
            if (xvt_vobj_is_valid(w))
                xvt_vobj_destroy(w);
        sDialogs.clear();
        gModes.OpModes[1].reset();
        gModes.CurOpMode = d_None;
        gApplWin.WinRect = mSavedWin;
        ReleaseArrays();
        for (auto& t : mTables)
            t->Close();
        TablesFixture::TearDown();
    }

    // A new figure of manager typ, activated, without corners yet.
    template <class T>
    T* New(uint16_t typ, uint16_t code)
    {
        EXPECT_EQ(code, Noting<T>(&Arr(typ)).Typ());
        auto* obj = dynamic_cast<T*>(Arr(typ).AddObj(std::make_unique<Noting<T>>(&Arr(typ))));
        EXPECT_EQ(obj->Activate(), 0);
        return obj;
    }

    std::vector<XY> Corners(CPointClientObj* c)
    {
        std::vector<XY> out;
        for (int32_t i = c->Start(); i < c->Start() + c->Count(); ++i)
            out.push_back({c->PntPos(i)->x, c->PntPos(i)->y});
        return out;
    }

    // The table of manager typ over a new DBF with the point columns.
    void Table(uint16_t typ, const char* name, int points, int records)
    {
        std::vector<zlxtest::FieldSpec> fields;
        static const char* const kNames[] = {"X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4"};
        for (int k = 0; k < 2 * points; ++k)
            fields.push_back({kNames[k], 'N', 12, 3});
        mPaths[typ] = MakeTable(name, fields, std::vector<std::vector<std::string>>(size_t(records)));
        auto t = std::make_unique<CKyxDbObj>();
        ASSERT_EQ(t->Open(mPaths[typ].c_str(), 0), 0);
        Arr(typ).mDB = t.get();
        mTables.push_back(std::move(t));
    }

    // The table's first record as python3-dbfread reads it, "X1=..;Y1=..".
    std::string DbfRead(uint16_t typ)
    {
        (void)Arr(typ).mDB->Flush();
        static const char* const kScript = R"(
import sys, dbfread
out = []
for r in dbfread.DBF(sys.argv[1]):
    out.append(';'.join('%s=%s' % (k, 'None' if v is None else '%g' % v) for k, v in r.items()))
print('|'.join(out))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, mPaths[typ]}, out)) << out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out.substr(0, out.find('|'));
    }

    CWRect mSavedWin;
    std::map<uint16_t, std::string> mPaths;
    std::vector<std::unique_ptr<CKyxDbObj>> mTables;
};

TEST_F(FigureTest, CornersComeOutInOneOrderWhicheverWayTheRectangleIsDragged)
{
    const std::vector<XY> expected = {{10, 20}, {10, 50}, {40, 50}, {40, 20}};
    const std::pair<XY, XY> drags[] = {
        {{10, 20}, {40, 50}}, {{40, 50}, {10, 20}}, {{40, 20}, {10, 50}}, {{10, 50}, {40, 20}}};
    for (const auto& [p, q] : drags) {
        auto* r = New<CRctObj>(kRects, 1024);
        ASSERT_EQ(r->CreateFromCorners(CWorldPoint(p.x, p.y), CWorldPoint(q.x, q.y)), 0);
        const std::vector<XY> got = Corners(r);
        ASSERT_EQ(got.size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(got[k].x, expected[k].x) << "corner " << k << " from (" << p.x << "," << p.y << ")";
            EXPECT_EQ(got[k].y, expected[k].y) << "corner " << k << " from (" << p.x << "," << p.y << ")";
        }
        EXPECT_EQ(r->PntSrvr(r->Start())->GetClient(), r);
    }
    EXPECT_EQ(Arr(kRectPoints).Count(), 16);

    // A click without a drag: the corners are appended, the result is -1.
    auto* click = New<CRctObj>(kRects, 1024);
    EXPECT_EQ(click->MakeCorners(CWorldPoint(5.0, 5.0), CWorldPoint(5.0, 5.0)), -1);
}

// An outline with a line type is drawn through the line-type drawer with
// the rectangle's own dash pattern, closed by its first corner; without
// line type or width it is a plain polyline.
TEST_F(FigureTest, AnOutlineTakesTheRectanglesOwnLineType)
{
    auto* r = New<CRctObj>(kRects, 1024);
    ASSERT_EQ(r->CreateFromCorners(CWorldPoint(10.0, 20.0), CWorldPoint(40.0, 50.0)), 0);
    const char dashes[12] = {6, 2, 1, 2};
    r->SetLineType(dashes);
    TakeDrawRecord();
    r->DrawShape(0);
    std::vector<std::string> rec = TakeDrawRecord();
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.back(), "DrawNamedLineTyp 5 use 1 width " + std::to_string(r->LineWidth()) +
                              " pattern 6 2 1 2 0 0 0 0 0 0 0 0");

    r->mPaintFlags &= ~1u;
    ASSERT_EQ(r->LineWidthBits(), 0);
    r->DrawShape(0);
    rec = TakeDrawRecord();
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.back().rfind("HcDevDrawPolyline 5", 0), 0u) << rec.back();
}

TEST_F(FigureTest, ACornerWithoutRoomInThePointManagerLeavesNoPointBehind)
{
    auto* r = New<CRctObj>(kRects, 1024);
    Arr(kRects).mSrvrArr = nullptr;
    EXPECT_EQ(r->MakeCorners(CWorldPoint(0.0, 0.0), CWorldPoint(4.0, 4.0)), 1);
    Arr(kRects).mSrvrArr = &Arr(kRectPoints);
    EXPECT_EQ(Arr(kRectPoints).Count(), 0);
}

TEST_F(FigureTest, DraggingOneCornerRebuildsTheRectangleFromTheOppositeOne)
{
    Table(kRects, "RECT.DBF", 2, 1);
    auto* r = New<CRctObj>(kRects, 1024);
    ASSERT_EQ(r->MakeCorners(CWorldPoint(10.0, 20.0), CWorldPoint(40.0, 50.0)), 0);
    // Corner 1 (10, 50) dragged to (0, 70): corner 3 stays, corners 0 and 2
    // move along one axis each.
    ASSERT_EQ(r->PntSrvr(r->Start() + 1)->MoveBy(CWorldPoint(-10.0, 20.0)), 0);
    const std::vector<XY> got = Corners(r);
    EXPECT_EQ(got[0].x, 0);
    EXPECT_EQ(got[0].y, 20);
    EXPECT_EQ(got[1].x, 0);
    EXPECT_EQ(got[1].y, 70);
    EXPECT_EQ(got[2].x, 40);
    EXPECT_EQ(got[2].y, 70);
    EXPECT_EQ(got[3].x, 40);
    EXPECT_EQ(got[3].y, 20);
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    EXPECT_EQ(DbfRead(kRects), "X1=0;Y1=20;X2=40;Y2=70");

    // Dragged across the opposite corner the order is restored.
    ASSERT_EQ(r->PntSrvr(r->Start())->MoveBy(CWorldPoint(60.0, 60.0)), 0);
    EXPECT_EQ(DbfRead(kRects), "X1=40;Y1=70;X2=60;Y2=80");
}

TEST_F(FigureTest, TableColumnsHoldCornersZeroAndTwoAndTheArcPoints)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Table(kRects, "RECT.DBF", 4, 2);
    Table(kArcs, "ARC.DBF", 4, 1);
    auto* r = New<CRctObj>(kRects, 1024);
    ASSERT_EQ(r->CreateFromCorners(CWorldPoint(30.0, 40.0), CWorldPoint(10.0, 20.0)), 0);
    auto* a = New<CArcObj>(kArcs, 1028);
    ASSERT_EQ(a->CreateFromCorners(CWorldPoint(0.0, 0.0), CWorldPoint(20.0, 10.0)), 0);
    // Only two corners go to the rectangle's table; X3..Y4 stay empty.
    EXPECT_EQ(DbfRead(kRects), "X1=10;Y1=20;X2=30;Y2=40;X3=None;Y3=None;X4=None;Y4=None");
    std::ostringstream arc;
    arc << "X1=0;Y1=0;X2=20;Y2=10;X3=" << G3(a->PntPos(a->Start() + 4)->x) << ";Y3=" << G3(a->PntPos(a->Start() + 4)->y);
    EXPECT_EQ(DbfRead(kArcs).rfind(arc.str(), 0), 0u) << DbfRead(kArcs);

    // Reading: a degenerate record loads with four equal corners and is kept.
    gApplState.ReadingNetz = 1;
    Arr(kRects).mDB->ReadRec(1);
    auto* loaded = dynamic_cast<CRctObj*>(Arr(kRects).AddObj(MakeElement(1024, &Arr(kRects))));
    Arr(kRects).mDB->PutDouble(Arr(kRects).mDB->FldNo("X1"), 7.0);
    Arr(kRects).mDB->PutDouble(Arr(kRects).mDB->FldNo("Y1"), 8.0);
    Arr(kRects).mDB->PutDouble(Arr(kRects).mDB->FldNo("X2"), 7.0);
    Arr(kRects).mDB->PutDouble(Arr(kRects).mDB->FldNo("Y2"), 8.0);
    EXPECT_EQ(loaded->ReadWriteRec(0, Arr(kRects).mDB), 0);
    gApplState.ReadingNetz = 0;
    for (const XY& c : Corners(loaded)) {
        EXPECT_EQ(c.x, 7.0);
        EXPECT_EQ(c.y, 8.0);
    }
    EXPECT_EQ(loaded->IsDeleted(), 0);
}

TEST_F(FigureTest, AreasAreSizesWhateverTheOrderOfTheStoredCorners)
{
    auto* oval = New<COvlObj>(kOvals, 1026);
    ASSERT_EQ(oval->MakeCorners(CWorldPoint(0.0, 0.0), CWorldPoint(2.0, 1.0)), 0);
    EXPECT_NEAR(oval->Area(), 1.5707963, 1e-7);
    auto* r = New<CRctObj>(kRects, 1024);
    ASSERT_EQ(r->MakeCorners(CWorldPoint(0.0, 0.0), CWorldPoint(4.0, 3.0)), 0);
    // Corners as a table may store them: X1 > X2.
    r->PntPos(r->Start())->SetDev(4.0, 0.0);
    r->PntPos(r->Start() + 2)->SetDev(0.0, 3.0);
    EXPECT_DOUBLE_EQ(r->Area(), 12.0);
}

TEST_F(FigureTest, ArcPointsLieOnTheEllipse)
{
    auto* a = New<CArcObj>(kArcs, 1028);
    ASSERT_EQ(a->CreateFromCorners(CWorldPoint(-40.0, -20.0), CWorldPoint(40.0, 20.0)), 0);
    const int32_t s = a->Start() + 4;
    const struct {
        XY at;
    } cases[] = {{{30, 5}}, {{-10, -18}}, {{100, 100}}, {{-3, 1}}};
    for (const auto& c : cases) {
        a->PntPos(s)->SetDev(c.at.x, c.at.y);
        a->BringPointToLine(s);
        const double x = a->PntPos(s)->x / 40.0;
        const double y = a->PntPos(s)->y / 20.0;
        EXPECT_NEAR(x * x + y * y, 1.0, 1e-5) << c.at.x << "," << c.at.y;
        // It stays on the side of the centre it was on.
        EXPECT_GT(a->PntPos(s)->x * c.at.x, 0.0);
    }
    // Straight above the centre: the top of the ellipse, traced.
    a->PntPos(s)->SetDev(0.0, 3.0);
    a->BringPointToLine(s);
    EXPECT_EQ(a->PntPos(s)->y, 20.0);
    a->PntPos(s)->SetDev(0.0, -3.0);
    a->BringPointToLine(s);
    EXPECT_EQ(a->PntPos(s)->y, -20.0);
    EXPECT_EQ(Count(Trace(), "CArcObj::BringPointToLine->bb == 0.f ("), 2);
}

TEST_F(FigureTest, ACornerDragKeepsTheArcPointsInPlaceAndTheTableAgrees)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Table(kArcs, "ARC.DBF", 4, 1);
    auto* a = New<CArcObj>(kArcs, 1028);
    ASSERT_EQ(a->CreateFromCorners(CWorldPoint(0.0, 0.0), CWorldPoint(40.0, 20.0)), 0);
    const XY before[2] = {{a->PntPos(a->Start() + 4)->x, a->PntPos(a->Start() + 4)->y},
                          {a->PntPos(a->Start() + 5)->x, a->PntPos(a->Start() + 5)->y}};
    // Corner 2 from (40, 20) to (80, 60): x scales by 2, y by 3.
    ASSERT_EQ(a->PntSrvr(a->Start() + 2)->MoveBy(CWorldPoint(40.0, 40.0)), 0);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(a->PntPos(a->Start() + 4 + k)->x, before[k].x * 2, 1e-4);
        EXPECT_NEAR(a->PntPos(a->Start() + 4 + k)->y, before[k].y * 3, 1e-4);
    }
    // The record holds the final arc points, as the point manager does.
    std::ostringstream want;
    want.precision(6);
    want << "X1=0;Y1=0;X2=80;Y2=60;X3=" << G3(a->PntPos(a->Start() + 4)->x) << ";Y3=" << G3(a->PntPos(a->Start() + 4)->y)
         << ";X4=" << G3(a->PntPos(a->Start() + 5)->x) << ";Y4=" << G3(a->PntPos(a->Start() + 5)->y);
    EXPECT_EQ(DbfRead(kArcs), want.str());

    // An arc point dragged off the ellipse snaps back onto it, also in the
    // record.
    ASSERT_EQ(a->PntSrvr(a->Start() + 4)->MoveBy(CWorldPoint(5.0, 5.0)), 0);
    const double x = (a->PntPos(a->Start() + 4)->x - 40) / 40;
    const double y = (a->PntPos(a->Start() + 4)->y - 30) / 30;
    EXPECT_NEAR(x * x + y * y, 1.0, 1e-5);
    std::ostringstream x3;
    x3 << "X3=" << G3(a->PntPos(a->Start() + 4)->x) << ";";
    EXPECT_NE(DbfRead(kArcs).find(x3.str()), std::string::npos) << DbfRead(kArcs);
}

TEST_F(FigureTest, ArcsCloseTogetherAreNotDrawnAndArcsLeavingTheViewAreLines)
{
    auto* a = New<CArcObj>(kArcs, 1028);
    ASSERT_EQ(a->CreateFromCorners(CWorldPoint(0.0, 0.0), CWorldPoint(100.0, 50.0)), 0);
    const int32_t s = a->Start() + 4;
    TakeDrawRecord();
    // Inside the view: the kit's arc.
    EXPECT_EQ(a->DrawShape(0), -1); // no window to draw on
    std::vector<std::string> rec = TakeDrawRecord();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].rfind("xvt_dwin_draw_arc", 0), 0u) << rec[0];

    // Ends within one pixel: nothing.
    a->PntPos(s + 1)->SetDev(a->PntPos(s)->x + 1, a->PntPos(s)->y - 1);
    EXPECT_EQ(a->DrawShape(0), 0);
    EXPECT_TRUE(TakeDrawRecord().empty());

    // A corner outside the view: a straight line between the ends.
    a->PntPos(s + 1)->SetDev(100.0, 25.0);
    gApplWin.WinRect.Set(-10, -10, 60, 60, GSS);
    a->DrawShape(0);
    rec = TakeDrawRecord();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].rfind("HcDevDrawPolyline 2", 0), 0u) << rec[0];

    // Too few points in the manager: nothing, and nothing read past it.
    Arr(kArcPoints).RemoveLast();
    EXPECT_EQ(a->DrawShape(0), 0);
    EXPECT_TRUE(TakeDrawRecord().empty());
}

// The corners of a figure after a transformation, against shapely's
// envelope of the same corners rotated the same way.
TEST_F(FigureTest, ARotatedRectangleBecomesTheAxisParallelBoxOfItsCorners)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    auto* r = New<CRctObj>(kRects, 1024);
    ASSERT_EQ(r->MakeCorners(CWorldPoint(10.0, 0.0), CWorldPoint(30.0, 10.0)), 0);
    const double c = std::cos(M_PI / 4);
    const CPointTransform rotate(0.0, 0.0, c, c); // mode 2: 45 degrees about the origin
    CWorldPoint off;
    r->TransformPos(&off, rotate);
    EXPECT_EQ(off.x, 0.0);
    EXPECT_EQ(off.y, 0.0);
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      "from shapely.geometry import box\n"
                                      "from shapely import affinity\n"
                                      "e = affinity.rotate(box(10, 0, 30, 10), 45, origin=(0, 0)).envelope\n"
                                      "print('%.3f %.3f %.3f %.3f' % e.bounds)\n"},
                                     out))
        << out;
    double b[4];
    std::istringstream(out) >> b[0] >> b[1] >> b[2] >> b[3];
    const std::vector<XY> got = Corners(r);
    EXPECT_NEAR(got[0].x, b[0], 1e-3);
    EXPECT_NEAR(got[0].y, b[1], 1e-3);
    EXPECT_NEAR(got[2].x, b[2], 1e-3);
    EXPECT_NEAR(got[2].y, b[3], 1e-3);
    EXPECT_EQ(got[1].x, got[0].x);
    EXPECT_EQ(got[1].y, got[2].y);
    EXPECT_EQ(got[3].x, got[2].x);
    EXPECT_EQ(got[3].y, got[0].y);
}

TEST_F(FigureTest, ScalingWithShiftIsUniform)
{
    for (int shift : {0, 1}) {
        auto* r = New<CRctObj>(kRects, 1024);
        ASSERT_EQ(r->MakeCorners(CWorldPoint(0.0, 0.0), CWorldPoint(10.0, 10.0)), 0);
        gModes.OpModes[1]->mDownModifier = shift;
        CPointTransform scale(0);
        scale.mA = 2.0f;
        scale.mB = 3.0f;
        CWorldPoint off;
        r->TransformPos(&off, scale);
        const std::vector<XY> got = Corners(r);
        EXPECT_DOUBLE_EQ(got[2].x - got[0].x, 20.0) << "shift " << shift;
        EXPECT_DOUBLE_EQ(got[2].y - got[0].y, shift ? 20.0 : 30.0) << "shift " << shift;
    }
}

TEST_F(FigureTest, CornerPointsShowTheCursorOfTheirNumber)
{
    Make(21, "PICTPOINT", 1021);
    for (int k = 0; k < 6; ++k)
        Arr(21).AddObj(MakeElement(1021, &Arr(21)));
    const int expected[] = {220, 221, 220, 221, 220, 221};
    for (int n = 1; n <= 6; ++n) {
        auto* p = dynamic_cast<CPptObj*>(Arr(21).GetObj(n));
        p->mPos.SetDev(100.0 * n, 0.0);
        CWorldPoint at(100.0 * n, 0.0);
        EXPECT_EQ(p->HitCode(&at), expected[n - 1]) << n;
        CWorldPoint away(100.0 * n + 50, 0.0);
        EXPECT_EQ(p->HitCode(&away), 0) << n;
    }
}

TEST_F(FigureTest, DraggingACornerPreviewsTheShapeAndKeepsTheAspectWithShift)
{
    auto* r = New<CRctObj>(kRects, 1024);
    ASSERT_EQ(r->MakeCorners(CWorldPoint(0.0, 0.0), CWorldPoint(40.0, 20.0)), 0);
    auto* corner = dynamic_cast<CPptObj*>(r->PntSrvr(r->Start() + 2));
    ASSERT_NE(corner, nullptr);
    CWorldPoint off;
    // Without Shift the corner follows the mouse.
    corner->BeginMove(CWorldPoint(40.0, 20.0));
    corner->DragMove(&off, CWorldPoint(60.0, 50.0), 0);
    corner->EndMove(&off);
    EXPECT_EQ(off.x, 20.0);
    EXPECT_EQ(off.y, 30.0);
    // With Shift the rectangle from the opposite corner stays square
    // (aspect factor 1).
    gModes.OpModes[1]->mDownModifier = 1;
    TakeDrawRecord();
    corner->BeginMove(CWorldPoint(40.0, 20.0));
    corner->DragMove(&off, CWorldPoint(60.0, 50.0), 0);
    std::vector<std::string> rec = TakeDrawRecord();
    corner->EndMove(&off);
    EXPECT_EQ(std::fabs(40.0 + off.x), std::fabs(20.0 + off.y)) << off.x << " " << off.y;
    bool rubberRect = false;
    for (const std::string& line : rec)
        rubberRect = rubberRect || line.rfind("DrawRubberRect ", 0) == 0;
    EXPECT_TRUE(rubberRect);

    // An arc: its start point shows a line from the centre, its corner an
    // ellipse.
    auto* a = New<CArcObj>(kArcs, 1028);
    ASSERT_EQ(a->CreateFromCorners(CWorldPoint(0.0, 0.0), CWorldPoint(40.0, 20.0)), 0);
    gModes.OpModes[1]->mDownModifier = 0;
    const struct {
        int point;
        int expectedPoints;
    } cases[] = {{4, 2}, {2, 49}};
    for (const auto& c : cases) {
        auto* p = dynamic_cast<CPptObj*>(a->PntSrvr(a->Start() + c.point));
        ASSERT_NE(p, nullptr);
        p->BeginMove(p->mPos);
        TakeDrawRecord();
        p->DragMove(&off, CWorldPoint(p->mPos.x + 5, p->mPos.y + 5), 0);
        rec = TakeDrawRecord();
        p->EndMove(&off);
        const std::string want = "HcDevDrawXorPolyline " + std::to_string(c.expectedPoints);
        bool found = false;
        for (const std::string& line : rec)
            found = found || line.rfind(want, 0) == 0;
        EXPECT_TRUE(found) << "point " << c.point;
    }
}

} // namespace
