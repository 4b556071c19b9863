// Window utilities: the kit window of a handle, metrics and the client
// rectangle inside an outer one, controls created or moved by number, the
// control column and the button row.
#include "tests/views/WinFixture.h"

#include "SOURCE/views/CtlLayout.h"
#include "SOURCE/views/WinMetrics.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace zlxtest;

namespace {

class WinUtilTest : public WinFixture {
protected:
    void SetUp() override
    {
        WinFixture::SetUp();
        const RCT rct{10, 10, 410, 610};
        mWin = xvt_win_create(W_DOC, &rct, "w", 0, Task(), 0, EM_ALL, nullptr, 0);
        ForgetWinMetrics();
    }
    // The control's rectangle in the window's client coordinates.
    RCT CtlRect(int id) const
    {
        const WINDOW ctl = xvt_win_get_ctl(mWin, id);
        RCT r{};
        xvt_vobj_get_client_rect(ctl, &r);
        PNT c[2] = {{r.top, r.left}, {r.bottom, r.right}};
        xvt_vobj_translate_points(ctl, mWin, c, 2);
        return {c[0].v, c[0].h, c[1].v, c[1].h};
    }
    static int Metric(ATTR_NUM attr) { return int(xvt_vobj_get_attr(Task(), attr)); }
    WINDOW mWin = NULL_WIN;
};

TEST_F(WinUtilTest, OnlyWindowsOfTheTaskWindowHaveAKitWindow)
{
    EXPECT_EQ(mWin, HwndToXvtWin(mWin));
    EXPECT_EQ(Task(), HwndToXvtWin(Task()));
    const RCT rct{0, 0, 50, 50};
    const WINDOW top = xvt_win_create(W_DOC, &rct, "top", 0, Screen(), 0, EM_ALL, nullptr, 0);
    EXPECT_EQ(NULL_WIN, HwndToXvtWin(top)) << "not below the task window";
    EXPECT_EQ(NULL_WIN, HwndToXvtWin(reinterpret_cast<WINDOW>(0x7777))) << "a handle the kit does not know";
    EXPECT_EQ(0, IsValidWin(NULL_WIN));
    EXPECT_EQ(1, IsValidWin(mWin));
}

TEST_F(WinUtilTest, ClientRectangleFromOuterByDecorations)
{
    int caption = 0, small = 0, fw = 0, fh = 0, vw = 0, hh = 0;
    GetWinMetrics(&caption, &small, &fw, &fh, &vw, &hh, nullptr);
    EXPECT_EQ(Metric(ATTR_TITLE_HEIGHT), caption);
    EXPECT_EQ(Metric(ATTR_FRAME_WIDTH), fw);
    struct Case {
        int flags, kind;
        RCT want;
    };
    const RCT outer{100, 100, 300, 400};
    const Case cases[] = {
        {0, W_PLAIN, outer},
        {0, W_DOC, {100 + caption, 100, 300, 400}},
        {0, 128, {100 + small, 100, 300, 400}},
        {DECO_SIZING_FRAME, W_DOC, {100 + caption + fh, 100 + fw, 300 - fh, 400 - fw}},
        {DECO_VSCROLL | DECO_HSCROLL, W_PLAIN, {100, 100, 300 - hh, 400 - vw}},
    };
    for (const Case& c : cases) {
        RCT r = outer;
        ClientRectFromOuter(&r, c.flags, c.kind);
        EXPECT_EQ(c.want.top, r.top) << c.flags << " " << c.kind;
        EXPECT_EQ(c.want.left, r.left) << c.flags << " " << c.kind;
        EXPECT_EQ(c.want.bottom, r.bottom) << c.flags << " " << c.kind;
        EXPECT_EQ(c.want.right, r.right) << c.flags << " " << c.kind;
    }
}

TEST_F(WinUtilTest, MetricsStayCachedUntilForgotten)
{
    int caption = 0;
    GetFrameMetrics(&caption, nullptr, nullptr, nullptr, nullptr, nullptr);
    xvt_vobj_set_attr(Task(), ATTR_TITLE_HEIGHT, caption + 7);
    int again = 0;
    GetFrameMetrics(&again, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(caption, again);
    ForgetWinMetrics(); // the theme changed
    GetFrameMetrics(&again, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(caption + 7, again);
}

TEST_F(WinUtilTest, AnExistingControlIsOnlyMovedAndAmpersandsBecomeTildes)
{
    char title[] = "&Speichern";
    const RCT r{5, 5, 25, 105};
    ASSERT_EQ(0, CreateOrMoveCtl(1, WC_PUSHBUTTON, r, title, mWin, 0, 0, 40));
    EXPECT_STREQ("~Speichern", title) << "the caller's title changes too";
    char shown[64] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(mWin, 40), shown, sizeof shown);
    EXPECT_STREQ("~Speichern", shown);
    char other[] = "&Neu";
    const RCT moved{50, 60, 70, 160};
    for (int create : {0, 1}) {
        ASSERT_EQ(0, CreateOrMoveCtl(create, WC_PUSHBUTTON, moved, other, mWin, 0, 0, 40));
        EXPECT_EQ(50, CtlRect(40).top);
        EXPECT_EQ(60, CtlRect(40).left);
    }
    EXPECT_STREQ("&Neu", other) << "a move keeps the title as it was";
    size_t controls = 0;
    for (WINDOW w : kit::ChildWindows(mWin))
        controls += kit::ControlIdOf(w) == 40 ? 1 : 0;
    EXPECT_EQ(1u, controls);
    char none[] = "x";
    EXPECT_EQ(0, CreateOrMoveCtl(0, WC_PUSHBUTTON, r, none, mWin, 0, 0, 41));
    EXPECT_EQ(NULL_WIN, xvt_win_get_ctl(mWin, 41)) << "without the create flag nothing is made";
}

// After the window grew by 50 x 30 pixels each anchored edge followed the
// right or bottom edge by as much; a control whose window kept its size
// keeps its rectangle, edit fields, lists and drop-downs included.
TEST_F(WinUtilTest, ControlsFollowTheAnchoredEdgesOfTheirWindow)
{
    struct Case {
        WIN_TYPE kind;
        int top, left, bottom, right; // anchors
        RCT want;
    };
    const RCT start{100, 200, 120, 300};
    const Case cases[] = {
        {WC_EDIT, 0, 0, 0, 0, {100, 200, 120, 300}},  {WC_EDIT, 0, 1, 0, 1, {100, 250, 120, 350}},
        {WC_LBOX, 0, 0, 1, 1, {100, 200, 150, 350}},  {WC_LISTBUTTON, 1, 0, 1, 0, {130, 200, 150, 300}},
        {WC_PUSHBUTTON, 1, 1, 1, 1, {130, 250, 150, 350}},
    };
    int id = 60;
    for (const Case& c : cases) {
        const WINDOW ctl = xvt_ctl_create(c.kind, &start, "", mWin, 0, ++id);
        RCT old{};
        xvt_vobj_get_client_rect(mWin, &old);
        MoveCtlWithParent(ctl, mWin, old, c.top, c.left, c.bottom, c.right);
        EXPECT_EQ(start.top, CtlRect(id).top) << "unchanged window, kind " << c.kind;
        EXPECT_EQ(start.left, CtlRect(id).left) << c.kind;
        EXPECT_EQ(start.bottom, CtlRect(id).bottom) << c.kind;
        EXPECT_EQ(start.right, CtlRect(id).right) << c.kind;
        const RCT grown{10, 10, 440, 660}; // the window's place in SetUp, 50 x 30 larger
        xvt_vobj_move(mWin, &grown);
        MoveCtlWithParent(ctl, mWin, old, c.top, c.left, c.bottom, c.right);
        const RCT got = CtlRect(id);
        EXPECT_EQ(c.want.top, got.top) << "kind " << c.kind;
        EXPECT_EQ(c.want.left, got.left) << c.kind;
        EXPECT_EQ(c.want.bottom, got.bottom) << c.kind;
        EXPECT_EQ(c.want.right, got.right) << c.kind;
        const RCT back{10, 10, 410, 610};
        xvt_vobj_move(mWin, &back);
    }
}

// The traced moves: the kit's takes the client rectangle, the native one
// the outer rectangle; both write the title and the rectangle.
TEST_F(WinUtilTest, TracedMovesWriteTheTitleAndTheRectangle)
{
    XvtMoveTraced(mWin, {20, 30, 220, 330});
    PNT corner{0, 0};
    xvt_vobj_translate_points(mWin, Task(), &corner, 1);
    EXPECT_EQ(20, corner.v);
    EXPECT_EQ(30, corner.h);
    RCT outer{};
    xvt_vobj_get_outer_rect(mWin, &outer);
    MoveWindowTraced(mWin, {outer.top + 5, outer.left + 6, outer.bottom + 5, outer.right + 6});
    RCT after{};
    xvt_vobj_get_outer_rect(mWin, &after);
    EXPECT_EQ(outer.top + 5, after.top) << "the native move places the outer rectangle";
    EXPECT_EQ(outer.right + 6, after.right);
    CloseTraceFile();
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("xvt_vobj_move w, 30 20 330 220\n"));
    EXPECT_NE(std::string::npos, trace.find("MoveWindow w, " + std::to_string(outer.left + 6) + " "));
    OpenTraceFile();
}

TEST_F(WinUtilTest, ButtonRowsStepAHundredAndTwoPixels)
{
    const CtlDescr buttons[] = {{60, "A", WC_PUSHBUTTON, 0}, {61, "B", WC_PUSHBUTTON, 0}, {62, "C", WC_PUSHBUTTON, 1},
                                {0, nullptr, 0, 0}};
    CreateButtonRow(mWin, 1, 1, 1, 70, "Immer", buttons);
    RCT c{};
    xvt_vobj_get_client_rect(mWin, &c);
    const int bh = Metric(ATTR_CTL_BUTTON_HEIGHT);
    EXPECT_EQ(c.left + 2, CtlRect(1).left);
    EXPECT_EQ(100, CtlRect(1).right - CtlRect(1).left);
    EXPECT_EQ(c.bottom - 2, CtlRect(1).bottom);
    EXPECT_EQ(bh, CtlRect(1).bottom - CtlRect(1).top);
    EXPECT_EQ(CtlRect(1).left + 102, CtlRect(2).left);
    // With OK or Cancel the described buttons go leftwards from the right.
    EXPECT_EQ(c.right - 2, CtlRect(60).right);
    EXPECT_EQ(CtlRect(60).left - 102, CtlRect(61).left);
    EXPECT_EQ(CtlRect(61).left - 102 + 25, CtlRect(62).left) << "a spacer shifts its button by 25";
    EXPECT_EQ(c.bottom - bh - 4, CtlRect(70).bottom) << "the check box above the buttons";
    EXPECT_EQ(WC_CHECKBOX, xvt_vobj_get_type(xvt_win_get_ctl(mWin, 70)));
    // Created again: only moved, nothing doubled.
    CreateButtonRow(mWin, 1, 1, 1, 70, "Immer", buttons);
    EXPECT_EQ(6u, kit::ChildWindows(mWin).size()) << "OK, Cancel, three buttons, the check box";
}

TEST_F(WinUtilTest, ControlColumnWithLabels)
{
    const CtlDescr column[] = {{80, "Name", WC_EDIT, 0}, {0, "", 0, 1}, {81, "Pruefen", WC_CHECKBOX, 0},
                               {82, "Liste", WC_LISTBUTTON, 0}, {0, nullptr, 0, 0}};
    CreateCtlColumn(mWin, 1, column);
    RCT c{};
    xvt_vobj_get_client_rect(mWin, &c);
    const int e = Metric(ATTR_CTL_EDIT_HEIGHT);
    const int t = Metric(ATTR_CTL_STATIC_TEXT_HEIGHT);
    EXPECT_EQ(c.right - 112, CtlRect(80).left);
    EXPECT_EQ(c.right - 4, CtlRect(80).right);
    EXPECT_EQ(c.top + 2 + t, CtlRect(80).top) << "moved below its label";
    EXPECT_EQ(WC_TEXT, xvt_vobj_get_type(xvt_win_get_ctl(mWin, 1080)));
    EXPECT_EQ(CtlRect(80).top + 2, CtlRect(1080).bottom);
    EXPECT_EQ(NULL_WIN, xvt_win_get_ctl(mWin, 1081)) << "check boxes carry their own text";
    // Name (label + edit), the spacer, the check box, then the list's label.
    EXPECT_EQ(c.top + 2 + t + e + t, CtlRect(81).top);
    EXPECT_EQ(c.top + 2 + t + e + t + t + t, CtlRect(82).top);
    EXPECT_EQ(200, CtlRect(82).bottom - CtlRect(82).top) << "a drop-down list's opened height";
}

// A group box reaches 4 pixels past its controls at the sides, begins 4
// below the first and ends 2 below the last (6 below a push button); the
// bottom text stands above the button row, left of the control column.
TEST_F(WinUtilTest, GroupBoxesAndTheBottomText)
{
    const CtlDescr column[] = {{90, "OK", WC_PUSHBUTTON, 0}, {91, "Pruefen", WC_CHECKBOX, 0}, {0, nullptr, 0, 0}};
    CreateCtlColumn(mWin, 1, column);
    CreateCtlGroupBox(mWin, 1, column, 95, 0, 1);
    CreateCtlGroupBox(mWin, 1, column, 96, 0, 0);
    CreateBottomTextCtl(mWin, 1, 97);
    const int e = Metric(ATTR_CTL_EDIT_HEIGHT);
    const int t = Metric(ATTR_CTL_STATIC_TEXT_HEIGHT);
    const int b = Metric(ATTR_CTL_BUTTON_HEIGHT);
    const int v = Metric(ATTR_CTL_VSCROLL_WIDTH);
    // The client area is 400 x 600; the check box follows the button by
    // its height and 2.
    EXPECT_EQ(2 + e + 2, CtlRect(91).top);
    struct Case {
        int id;
        WIN_TYPE kind;
        RCT want;
    };
    const Case cases[] = {
        {95, WC_GROUPBOX, {6, 600 - 116, 2 + e + 2 + e + 2, 600}},
        {96, WC_GROUPBOX, {6, 600 - 116, 2 + e + 6, 600}},
        {97, WC_TEXT, {400 - b - 4 - t, 2, 400 - b - 4, 600 - v - 118}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.kind, xvt_vobj_get_type(xvt_win_get_ctl(mWin, c.id))) << c.id;
        const RCT r = CtlRect(c.id);
        EXPECT_EQ(c.want.top, r.top) << c.id;
        EXPECT_EQ(c.want.left, r.left) << c.id;
        EXPECT_EQ(c.want.bottom, r.bottom) << c.id;
        EXPECT_EQ(c.want.right, r.right) << c.id;
    }
}

TEST_F(WinUtilTest, IntSetContainsItsItems)
{
    const int16_t items[] = {3, 17, -4};
    EXPECT_EQ(1, IntSetContains(items, 17));
    EXPECT_EQ(1, IntSetContains(items, -4));
    EXPECT_EQ(0, IntSetContains(items, 5));
    EXPECT_EQ(0, IntSetContains({}, 3));
}

} // namespace
