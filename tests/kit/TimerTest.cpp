// Timers on the headless clock: ticks in time order, repetition, stop on
// destroy, and bad arguments.
#include "platform/kit/Inject.h"
#include "platform/kit/Timer.h"
#include "tests/kit/KitFixture.h"

#include <string>
#include <vector>

namespace {

using kittest::KitApp;

struct Tick {
    long id;
    long long at;
    bool operator==(const Tick&) const = default;
};
std::vector<Tick> gTicks;

long TickRecorder(WINDOW, EVENT* ep)
{
    if (ep->type == E_TIMER)
        gTicks.push_back({ep->v.timer.id, kit::ClockNow()});
    return 0;
}

WINDOW MakeTimed()
{
    const RCT rct{0, 0, 10, 10};
    return xvt_win_create(W_PLAIN, &rct, "", 0, NULL_WIN, 0, EM_ALL, &TickRecorder, 0);
}

class Timers : public KitApp {
protected:
    void SetUp() override
    {
        gTicks.clear();
        KitApp::SetUp();
    }
};

TEST_F(Timers, DueTicksFireInTimeOrder)
{
    const WINDOW a = MakeTimed();
    const WINDOW b = MakeTimed();
    const long slow = xvt_timer_create(a, 500);
    const long fast = xvt_timer_create(b, 200);
    const long mid = xvt_timer_create(a, 300);
    ASSERT_NE(slow, XVT_TIMER_ERROR);
    kit::AdvanceClock(199);
    EXPECT_TRUE(gTicks.empty());
    kit::AdvanceClock(1001);
    const std::vector<Tick> expected{
        {fast, 200}, {fast, 400},  {mid, 300},  {slow, 500},  {fast, 600},  {mid, 600},  {fast, 800},
        {mid, 900},  {slow, 1000}, {fast, 1000}, {fast, 1200}, {mid, 1200},
    };
    // Sorted by time, ties by creation order.
    std::vector<Tick> sorted = expected;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const Tick& x, const Tick& y) {
        if (x.at != y.at)
            return x.at < y.at;
        return x.id < y.id;
    });
    EXPECT_EQ(gTicks, sorted);
    EXPECT_EQ(kit::ClockNow(), 1200);
}

TEST_F(Timers, DestroyedTimersAndTimersOfDestroyedWindowsStop)
{
    const WINDOW a = MakeTimed();
    const WINDOW b = MakeTimed();
    const long ta = xvt_timer_create(a, 100);
    const long tb = xvt_timer_create(b, 100);
    EXPECT_NE(ta, tb);
    kit::AdvanceClock(100);
    EXPECT_EQ(gTicks.size(), 2u);
    xvt_timer_destroy(ta);
    xvt_vobj_destroy(b);
    kit::AdvanceClock(1000);
    EXPECT_EQ(gTicks.size(), 2u);
    xvt_timer_destroy(ta);  // twice: harmless
}

long gOneShotTicks = 0;

TEST_F(Timers, HandlerMayStopItsTimerInTheFirstTick)
{
    gOneShotTicks = 0;
    const RCT rct{0, 0, 10, 10};
    const WINDOW win = xvt_win_create(W_PLAIN, &rct, "", 0, NULL_WIN, 0, EM_ALL,
        [](WINDOW, EVENT* ep) -> long {
            if (ep->type == E_TIMER) {
                ++gOneShotTicks;
                xvt_timer_destroy(ep->v.timer.id);
            }
            return 0;
        }, 0);
    ASSERT_NE(xvt_timer_create(win, 100), XVT_TIMER_ERROR);
    kit::AdvanceClock(1000);
    EXPECT_EQ(gOneShotTicks, 1);
}

TEST_F(Timers, BadWindowOrPeriodIsRefused)
{
    const WINDOW win = MakeTimed();
    EXPECT_EQ(xvt_timer_create(win, 0), XVT_TIMER_ERROR);
    EXPECT_EQ(xvt_timer_create(win, -5), XVT_TIMER_ERROR);
    xvt_vobj_destroy(win);
    EXPECT_EQ(xvt_timer_create(win, 100), XVT_TIMER_ERROR);
}

} // namespace
