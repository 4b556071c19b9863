// Controls by id: found among the children of a live window, never in a
// destroyed one.
#include "platform/kit/Controls.h"

#include "platform/kit/Core.h"
#include "tests/kit/KitFixture.h"

namespace {

using Controls = kittest::KitApp;

TEST_F(Controls, LookUpByIdInLiveWindowsOnly)
{
    RCT rct{0, 0, 100, 200};
    WINDOW win = xvt_win_create(W_DOC, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
    ASSERT_NE(win, NULL_WIN);
    RCT small{10, 10, 20, 80};
    WINDOW list = xvt_win_create(W_PLAIN, &small, "", 0, win, 0, EM_ALL, nullptr, 0);
    ASSERT_NE(list, NULL_WIN);
    EXPECT_EQ(xvt_win_get_ctl(win, 777), NULL_WIN);
    kit::detail::Find(list)->ctlId = 777;
    EXPECT_EQ(xvt_win_get_ctl(win, 777), list);
    EXPECT_EQ(xvt_win_get_ctl(win, 778), NULL_WIN);
    EXPECT_EQ(xvt_win_get_ctl(NULL_WIN, 777), NULL_WIN);
    xvt_vobj_destroy(win);
    EXPECT_EQ(xvt_win_get_ctl(win, 777), NULL_WIN);
}

} // namespace
