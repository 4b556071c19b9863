// The window of the time-dependent simulation over a real network: its
// title, the time field at (4, 4) of its client area and 130 high, the
// Enter key that activates it, and its paint in the button-face colour.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/calcrun/QelaWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

namespace {

class QelaWinTest : public ElementsFixture {};

TEST_F(QelaWinTest, TimeFieldSitsAtFourFourAndEnterActivates)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}, {PipeRow("K1", "K2")});
    ASSERT_FALSE(HasFatalFailure());
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    RegisterQelaWin();
    CKyxChildWin* win = gSubWinMgr.CreateSub(QELAWIN);
    ASSERT_NE(nullptr, win);
    ASSERT_NE(NULL_WIN, win->mWin);
    EXPECT_EQ(QELAWIN, win->WinType());
    EXPECT_STREQ(GetStr1(2730), win->Title());
    const WINDOW field = xvt_win_get_ctl(win->mWin, kQelaTimeCtl);
    ASSERT_NE(NULL_WIN, field);
    RCT client{}, at{};
    xvt_vobj_get_client_rect(win->mWin, &client);
    xvt_vobj_get_outer_rect(field, &at);
    EXPECT_EQ(client.top + 4, at.top);
    EXPECT_EQ(client.left + 4, at.left);
    EXPECT_EQ(kQelaTimeCtlHeight, at.bottom - at.top);
    EXPECT_EQ(0, gQelaShowTime.mYear);
    EVENT enter = MakeEvent(E_CHAR);
    enter.v.chr.ch = K_ENTER;
    EXPECT_EQ(0, win->EventHandler(&enter, win->mWin));
    EXPECT_EQ(win, gSubWinMgr.GetTopSub(0));
    gSubWinMgr.CloseSubs(QELAWIN, 1, 0);
    xvt_app_destroy();
}

} // namespace
