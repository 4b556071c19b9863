// The lasso: the outline scan gives one crossing per unit step of x in x
// order, a free-hand lasso selects what lies inside and returns to the
// standard mode, Ctrl toggles against the kept selection, and a long
// gesture keeps its first 9996 points.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "platform/kit/WinState.h"

#include <algorithm>
#include <vector>

namespace {

TEST(LassoLine, OneCrossingPerStepOfXSortedByX)
{
    // A square 10 wide, a triangle and an outline of 2,000 edges.
    std::vector<std::pair<std::vector<int>, std::vector<int>>> outlines = {
        {{0, 10, 10, 0}, {0, 0, 10, 10}},
        {{0, 20, 10}, {0, 0, 15}},
    };
    std::vector<int> zx, zy;
    for (int i = 0; i < 2000; ++i) {
        zx.push_back(i % 2 ? 400 : 0);
        zy.push_back(i);
    }
    outlines.emplace_back(zx, zy);
    for (const auto& [x, y] : outlines) {
        SCOPED_TRACE(x.size());
        const long scan = LassoScanLength(x.data(), y.data(), int(x.size()));
        std::vector<int> keys(size_t(scan) + 5), others(size_t(scan) + 5);
        const int n = GetLassoLine(x.data(), y.data(), int(x.size()), keys.data(), others.data(), int(keys.size()));
        ASSERT_GT(n, 0);
        EXPECT_LE(n, scan + 1);
        EXPECT_TRUE(std::is_sorted(keys.begin() + 1, keys.begin() + n + 1));
    }
    // Inside the square: the centre column has its bottom and top edge.
    const int sx[] = {0, 10, 10, 0}, sy[] = {0, 0, 10, 10};
    int keys[30], others[30];
    const int n = GetLassoLine(sx, sy, 4, keys, others, 30);
    EXPECT_EQ(21, n);
    EXPECT_EQ(1, PointInLasso(CWorldPoint(5, 5), 1, n, keys, others));
    EXPECT_EQ(0, PointInLasso(CWorldPoint(5, 15), 1, n, keys, others));
    EXPECT_EQ(0, PointInLasso(CWorldPoint(15, 5), 1, n, keys, others));
    // Too little room is refused, not overrun.
    EXPECT_EQ(-1, GetLassoLine(sx, sy, 4, keys, others, 10));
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
    // A lasso around (cx, cy), 50 units each way.
    void LassoAround(int cx, int cy, bool control)
    {
        SetOpMode(156);
        ASSERT_EQ(156, gModes.CurOpMode);
        Send(E_MOUSE_DOWN, cx - 50, cy - 50, control);
        for (auto [x, y] : {std::pair{cx + 50, cy - 50}, {cx + 50, cy + 50}, {cx - 50, cy + 50}, {cx - 50, cy - 49}})
            Send(E_MOUSE_MOVE, x, y, control);
        Send(E_MOUSE_UP, cx - 50, cy - 49, control);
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
