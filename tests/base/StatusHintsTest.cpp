// Status hints as the base services pass them on: only mouse moves over
// windows other than the task window reach the window hint; command 0 is the
// default status text without a search; the menu hint runs with the trace
// file closed to writers and finds it back afterwards.
#include "SOURCE/base/StatusHints.h"
#include "SOURCE/base/Trace.h"
#include "platform/kit/App.h"
#include "platform/kit/Window.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What reached the program's side, one line each.
std::vector<std::string> sCalls;

WindowHooks RecordingWindows()
{
    WindowHooks hooks;
    hooks.WindowHint = [](WINDOW, EVENT* ep) { sCalls.push_back("window " + std::to_string(ep->v.mouse.where.h)); };
    hooks.MenuHint = [](int command) {
        sCalls.push_back("menu " + std::to_string(command) + (gTraceFile ? " traced" : " detached"));
    };
    return hooks;
}

StatusHooks RecordingStatusBar()
{
    StatusHooks hooks;
    hooks.BarDefault = [] { sCalls.push_back("default"); };
    return hooks;
}

class StatusHints : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        sCalls.clear();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));
    }
    void TearDown() override
    {
        xvt_app_destroy();
        BaseFixture::TearDown();
    }
    static long TaskHandler(WINDOW, EVENT*) { return 0; }

    zlxtest::ScopedWindowHooks mWindows{RecordingWindows()};
    zlxtest::ScopedStatusHooks mStatus{RecordingStatusBar()};
};

TEST_F(StatusHints, OnlyMouseMovesOverOtherWindowsAreHinted)
{
    RCT rct{0, 0, 30, 100};
    WINDOW win = xvt_win_create(W_PLAIN, &rct, "", 0, NULL_WIN, 0, -1, &TaskHandler, 0);
    WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    EVENT move = MakeEvent(E_MOUSE_MOVE);
    move.v.mouse.where = PNT{10, 42};
    EVENT down = MakeEvent(E_MOUSE_DOWN);
    ShowWindowHint(win, &move);
    ShowWindowHint(win, &down);
    ShowWindowHint(task, &move);
    EXPECT_EQ(sCalls, (std::vector<std::string>{"window 42"}));
}

TEST_F(StatusHints, MenuHintsRunWithTheTraceFileDetached)
{
    OpenTraceFile();
    std::FILE* file = gTraceFile;
    ShowMenuHint(0);
    ShowMenuHint(20213);
    EXPECT_EQ(gTraceFile, file);
    EXPECT_EQ(sCalls, (std::vector<std::string>{"default", "menu 20213 detached"}));
}

} // namespace
