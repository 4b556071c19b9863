// Placing windows inside the task window and dialogs near the remembered
// mouse position, on the headless kit's fixed metrics (frame 4 x 4,
// caption 23, horizontal scroll bar 17).
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

namespace {

using namespace zlxtest;

constexpr int kFrame = 4;
constexpr int kCaption = 23;
constexpr int kHScroll = 17;
// The dialog's client size.
constexpr int kW = 300;
constexpr int kH = 200;

class WinPlace : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        PlaceTask({100, 200, 900, 1400});
        const RCT rct{0, 0, kH, kW};
        mDlg = xvt_win_create(WD_MODELESS, &rct, "Dialog", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        ASSERT_NE(NULL_WIN, mDlg);
        SetDlgPosFromEvent(NULL_WIN, nullptr);
    }
    void TearDown() override
    {
        SetDlgPosFromEvent(NULL_WIN, nullptr);
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    static WINDOW Task() { return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)); }
    static WINDOW Screen() { return reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)); }
    // The headless task window has no frame: its outer rectangle is this.
    static void PlaceTask(const RCT& rct) { xvt_vobj_move(Task(), &rct); }

    // The dialog's client top-left on the screen and its size.
    RCT DlgOnScreen() const
    {
        RCT client{};
        xvt_vobj_get_client_rect(mDlg, &client);
        PNT origin{};
        xvt_vobj_translate_points(mDlg, Screen(), &origin, 1);
        return {origin.v, origin.h, origin.v + client.bottom, origin.h + client.right};
    }

    WINDOW mDlg = NULL_WIN;
};

TEST_F(WinPlace, MoveInsideTaskWindowClampsToItsEdges)
{
    struct Case {
        const char* what;
        RCT task;
        int x, y;
        int left, top;
    };
    const Case cases[] = {
        {"inside stays", {100, 200, 900, 1400}, 500, 400, 500, 400},
        {"far right ends at the right edge less the frame", {100, 200, 900, 1400}, 5000, 400, 1400 - kW - kFrame, 400},
        {"far below ends above frame and scroll bar", {100, 200, 900, 1400}, 500, 5000, 500, 900 - kH - kFrame - kHScroll},
        {"left and above the screen: frame and caption stay free", {100, 200, 900, 1400}, -50, -50, kFrame,
         kFrame + kCaption},
        {"a task window past the screen's top-left edge moves the limit with it", {-8, -8, 800, 1200}, -50, -50,
         kFrame - 8, -8 + kFrame + kCaption},
    };
    for (const Case& c : cases) {
        PlaceTask(c.task);
        MoveWinInsideTaskWin(mDlg, c.x, c.y);
        const RCT got = DlgOnScreen();
        EXPECT_EQ(c.left, got.left) << c.what;
        EXPECT_EQ(c.top, got.top) << c.what;
        EXPECT_EQ(kW, got.right - got.left) << c.what << ": the size is kept";
        EXPECT_EQ(kH, got.bottom - got.top) << c.what << ": the size is kept";
    }
    int ox = 1;
    int oy = 1;
    GetTaskWinOffset(&ox, &oy);
    EXPECT_EQ(-8, ox);
    EXPECT_EQ(-8, oy);
    PlaceTask({100, 200, 900, 1400});
    GetTaskWinOffset(&ox, nullptr);
    EXPECT_EQ(0, ox);
}

TEST_F(WinPlace, DialogNearTheRememberedPoint)
{
    // Task window outer rectangle (100, 200) - (900, 1400); the point is in
    // task-window coordinates, the expected place on the screen.
    struct Case {
        const char* what;
        PNT pos;
        int left, top;
    };
    const Case cases[] = {
        {"room on both sides: left of and above the point, 50 pixels away", {400, 800}, 200 + 800 - kW - 50,
         100 + 400 - kH - 50},
        {"no room left or above: centred on the point", {150, 400}, 200 + 400 - kW / 2, 100 + 150 - kH / 2},
        {"at the top-left: not over the frame and the caption", {100, 120}, 200 + kFrame, 100 + kCaption + kFrame},
        {"at the task window's right edge: left of the point", {400, 1200}, 200 + 1200 - kW - 50, 100 + 400 - kH - 50},
        {"far outside: clamped into the task window", {5000, 5000}, 1400 - kW - kFrame,
         900 - kH - kFrame - kHScroll},
    };
    const RCT task{100, 200, 900, 1400};
    for (const Case& c : cases) {
        // The point through a window at the task window's origin whose
        // client top-left is the point.
        const RCT at{c.pos.v, c.pos.h - 1, c.pos.v + 10, c.pos.h + 1};
        const WINDOW marker = xvt_win_create(W_NO_BORDER, &at, "", 0, Task(), 0, EM_ALL, nullptr, 0);
        ASSERT_NE(NULL_WIN, marker);
        SetDlgPosFromWin(marker);
        xvt_vobj_destroy(marker);
        ASSERT_EQ(c.pos, RememberedDlgPos()) << c.what;
        PlaceWinNearEventPos(mDlg);
        const RCT got = DlgOnScreen();
        EXPECT_EQ(c.left, got.left) << c.what;
        EXPECT_EQ(c.top, got.top) << c.what;
        EXPECT_GE(got.left, task.left + kFrame) << c.what;
        EXPECT_LE(got.right, task.right - kFrame) << c.what;
    }
}

TEST_F(WinPlace, LeftEdgeMiddleOfAWindow)
{
    // A window at (200, 800) - (600, 1100) of the task window: the middle
    // of its left edge is (400, 800); the dialog goes left of and above it.
    const RCT at{200, 800, 600, 1100};
    const WINDOW editor = xvt_win_create(W_NO_BORDER, &at, "", 0, Task(), 0, EM_ALL, nullptr, 0);
    ASSERT_NE(NULL_WIN, editor);
    SetDlgPosFromWinLeft(editor);
    xvt_vobj_destroy(editor);
    EXPECT_EQ((PNT{400, 800}), RememberedDlgPos());
    PlaceWinNearEventPos(mDlg);
    const RCT got = DlgOnScreen();
    EXPECT_EQ(100 + 400 - kH - 50, got.top);
    EXPECT_EQ(200 + 800 - kW - 50, got.left);
    SetDlgPosFromWinLeft(NULL_WIN);
    EXPECT_EQ(PNT{}, RememberedDlgPos());
}

TEST_F(WinPlace, NothingWithoutARememberedPoint)
{
    const RCT before = DlgOnScreen();
    PlaceWinNearEventPos(mDlg);
    EXPECT_EQ(before, DlgOnScreen());

    // One coordinate 0 counts as none too.
    const RCT edge{0, 500, 10, 510};
    const WINDOW marker = xvt_win_create(W_NO_BORDER, &edge, "", 0, Task(), 0, EM_ALL, nullptr, 0);
    SetDlgPosFromWin(marker);
    EXPECT_EQ((PNT{0, 505}), RememberedDlgPos());
    PlaceWinNearEventPos(mDlg);
    EXPECT_EQ(before, DlgOnScreen());
    SetDlgPosFromWin(NULL_WIN);
    EXPECT_EQ(PNT{}, RememberedDlgPos());
}

TEST_F(WinPlace, EventPositionIsRememberedInTaskWindowCoordinates)
{
    // A graphic window 600 pixels high at (50, 10) in the task window; its
    // events carry view coordinates, y up from its bottom.
    const RCT graf{50, 10, 650, 810};
    const WINDOW win = xvt_win_create(W_PLAIN, &graf, "Graphic", 0, Task(), 0, EM_ALL, nullptr, 0);
    ASSERT_NE(NULL_WIN, win);
    gApplWin.GSSyMax = 600;
    EVENT ev = MakeEvent(E_MOUSE_DBL);
    ev.v.mouse.where = PNT{500, 300};
    SetDlgPosFromEvent(win, &ev);
    EXPECT_EQ((PNT{50 + 100, 10 + 300}), RememberedDlgPos());

    // The middle of the window's top edge.
    SetDlgPosFromWin(win);
    EXPECT_EQ((PNT{50, 10 + 400}), RememberedDlgPos());

    SetDlgPosFromEvent(win, nullptr);
    EXPECT_EQ(PNT{}, RememberedDlgPos()) << "a null event forgets the position";
    gApplWin.GSSyMax = 0;
}

} // namespace
