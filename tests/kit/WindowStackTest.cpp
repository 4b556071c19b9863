// The window under a screen point without a display: the windows stack as
// a display shows them, a top-level window made or raised later covering
// the task window with all its children, and inside a window the child
// made or raised later covering its siblings.
#include "platform/kit/App.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"
#include "tests/kit/KitFixture.h"

namespace {

using WindowStack = kittest::KitApp;

WINDOW Screen() { return WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)); }
WINDOW Task() { return WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)); }

WINDOW Plain(WINDOW parent, RCT rct)
{
    return xvt_win_create(W_PLAIN, &rct, "", 0, parent, 0, EM_ALL, nullptr, 0);
}

PNT ScreenPoint(WINDOW win, PNT p)
{
    xvt_vobj_translate_points(win, Screen(), &p, 1);
    return p;
}

TEST_F(WindowStack, TopLevelWindowMadeLaterCoversTheTaskWindowsChildren)
{
    // A window inside the task window with a child of its own, as the
    // status window of a calculation lies over the plan.
    const WINDOW status = Plain(Task(), RCT{0, 0, 300, 400});
    const WINDOW inner = Plain(status, RCT{0, 0, 300, 400});
    const PNT p = ScreenPoint(inner, PNT{50, 50});
    ASSERT_EQ(inner, kit::WindowAtScreenPoint(p));
    // A chart window made afterwards as a window of its own.
    const RCT chartRect{0, 0, 200, 300};
    const WINDOW chart = xvt_win_create(W_DOC, &chartRect, "chart", 0, Screen(), 0, EM_ALL, nullptr, 0);
    ASSERT_NE(NULL_WIN, chart);
    const PNT inChart = ScreenPoint(chart, PNT{10, 10});
    EXPECT_EQ(chart, kit::WindowAtScreenPoint(inChart));
    // Raising the task window brings its children back over the chart.
    xvt_vobj_raise(Task());
    EXPECT_EQ(inner, kit::WindowAtScreenPoint(inChart));
    // A hidden window is passed over.
    xvt_vobj_raise(chart);
    xvt_vobj_set_visible(chart, false);
    EXPECT_EQ(inner, kit::WindowAtScreenPoint(inChart));
}

TEST_F(WindowStack, LaterOrRaisedSiblingLiesOnTop)
{
    const WINDOW first = Plain(Task(), RCT{0, 0, 100, 100});
    const WINDOW second = Plain(Task(), RCT{50, 50, 150, 150});
    const PNT overlap = ScreenPoint(Task(), PNT{75, 75});
    EXPECT_EQ(second, kit::WindowAtScreenPoint(overlap));
    xvt_vobj_raise(first);
    EXPECT_EQ(first, kit::WindowAtScreenPoint(overlap));
    // Only the part of a window inside its parent can be under the point:
    // a child reaching past its parent's edge is not found out there.
    const WINDOW child = Plain(first, RCT{0, 0, 400, 400});
    EXPECT_EQ(child, kit::WindowAtScreenPoint(overlap));
    EXPECT_EQ(second, kit::WindowAtScreenPoint(ScreenPoint(Task(), PNT{120, 120})));
}

} // namespace
