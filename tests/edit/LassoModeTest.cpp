// The lasso: the outline is scanned along the axis it travels less along,
// one crossing per unit step in that axis's order; a free-hand lasso
// selects what lies inside and returns to the standard mode, Ctrl toggles
// against the kept selection, and a long gesture keeps its first 9996
// points.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "platform/kit/WinState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The crossings of an outline scanned along the axis of the smaller step
// sum: one per unit step, sorted, never more than the room they are given.
TEST(LassoLine, TheScanGoesAlongTheAxisOfTheSmallerStepSum)
{
    struct Case {
        const char* name;
        std::vector<int> x, y;
        int alongX;
        long scanLength;
    };
    std::vector<Case> cases = {
        {"tall", {0, 10, 10, 0}, {0, 0, 100, 100}, 1, 20},
        {"wide", {0, 100, 100, 0}, {0, 0, 10, 10}, 0, 20},
        {"triangle", {0, 20, 10}, {0, 0, 15}, 0, 30},
    };
    // 2,000 edges zigzagging 400 across while climbing one unit each.
    Case zigzag{"zigzag", {}, {}, 0, 2 * 1999};
    for (int i = 0; i < 2000; ++i) {
        zigzag.x.push_back(i % 2 ? 400 : 0);
        zigzag.y.push_back(i);
    }
    cases.push_back(zigzag);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = int(c.x.size());
        EXPECT_EQ(c.alongX, LassoScansAlongX(c.x.data(), c.y.data(), n));
        const long scan = LassoScanLength(c.x.data(), c.y.data(), n);
        EXPECT_EQ(c.scanLength, scan);
        const std::vector<int>& along = c.alongX ? c.x : c.y;
        const std::vector<int>& across = c.alongX ? c.y : c.x;
        std::vector<int> keys(size_t(scan) + 5), others(size_t(scan) + 5);
        const int k = GetLassoLine(along.data(), across.data(), n, keys.data(), others.data(), int(keys.size()));
        ASSERT_GT(k, 0);
        // One crossing per unit step, and the first point once more when
        // the closing segment does not move along the scan axis.
        EXPECT_GE(k, scan);
        EXPECT_LE(k, scan + 1);
        EXPECT_TRUE(std::is_sorted(keys.begin() + 1, keys.begin() + k + 1));
        EXPECT_EQ(*std::min_element(along.begin(), along.end()), keys[1]);
        EXPECT_EQ(*std::max_element(along.begin(), along.end()), keys[size_t(k)]);
    }
}

// The inside test reads the crossings by columns after a scan along x and
// by rows after a scan along y.
TEST(LassoLine, TheInsideTestFollowsTheScanAxis)
{
    int keys[30], others[30];
    // Tall: scanned along x, columns.
    const int tx[] = {0, 10, 10, 0}, ty[] = {0, 0, 100, 100};
    int n = GetLassoLine(tx, ty, 4, keys, others, 30);
    ASSERT_EQ(21, n);
    EXPECT_EQ(1, PointInLasso(CWorldPoint(5, 50), 1, n, keys, others));
    EXPECT_EQ(0, PointInLasso(CWorldPoint(5, 150), 1, n, keys, others));
    EXPECT_EQ(0, PointInLasso(CWorldPoint(15, 50), 1, n, keys, others));
    // Wide: scanned along y, rows.
    const int wx[] = {0, 100, 100, 0}, wy[] = {0, 0, 10, 10};
    n = GetLassoLine(wy, wx, 4, keys, others, 30);
    ASSERT_EQ(20, n);
    EXPECT_EQ(1, PointInLasso(CWorldPoint(50, 5), 0, n, keys, others));
    EXPECT_EQ(0, PointInLasso(CWorldPoint(150, 5), 0, n, keys, others));
    EXPECT_EQ(0, PointInLasso(CWorldPoint(50, 15), 0, n, keys, others));
    // Too little room is refused, not overrun.
    EXPECT_EQ(-1, GetLassoLine(wy, wx, 4, keys, others, 10));
}

class LassoModeTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        OpenNet('W', {NodeRow("K1", 100, 100), NodeRow("K2", 300, 100)}, {});
        ASSERT_FALSE(HasFatalFailure());
        SetView();
        Place(1, 100, 100);
        Place(2, 300, 100);
        for (int n = 1; n <= 2; ++n)
            Kno(n)->SetShown(1);
        ASSERT_EQ(0, CreateOpModes());
    }
    void TearDown() override
    {
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
        DeleteOpModes();
        DrawWindowFixture::TearDown();
    }
    static void Send(EVENT_TYPE type, int x, int y, bool control)
    {
        EVENT ev = MakeEvent(type);
        ev.v.mouse.where = PNT{int32_t(gApplWin.GSSyMax - y), int32_t(x)};
        ev.v.mouse.control = control;
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, type != E_MOUSE_UP);
        gModes.CurMode->MouseHandler(NULL_WIN, &ev);
    }
    // A lasso around (cx, cy), 50 units each way unless told otherwise.
    void LassoAround(int cx, int cy, bool control, int halfW = 50, int halfH = 50)
    {
        SetOpMode(156);
        ASSERT_EQ(156, gModes.CurOpMode);
        Send(E_MOUSE_DOWN, cx - halfW, cy - halfH, control);
        for (auto [x, y] : {std::pair{cx + halfW, cy - halfH},
                            {cx + halfW, cy + halfH},
                            {cx - halfW, cy + halfH},
                            {cx - halfW, cy - halfH + 1}})
            Send(E_MOUSE_MOVE, x, y, control);
        Send(E_MOUSE_UP, cx - halfW, cy - halfH + 1, control);
    }
    bool Sel(int n) { return Kno(n)->Selected() != 0; }
};

TEST_F(LassoModeTest, ALassoSelectsWhatLiesInsideAndControlToggles)
{
    LassoAround(100, 100, false);
    EXPECT_TRUE(Sel(1));
    EXPECT_FALSE(Sel(2));
    EXPECT_EQ(d_None, gModes.CurOpMode) << "back in the standard mode";
    // Without Ctrl the old selection goes; with it, it stays and the
    // inside toggles.
    LassoAround(300, 100, false);
    EXPECT_FALSE(Sel(1));
    EXPECT_TRUE(Sel(2));
    LassoAround(100, 100, true);
    EXPECT_TRUE(Sel(1));
    EXPECT_TRUE(Sel(2));
    LassoAround(100, 100, true);
    EXPECT_FALSE(Sel(1));
    EXPECT_TRUE(Sel(2));
}

// A wide lasso is scanned along y and a tall one along x; either way it
// takes exactly the nodes inside it.
TEST_F(LassoModeTest, WideAndTallLassosSelectWhatLiesInside)
{
    struct Case {
        const char* name;
        int cx, cy, halfW, halfH;
        const char* axis;
        bool k1, k2;
    } cases[] = {
        {"wide around both", 200, 100, 150, 20, "nach Y-Werten", true, true},
        {"wide beside both", 200, 160, 150, 20, "nach Y-Werten", false, false},
        {"tall around K2", 300, 100, 20, 150, "nach X-Werten", false, true},
        {"tall between", 200, 100, 20, 150, "nach X-Werten", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t traced = TraceText().size();
        LassoAround(c.cx, c.cy, false, c.halfW, c.halfH);
        EXPECT_NE(std::string::npos, TraceText().find(c.axis, traced));
        EXPECT_EQ(c.k1, Sel(1));
        EXPECT_EQ(c.k2, Sel(2));
        EXPECT_EQ(d_None, gModes.CurOpMode);
    }
}

TEST_F(LassoModeTest, ALongLassoKeepsItsFirst9996Points)
{
    SetOpMode(156);
    auto& lasso = dynamic_cast<CLassoMode&>(*gModes.CurMode);
    Send(E_MOUSE_DOWN, 0, 0, false);
    for (int i = 1; i <= 10050; ++i)
        Send(E_MOUSE_MOVE, i % 500, i / 500 + (i % 2), false);
    EXPECT_EQ(CLassoMode::kLassoPoints, lasso.mLassoCount);
    EXPECT_EQ(0, lasso.mLassoActive);
    Send(E_MOUSE_UP, 0, 0, false);
    EXPECT_EQ(d_None, gModes.CurOpMode);
}

} // namespace

namespace {

// Return finishes the polygon being entered only while the polygon mode
// is current; elsewhere a started polygon is left alone.
TEST_F(LassoModeTest, ReturnFinishesAPolygonOnlyInThePolygonMode)
{
    auto* poly = dynamic_cast<CPolyInputMode*>(gModes.OpModes[POLYINPUT_MODE].get());
    if (!poly)
        GTEST_SKIP() << "this network has no polygon type";
    ASSERT_EQ(d_None, gModes.CurOpMode);
    poly->mPolyStarted = 1;
    EXPECT_EQ(-1, FinishPolygon());
    EXPECT_EQ(1, poly->mPolyStarted) << "not finished outside its mode";
    poly->mPolyStarted = 0;
    EXPECT_EQ(-1, poly->FinishPolygon()) << "nothing started";
}

} // namespace

namespace {

// The outline input modes over a network with polygon, rectangle and oval
// tables: undo recording is held off from a polygon's first point until it
// is closed, and Shift makes a rectangle a square and an oval a circle.
class OutlineInputTest : public LassoModeTest {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        std::string fields = "ZOLVEXID C(24); PNTCOUNT N(6,0)";
        for (int k = 1; k <= 8; ++k)
            fields += "; X" + std::to_string(k) + " N(12,3); Y" + std::to_string(k) + " N(12,3)";
        OpenNet('W', {NodeRow("K1", 100, 100), NodeRow("K2", 300, 100)}, {});
        ASSERT_FALSE(HasFatalFailure());
        // The tables come once the network is open, as a network without
        // such objects gets them on the first input.
        const char* corners = "ZOLVEXID C(24); X1 N(12,3); Y1 N(12,3); X2 N(12,3); Y2 N(12,3)";
        zlxtest::WriteDbfTables(mDir, {{"XTEST.POL", fields, {}},
                                       {"XTEST.RCT", corners, {}},
                                       {"XTEST.OVL", corners, {}}});
        ASSERT_FALSE(HasFatalFailure());
        SetView();
        Place(1, 100, 100);
        Place(2, 300, 100);
        for (int n = 1; n <= 2; ++n)
            Kno(n)->SetShown(1);
        ClearUndo();
        ASSERT_EQ(0, CreateOpModes());
    }
    void TearDown() override
    {
        ClearUndo();
        LassoModeTest::TearDown();
    }
};

TEST_F(OutlineInputTest, UndoStaysOffUntilThePolygonIsFinished)
{
    SetOpMode(POLYINPUT_MODE);
    ASSERT_EQ(POLYINPUT_MODE, gModes.CurOpMode) << TraceText();
    auto& mode = dynamic_cast<CPolyInputMode&>(*gModes.CurMode);
    CKyxObjArr* polygons = mNetz->Obj(POLYGONMNGR);
    for (auto [x, y] : {std::pair{10, 10}, {200, 10}, {200, 150}}) {
        Send(E_MOUSE_DOWN, x, y, false);
        Send(E_MOUSE_UP, x, y, false);
        EXPECT_EQ(1, mode.mPolyStarted);
        EXPECT_EQ(1, gUndoRecorder.UndoOff) << "undo stays off while the polygon takes points";
    }
    ASSERT_EQ(1, polygons->Count()) << TraceText();
    EXPECT_EQ(0, FinishPolygon());
    EXPECT_EQ(0, mode.mPolyStarted);
    EXPECT_EQ(0, gUndoRecorder.UndoOff);
    EXPECT_EQ(-1, FinishPolygon()) << "nothing left to finish";
}

// Dragged from (100, 100) to (180, 130): with Shift the rectangle and the
// oval get equal sides, without it they keep the drag's.
TEST_F(OutlineInputTest, ShiftMakesASquareAndACircle)
{
    for (int mngr : {int(RECTMNGR), int(OVALMNGR)})
        for (bool shift : {false, true}) {
            SCOPED_TRACE(std::to_string(mngr) + (shift ? " with Shift" : ""));
            SetOpMode(mngr);
            ASSERT_EQ(mngr, gModes.CurOpMode) << TraceText();
            CKyxObjArr* arr = mNetz->Obj(uint16_t(mngr));
            const int32_t before = arr->Count();
            EVENT ev = MakeEvent(E_MOUSE_DOWN);
            for (auto [type, x, y] : {std::tuple{E_MOUSE_DOWN, 100, 100}, {E_MOUSE_MOVE, 180, 130},
                                      {E_MOUSE_UP, 180, 130}}) {
                ev = MakeEvent(type);
                ev.v.mouse.where = PNT{int32_t(gApplWin.GSSyMax - y), int32_t(x)};
                ev.v.mouse.shift = shift;
                kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, type != E_MOUSE_UP);
                gModes.CurMode->MouseHandler(NULL_WIN, &ev);
            }
            ASSERT_EQ(before + 1, arr->Count()) << TraceText();
            auto* rect = dynamic_cast<CRectObj*>(arr->GetObj(arr->Count()));
            ASSERT_NE(nullptr, rect);
            const CWorldPoint* a = rect->PntPos(rect->Start());
            const CWorldPoint* c = rect->PntPos(rect->Start() + 2);
            ASSERT_TRUE(a && c);
            const int w = std::abs(c->IntX() - a->IntX());
            const int h = std::abs(c->IntY() - a->IntY());
            if (shift) {
                EXPECT_EQ(w, h);
                EXPECT_GT(w, 0);
            } else {
                EXPECT_EQ(80, w);
                EXPECT_EQ(30, h);
            }
            // The new object keeps its corners in its record.
            CFldRef x2("X2");
            EXPECT_NE(0.0, rect->dGetFld(x2));
            SetOpMode(d_None);
        }
}

// One selected polygon of 2,000 edges, each long enough to give ten
// outline points (twice the room of a free-hand lasso): the lasso starts
// from it at once, takes every point without overrunning its room, selects
// K1 inside and not K2 outside, and leaves the standard mode current.
TEST_F(OutlineInputTest, ALassoFromAPolygonOf2000EdgesSelectsWhatLiesInside)
{
    SetOpMode(POLYINPUT_MODE); // prepares the polygon type
    SetOpMode(d_None);
    CKyxObjArr* polygons = mNetz->Obj(POLYGONMNGR);
    ASSERT_NE(nullptr, polygons);
    auto* pol = dynamic_cast<CPolObj*>(polygons->AddObj(MakeElement(1020, polygons)));
    ASSERT_NE(nullptr, pol);
    ASSERT_EQ(0, pol->Activate());
    constexpr int kEdges = 2000;
    constexpr double kRadius = 3500; // edges of 11 pixels
    pol->mPntCount = kEdges;
    ASSERT_EQ(0, pol->AppendPoints());
    for (int k = 0; k < kEdges; ++k) {
        const double a = 2 * M_PI * k / kEdges;
        pol->PntPos(pol->Start() + k)->SetDev(100 + kRadius * std::cos(a), 100 + kRadius * std::sin(a));
    }
    Place(2, 4000, 100);
    Kno(1)->SetSelected(0);
    Kno(2)->SetSelected(0);
    pol->SetSelected(1);
    mNetz->UpdateSelection();
    const size_t traced = TraceText().size();
    SetOpMode(156);
    EXPECT_EQ(d_None, gModes.CurOpMode);
    EXPECT_TRUE(Sel(1)) << TraceText().substr(traced);
    EXPECT_FALSE(Sel(2));
    EXPECT_EQ(std::string::npos, TraceText().find("k < DestX.Count()"));
}

} // namespace
