// Scroll bars of windows and scroll-bar controls: only bars that exist take
// values, the position stays inside the range less the thumb, and a user's
// action arrives as the window's scroll event or as the parent's control
// event with the control's id.
#include "platform/kit/ScrollBar.h"

#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"
#include "tests/kit/KitFixture.h"

#include <vector>

namespace {

using ScrollBars = kittest::KitApp;

std::vector<EVENT> gEvents;

long Recorder(WINDOW, EVENT* ep)
{
    if (ep->type == E_HSCROLL || ep->type == E_VSCROLL || ep->type == E_CONTROL)
        gEvents.push_back(*ep);
    return 0;
}

WINDOW MakeWin(long flags)
{
    const RCT rct{0, 0, 300, 400};
    return xvt_win_create(W_DOC, &rct, "g", 0, NULL_WIN, flags, EM_ALL, &Recorder, 0);
}

TEST_F(ScrollBars, OnlyExistingBarsTakeValues)
{
    const WINDOW both = MakeWin(WSF_HSCROLL | WSF_VSCROLL);
    const WINDOW none = MakeWin(0);
    EXPECT_TRUE(xvt_sbar_set_range(both, HSCROLL, 0, SCROLL_RANGE_MAX));
    EXPECT_TRUE(xvt_sbar_set_range(both, VSCROLL, 0, SCROLL_RANGE_MAX));
    EXPECT_FALSE(xvt_sbar_set_range(both, HVSCROLL, 0, 10)) << "a window is no scroll-bar control";
    EXPECT_FALSE(xvt_sbar_set_range(none, HSCROLL, 0, 10));
    EXPECT_FALSE(xvt_sbar_set_pos(none, VSCROLL, 5));
    EXPECT_EQ(xvt_sbar_get_pos(none, VSCROLL), 0);
    EXPECT_FALSE(xvt_sbar_set_range(both, HSCROLL, 10, 9)) << "maximum below minimum";

    const RCT r{0, 0, 17, 200};
    const WINDOW ctl = xvt_ctl_create(WC_HSCROLL, &r, "", both, 0, 1001);
    ASSERT_NE(ctl, NULL_WIN);
    EXPECT_TRUE(xvt_sbar_set_range(ctl, HVSCROLL, 0, SCROLL_RANGE_MAX));
    EXPECT_FALSE(xvt_sbar_set_range(ctl, HSCROLL, 0, 10)) << "a control has no bars of its own";
    xvt_vobj_destroy(both);
    EXPECT_FALSE(xvt_sbar_set_pos(ctl, HVSCROLL, 1)) << "gone with its parent";
    xvt_vobj_destroy(none);
}

// Range, thumb and position read back as set, the position kept inside
// min .. max - thumb; the bars of one window are independent.
TEST_F(ScrollBars, PositionStaysInsideRangeLessThumb)
{
    const WINDOW win = MakeWin(WSF_HSCROLL | WSF_VSCROLL);
    ASSERT_TRUE(xvt_sbar_set_range(win, HSCROLL, 0, SCROLL_RANGE_MAX));
    ASSERT_TRUE(xvt_sbar_set_proportion(win, HSCROLL, 1000));
    struct Case {
        int set;
        int expected;
    };
    for (const Case c : {Case{500, 500}, Case{-20, 0}, Case{32767, 31767}, Case{31767, 31767}}) {
        ASSERT_TRUE(xvt_sbar_set_pos(win, HSCROLL, c.set));
        EXPECT_EQ(xvt_sbar_get_pos(win, HSCROLL), c.expected) << c.set;
    }
    EXPECT_EQ(xvt_sbar_get_proportion(win, HSCROLL), 1000);
    int min = -1;
    int max = -1;
    xvt_sbar_get_range(win, HSCROLL, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, SCROLL_RANGE_MAX);
    // A larger thumb pulls the position back inside.
    ASSERT_TRUE(xvt_sbar_set_proportion(win, HSCROLL, 30000));
    EXPECT_EQ(xvt_sbar_get_pos(win, HSCROLL), 2767);
    EXPECT_EQ(xvt_sbar_get_pos(win, VSCROLL), 0);
    xvt_vobj_destroy(win);
}

TEST_F(ScrollBars, UserActionsReachWindowAndParent)
{
    const WINDOW win = MakeWin(WSF_VSCROLL);
    const RCT r{0, 0, 200, 17};
    const WINDOW ctl = xvt_ctl_create(WC_VSCROLL, &r, "", win, 0, 1002);
    gEvents.clear();
    ASSERT_TRUE(kit::InjectScroll(win, VSCROLL, SC_THUMBTRACK, 1234));
    ASSERT_TRUE(kit::InjectScroll(ctl, HVSCROLL, SC_PAGE_DOWN, 77));
    EXPECT_FALSE(kit::InjectScroll(win, HSCROLL, SC_LINE_UP, 0)) << "no horizontal bar";
    xvt_app_process_pending_events();
    ASSERT_EQ(gEvents.size(), 2u);
    EXPECT_EQ(gEvents[0].type, E_VSCROLL);
    EXPECT_EQ(gEvents[0].v.scroll.what, SC_THUMBTRACK);
    EXPECT_EQ(gEvents[0].v.scroll.pos, 1234);
    EXPECT_EQ(gEvents[1].type, E_CONTROL);
    EXPECT_EQ(gEvents[1].v.ctl.id, 1002);
    EXPECT_EQ(gEvents[1].v.ctl.ci.type, WC_VSCROLL);
    EXPECT_EQ(gEvents[1].v.ctl.ci.win, ctl);
    EXPECT_EQ(gEvents[1].v.ctl.ci.v.scroll.what, SC_PAGE_DOWN);
    EXPECT_EQ(gEvents[1].v.ctl.ci.v.scroll.pos, 77);
    xvt_vobj_destroy(win);
}

} // namespace
