// Application, windows and events: the create/destroy cycle, injected
// input reaching a window's handler in order, masks, rectangles, attributes,
// and work posted from other threads.
#include "platform/kit/Inject.h"
#include "tests/kit/KitFixture.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using kittest::KitApp;

// What the recording handler saw, as short texts.
std::vector<std::string> gSeen;

std::string Describe(WINDOW win, const EVENT& e)
{
    switch (e.type) {
    case E_CREATE: return "create";
    case E_DESTROY: {
        const long data = xvt_vobj_get_data(win);
        return data ? "destroy " + std::to_string(data) : "destroy";
    }
    case E_SIZE: return "size " + std::to_string(e.v.size.width) + "x" + std::to_string(e.v.size.height);
    case E_UPDATE: return "update";
    case E_MOUSE_DOWN:
    case E_MOUSE_UP:
    case E_MOUSE_MOVE:
    case E_MOUSE_DBL: {
        const char* names[] = {"down", "up", "move", "dbl"};
        return std::string("mouse ") + names[e.type - E_MOUSE_DOWN] + " " + std::to_string(e.v.mouse.where.h) + ","
               + std::to_string(e.v.mouse.where.v) + " b" + std::to_string(e.v.mouse.button)
               + (e.v.mouse.shift ? " shift" : "") + (e.v.mouse.control ? " ctrl" : "");
    }
    case E_CHAR:
        return "char " + std::to_string(e.v.chr.ch) + (e.v.chr.shift ? " shift" : "") + (e.v.chr.control ? " ctrl" : "");
    case E_COMMAND: return "command " + std::to_string(e.v.cmd.tag);
    case E_TIMER: return "timer";
    default: return "event " + std::to_string(e.type);
    }
}

long Recorder(WINDOW win, EVENT* ep)
{
    gSeen.push_back(Describe(win, *ep));
    return ep->type == E_CLOSE ? 1 : 0;
}

WINDOW MakeRecorded(long mask = EM_ALL, WINDOW parent = NULL_WIN, long data = 0)
{
    const RCT rct{30, 40, 230, 340};
    return xvt_win_create(W_DOC, &rct, "Netz", 0, parent, WSF_SIZE | WSF_CLOSE, mask, &Recorder, data);
}

class Events : public KitApp {
protected:
    void SetUp() override
    {
        gSeen.clear();
        KitApp::SetUp();
    }
};

TEST_F(Events, InjectedMouseAndKeysReachTheHandlerInOrder)
{
    const WINDOW win = MakeRecorded();
    ASSERT_NE(win, NULL_WIN);
    kit::InjectMouse(win, E_MOUSE_DOWN, {20, 10});
    kit::InjectMouse(win, E_MOUSE_MOVE, {25, 14});
    kit::InjectChar(win, 'a');
    kit::InjectChar(win, K_LEFT, true, false);
    kit::InjectChar(win, '\xC4' & 0xFF);
    kit::InjectMouse(win, E_MOUSE_UP, {30, 18}, MOUSE_BUTTON_PRIMARY, false, true);
    kit::InjectMouse(win, E_MOUSE_DBL, {30, 18});
    kit::InjectCommand(win, 20001);
    EXPECT_EQ(gSeen, std::vector<std::string>{"create"}) << "injected input waits for the loop";
    xvt_app_process_pending_events();
    const std::vector<std::string> expected{
        "create", "update", "mouse down 10,20 b0", "mouse move 14,25 b0",     "char 97",
        "char 304 shift", "char 196",           "mouse up 18,30 b0 ctrl", "mouse dbl 18,30 b0",
        "command 20001",
    };
    EXPECT_EQ(gSeen, expected);
}

TEST_F(Events, MaskAdmitsOnlyItsKindsButDestroyAlwaysPasses)
{
    // 0x200d0: update, mouse down, mouse up and timer (the busy mask).
    const WINDOW win = MakeRecorded(0x200d0);
    kit::InjectMouse(win, E_MOUSE_DOWN, {1, 1});
    kit::InjectMouse(win, E_MOUSE_MOVE, {2, 2});
    kit::InjectChar(win, 'x');
    kit::InjectMouse(win, E_MOUSE_UP, {3, 3});
    xvt_app_process_pending_events();
    EXPECT_EQ(gSeen, (std::vector<std::string>{"update", "mouse down 1,1 b0", "mouse up 3,3 b0"}))
        << "E_CREATE is masked too; the first paint passes";
    EXPECT_EQ(xvt_win_get_event_mask(win), 0x200d0);

    xvt_win_set_event_mask(win, EM_NONE);
    EVENT close = MakeEvent(E_CLOSE);
    EXPECT_EQ(xvt_win_dispatch_event(win, &close), 0) << "masked: not delivered";
    xvt_win_set_event_mask(win, EM_ALL);
    EXPECT_EQ(xvt_win_dispatch_event(win, &close), 1) << "the handler's result comes back";

    xvt_win_set_event_mask(win, EM_NONE);
    gSeen.clear();
    xvt_vobj_destroy(win);
    EXPECT_EQ(gSeen, std::vector<std::string>{"destroy"});
}

TEST_F(Events, DestroyTakesChildrenFirstAndHandlesGoStale)
{
    const WINDOW parent = MakeRecorded(EM_ALL, NULL_WIN, 1);
    const WINDOW child = MakeRecorded(EM_ALL, parent, 2);
    EXPECT_EQ(xvt_vobj_get_parent(child), parent);
    EXPECT_EQ(xvt_vobj_get_data(child), 2);
    gSeen.clear();
    xvt_vobj_destroy(parent);
    EXPECT_FALSE(xvt_vobj_is_valid(parent));
    EXPECT_FALSE(xvt_vobj_is_valid(child));
    EXPECT_EQ(gSeen, (std::vector<std::string>{"destroy 2", "destroy 1"}));
    // Events for a stale handle are dropped, calls on it do nothing.
    kit::InjectChar(child, 'x');
    xvt_app_process_pending_events();
    EXPECT_EQ(gSeen.back(), "destroy 1");
    EVENT e = MakeEvent(E_CHAR);
    EXPECT_EQ(xvt_win_dispatch_event(child, &e), 0);
    EXPECT_EQ(xvt_vobj_get_data(child), 0);
}

long gSelfDestroyed = 0;

TEST_F(Events, HandlerMayDestroyItsOwnWindow)
{
    gSelfDestroyed = 0;
    const RCT rct{0, 0, 10, 10};
    const WINDOW win = xvt_win_create(W_PLAIN, &rct, "", 0, NULL_WIN, 0, EM_ALL,
        [](WINDOW w, EVENT* ep) -> long {
            if (ep->type == E_CLOSE)
                xvt_vobj_destroy(w);
            if (ep->type == E_DESTROY)
                ++gSelfDestroyed;
            return 0;
        }, 0);
    kit::InjectEvent(win, MakeEvent(E_CLOSE));
    kit::InjectChar(win, 'x');
    xvt_app_process_pending_events();
    EXPECT_EQ(gSelfDestroyed, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
}

TEST_F(Events, RectanglesTitleVisibilityAndFlags)
{
    const WINDOW win = MakeRecorded();
    RCT r;
    EXPECT_EQ(*xvt_vobj_get_client_rect(win, &r), (RCT{0, 0, 200, 300}));
    // Headless document windows: frame 4, caption 23 (attributes 500, 501, 507).
    EXPECT_EQ(*xvt_vobj_get_outer_rect(win, &r), (RCT{30 - 4 - 23, 40 - 4, 230 + 4, 340 + 4}));

    gSeen.clear();
    const RCT moved{0, 0, 100, 150};
    xvt_vobj_move(win, &moved);
    EXPECT_EQ(*xvt_vobj_get_client_rect(win, &r), (RCT{0, 0, 100, 150}));
    EXPECT_EQ(gSeen, std::vector<std::string>{"size 150x100"});
    xvt_app_process_pending_events();
    EXPECT_EQ(gSeen.back(), "update") << "a resized window repaints";

    gSeen.clear();
    kit::InjectSize(win, 80, 60);
    xvt_app_process_pending_events();
    EXPECT_EQ(gSeen, (std::vector<std::string>{"size 80x60", "update"}));

    char buf[5];
    EXPECT_STREQ(xvt_vobj_get_title(win, buf, sizeof buf), "Netz");
    xvt_vobj_set_title(win, "Stra\xDF" "ennetz");
    EXPECT_STREQ(xvt_vobj_get_title(win, buf, sizeof buf), "Stra") << "cut to the buffer";

    EXPECT_EQ(xvt_vobj_get_flags(win), 0);
    xvt_vobj_set_visible(win, false);
    EXPECT_EQ(xvt_vobj_get_flags(win) & CTL_FLAG_INVISIBLE, CTL_FLAG_INVISIBLE);
    EXPECT_TRUE(xvt_vobj_is_enabled(win));
    xvt_vobj_set_enabled(win, false);
    EXPECT_FALSE(xvt_vobj_is_enabled(win));
    EXPECT_EQ(xvt_vobj_get_flags(win), CTL_FLAG_INVISIBLE | CTL_FLAG_DISABLED);
    EXPECT_EQ(xvt_vobj_get_type(win), W_DOC);
    xvt_win_set_cursor(win, CURSOR_WAIT);
    EXPECT_EQ(xvt_win_get_cursor(win), CURSOR_WAIT);
}

TEST_F(Events, AttributesScreenTaskAndTopLevel)
{
    const auto screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    EXPECT_EQ(xvt_vobj_get_type(screen), W_SCREEN);
    EXPECT_EQ(xvt_vobj_get_type(task), W_TASK);
    RCT r;
    EXPECT_EQ(*xvt_vobj_get_client_rect(screen, &r), (RCT{0, 0, 1024, 1280}));
    EXPECT_EQ(xvt_vobj_get_attr(task, ATTR_CTL_VSCROLL_WIDTH), 17);
    EXPECT_EQ(xvt_vobj_get_attr(task, 12345), 0) << "unknown attributes read 0";

    const WINDOW child = MakeRecorded();
    EXPECT_EQ(xvt_vobj_get_parent(child), task) << "no parent: the task window";
    xvt_vobj_set_attr(NULL_WIN, ATTR_WIN_CREATE_TOPLEVEL, 1);
    const WINDOW top = MakeRecorded();
    EXPECT_EQ(xvt_vobj_get_parent(top), screen);
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_WIN_CREATE_TOPLEVEL), 0) << "holds for one creation";
    EXPECT_EQ(xvt_vobj_get_parent(MakeRecorded()), task);

    xvt_vobj_set_attr(top, ATTR_TASK_STARTUP_STYLE, 0x83);
    EXPECT_EQ(xvt_vobj_get_attr(top, ATTR_TASK_STARTUP_STYLE), 0x83);
    EXPECT_EQ(xvt_vobj_get_attr(child, ATTR_TASK_STARTUP_STYLE), 0) << "per window";
}

TEST(KitAppCycle, CreateRunsCreateAndQueueThenDestroyEndsAll)
{
    gSeen.clear();
    static WINDOW sChild;
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX 8.4";
    const auto task = [](WINDOW win, EVENT* ep) -> long {
        gSeen.push_back("task " + Describe(win, *ep));
        if (ep->type == E_CREATE) {
            sChild = MakeRecorded();
            kit::InjectCommand(win, 20002);
        }
        return 0;
    };
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, task, &config));
    EXPECT_TRUE(kit::IsAppRunning());
    EXPECT_FALSE(xvt_app_create(0, nullptr, 0, task, &config)) << "one application at a time";
    EXPECT_EQ(gSeen, (std::vector<std::string>{"task create", "create", "update", "task command 20002"}));
    char title[64];
    const auto taskWin = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    EXPECT_STREQ(xvt_vobj_get_title(taskWin, title, sizeof title), "ZOLVEX 8.4");

    gSeen.clear();
    xvt_app_destroy();
    EXPECT_EQ(gSeen, (std::vector<std::string>{"destroy", "task destroy"}));
    EXPECT_FALSE(kit::IsAppRunning());
    EXPECT_FALSE(xvt_vobj_is_valid(sChild));
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW), 0);
}

TEST(KitAppCycle, BatchRunEndsInsideCreate)
{
    XVT_CONFIG config;
    const auto task = [](WINDOW, EVENT* ep) -> long {
        if (ep->type == E_CREATE)
            xvt_app_destroy();
        return 0;
    };
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, task, &config));
    EXPECT_FALSE(kit::IsAppRunning());
}

TEST_F(Events, WorkersPostToTheGuiThread)
{
    EXPECT_TRUE(kit::IsGuiThread());
    std::atomic<int> onGui{0};
    std::atomic<int> offGui{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            if (kit::IsGuiThread())
                ++offGui;
            for (int i = 0; i < 25; ++i)
                kit::PostToGuiThread([&] { onGui += kit::IsGuiThread() ? 1 : 1000; });
        });
    for (auto& w : workers)
        w.join();
    EXPECT_EQ(offGui, 0);
    EXPECT_EQ(onGui, 0) << "posted work waits for the loop";
    xvt_app_process_pending_events();
    EXPECT_EQ(onGui, 100);
}

} // namespace
