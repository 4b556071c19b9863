// The scale mode: it needs several selected objects, its handle test is
// strict at the outer bound and inclusive inside, dragging the inside
// moves the selection and an edge or a corner scales it about the
// opposite side, the frame of the next gesture is the released one, and a
// frame dragged flat changes nothing.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/ScaleMode.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "platform/kit/WinState.h"

#include <utility>
#include <vector>

namespace {

constexpr int kScaleMode = 157;

class ScaleModeTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        OpenNet('W', {NodeRow("K1", 100, 100), NodeRow("K2", 300, 100), NodeRow("K3", 200, 250)}, {});
        ASSERT_FALSE(HasFatalFailure());
        SetView();
        mAt = {{100, 100}, {300, 100}, {200, 250}};
        for (int n = 1; n <= 3; ++n) {
            Place(n, mAt[size_t(n - 1)].first, mAt[size_t(n - 1)].second);
            Kno(n)->SetShown(1);
        }
        ASSERT_EQ(0, CreateOpModes());
    }
    void TearDown() override
    {
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
        SetOpMode(d_None);
        DeleteOpModes();
        DrawWindowFixture::TearDown();
    }
    void Select(int count)
    {
        for (int n = 1; n <= count; ++n)
            Kno(n)->SetSelected(1);
        mNetz->UpdateSelection();
    }
    CScaleMode& Mode() { return dynamic_cast<CScaleMode&>(*gModes.CurMode); }
    static void Send(EVENT_TYPE type, int x, int y, bool down, bool shift = false)
    {
        EVENT ev = MakeEvent(type);
        ev.v.mouse.where = PNT{int32_t(gApplWin.GSSyMax - y), int32_t(x)};
        ev.v.mouse.shift = shift;
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, down);
        gModes.CurMode->MouseHandler(NULL_WIN, &ev);
    }
    // Points at (x0, y0), presses, drags to (x1, y1) and releases.
    static void Drag(int x0, int y0, int x1, int y1, bool shift = false)
    {
        Send(E_MOUSE_MOVE, x0, y0, false);
        Send(E_MOUSE_DOWN, x0, y0, true, shift);
        Send(E_MOUSE_MOVE, (x0 + x1) / 2, (y0 + y1) / 2, true, shift);
        Send(E_MOUSE_MOVE, x1, y1, true, shift);
        Send(E_MOUSE_UP, x1, y1, false, shift);
    }
    void ExpectAt(int n, double x, double y)
    {
        EXPECT_NEAR(x, Kno(n)->mPos.x, 1e-3) << "node " << n;
        EXPECT_NEAR(y, Kno(n)->mPos.y, 1e-3) << "node " << n;
    }

    std::vector<std::pair<double, double>> mAt;
};

TEST_F(ScaleModeTest, FewerThanTwoSelectedObjectsKeepTheStandardMode)
{
    Select(1);
    SetOpMode(kScaleMode);
    EXPECT_EQ(d_None, gModes.CurOpMode);
    ASSERT_STRNE("", GetStr1(1400));
    EXPECT_NE(TraceText().find(GetStr1(1400)), std::string::npos);
}

TEST_F(ScaleModeTest, HandlesAreStrictOutsideAndInclusiveInside)
{
    Select(3);
    SetOpMode(kScaleMode);
    ASSERT_EQ(kScaleMode, gModes.CurOpMode);
    CScaleMode& mode = Mode();
    mode.mTestFrame = {100, 100, 200, 300};
    struct Case {
        int x, y, handle, side;
    } cases[] = {
        {95, 150, 0, 0},   {96, 150, 217, 1},  {104, 150, 217, 1}, {105, 150, 219, 0}, {295, 195, 219, 0},
        {304, 150, 217, 0}, {305, 150, 0, 0},  {200, 95, 0, 0},    {200, 96, 218, 0},  {200, 204, 218, 1},
        {200, 205, 0, 0},  {100, 100, 220, 1}, {100, 200, 221, 1}, {300, 100, 221, 0}, {300, 200, 220, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.handle, mode.GetCursor(CWorldPoint(c.x, c.y))) << c.x << "," << c.y;
        EXPECT_EQ(c.side, mode.mHandleSide) << c.x << "," << c.y;
    }
}

TEST_F(ScaleModeTest, DraggingTheInsideMovesWithoutScaling)
{
    Select(3);
    SetOpMode(kScaleMode);
    ASSERT_EQ(kScaleMode, gModes.CurOpMode);
    const ScaleFrame start = Mode().mStartFrame;
    EXPECT_LT(start.T, 100);
    EXPECT_GT(start.B, 250);
    Drag(200, 150, 230, 170);
    for (int n = 1; n <= 3; ++n)
        ExpectAt(n, mAt[size_t(n - 1)].first + 30, mAt[size_t(n - 1)].second + 20);
    const ScaleFrame moved = Mode().mStartFrame;
    EXPECT_EQ(start.L + 30, moved.L);
    EXPECT_EQ(start.R + 30, moved.R);
    EXPECT_EQ(start.T + 20, moved.T);
    EXPECT_EQ(start.B + 20, moved.B);
    EXPECT_EQ(100, GetIsSelect()) << "still selected";
}

TEST_F(ScaleModeTest, AnEdgeOrCornerScalesAboutTheOppositeSide)
{
    Select(3);
    SetOpMode(kScaleMode);
    ASSERT_EQ(kScaleMode, gModes.CurOpMode);
    const ScaleFrame s = Mode().mStartFrame;
    const int mid = (s.T + s.B) / 2;
    const int w = s.R - s.L;
    // The right edge twice as far from the left one: x doubles about L.
    Drag(s.R, mid, s.R + w, mid);
    for (int n = 1; n <= 3; ++n)
        ExpectAt(n, s.L + (mAt[size_t(n - 1)].first - s.L) * 2, mAt[size_t(n - 1)].second);
    // The released frame is the next gesture's: its right edge is a handle.
    const ScaleFrame f = Mode().mStartFrame;
    EXPECT_EQ(s.R + w, f.R);
    EXPECT_EQ(s.L, f.L);
    EXPECT_EQ(217, Mode().GetCursor(CWorldPoint(f.R, mid)));

    // The B-R corner halved in both directions about the T-L corner.
    const std::vector<std::pair<double, double>> before = {
        {Kno(1)->mPos.x, Kno(1)->mPos.y}, {Kno(2)->mPos.x, Kno(2)->mPos.y}, {Kno(3)->mPos.x, Kno(3)->mPos.y}};
    const int h = f.B - f.T, w2 = f.R - f.L;
    Drag(f.R, f.B, f.R - w2 / 2, f.B - h / 2);
    const double fx = double(w2 - w2 / 2) / w2, fy = double(h - h / 2) / h;
    for (int n = 1; n <= 3; ++n)
        ExpectAt(n, f.L + (before[size_t(n - 1)].first - f.L) * fx, f.T + (before[size_t(n - 1)].second - f.T) * fy);
}

TEST_F(ScaleModeTest, ShiftKeepsTheProportionsGestureAfterGesture)
{
    Select(3);
    SetOpMode(kScaleMode);
    ASSERT_EQ(kScaleMode, gModes.CurOpMode);
    const ScaleFrame s = Mode().mStartFrame;
    const double aspect = double(s.B - s.T) / (s.R - s.L);
    // The right edge half a width further: the height follows.
    Drag(s.R, (s.T + s.B) / 2, s.R + (s.R - s.L) / 2, (s.T + s.B) / 2, true);
    const ScaleFrame f = Mode().mStartFrame;
    EXPECT_GT(f.R - f.L, s.R - s.L);
    EXPECT_NEAR(aspect, double(f.B - f.T) / (f.R - f.L), 0.01);
    EXPECT_EQ(s.T, f.T) << "scaled about the T-L corner";
    ExpectAt(1, s.L + (100 - s.L) * double(f.R - f.L) / (s.R - s.L),
             s.T + (100 - s.T) * double(f.B - f.T) / (s.B - s.T));
    // The next gesture, on the B edge, keeps the same proportions.
    Drag((f.L + f.R) / 2, f.B, (f.L + f.R) / 2, f.B + 40, true);
    const ScaleFrame g = Mode().mStartFrame;
    EXPECT_EQ(f.B + 40, g.B);
    EXPECT_NEAR(aspect, double(g.B - g.T) / (g.R - g.L), 0.01);
}

TEST_F(ScaleModeTest, AFrameDraggedFlatOrOverChangesNothing)
{
    Select(3);
    SetOpMode(kScaleMode);
    ASSERT_EQ(kScaleMode, gModes.CurOpMode);
    const ScaleFrame s = Mode().mStartFrame;
    const int mid = (s.T + s.B) / 2;
    const struct {
        int to;
        const char* what;
    } drags[] = {{s.L, "flat"}, {s.L - 40, "turned over"}};
    for (const auto& d : drags) {
        Drag(s.R, mid, d.to, mid);
        for (int n = 1; n <= 3; ++n)
            ExpectAt(n, mAt[size_t(n - 1)].first, mAt[size_t(n - 1)].second);
        const ScaleFrame f = Mode().mStartFrame;
        EXPECT_EQ(s.L, f.L) << d.what;
        EXPECT_EQ(s.R, f.R) << d.what;
    }
}

} // namespace
