// Window timers and the kit clock. Headless, the clock stands still until
// AdvanceClock moves it, and due ticks fire in time order (ties in the order
// the timers were made). A backend with real timers drives them itself.
#include "platform/kit/Timer.h"

#include "platform/kit/App.h"
#include "platform/kit/Core.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Window.h"

#include <map>

using namespace kit::detail;

namespace {

struct Timer {
    WINDOW win = NULL_WIN;
    long period = 0;
    long long due = 0;
};

struct TimerState {
    std::map<long, Timer> timers;  // by id; ids grow, so map order = creation order
    long nextId = 1;
    long long now = 0;             // the headless clock
};

TimerState& State()
{
    static TimerState state;
    return state;
}

void Tick(long id)
{
    auto& s = State();
    const auto it = s.timers.find(id);
    if (it == s.timers.end())
        return;
    EVENT tick = MakeEvent(E_TIMER);
    tick.v.timer.id = id;
    PostEvent(it->second.win, tick);
    RunQueue();
}

} // namespace

long xvt_timer_create(WINDOW win, long interval_ms)
{
    auto& s = State();
    if (!xvt_vobj_is_valid(win) || interval_ms <= 0)
        return XVT_TIMER_ERROR;
    const long id = s.nextId++;
    s.timers[id] = Timer{win, interval_ms, kit::ClockNow() + interval_ms};
    TheBackend().StartTimer(id, interval_ms);
    return id;
}

void xvt_timer_destroy(long id)
{
    auto& s = State();
    if (s.timers.erase(id) != 0)
        TheBackend().StopTimer(id);
}

namespace kit::detail {

void StopWindowTimers(WINDOW win)
{
    auto& s = State();
    for (auto it = s.timers.begin(); it != s.timers.end();) {
        if (it->second.win == win) {
            TheBackend().StopTimer(it->first);
            it = s.timers.erase(it);
        } else {
            ++it;
        }
    }
}

void StopAllTimers()
{
    auto& s = State();
    for (const auto& [id, timer] : s.timers)
        TheBackend().StopTimer(id);
    s.timers.clear();
    s.now = 0;
}

void FireTimer(long id) { Tick(id); }

} // namespace kit::detail

namespace kit {

long long ClockNow()
{
    const long long real = TheBackend().Now();
    return real >= 0 ? real : State().now;
}

void AdvanceClock(long long ms)
{
    auto& s = State();
    if (ms <= 0 || TheBackend().Now() >= 0)
        return;
    const long long target = s.now + ms;
    for (;;) {
        long nextId = 0;
        long long nextDue = target + 1;
        for (const auto& [id, timer] : s.timers) {
            if (timer.due < nextDue) {
                nextDue = timer.due;
                nextId = id;
            }
        }
        if (nextId == 0)
            break;
        s.now = nextDue;
        Timer& timer = s.timers[nextId];
        timer.due += timer.period;
        Tick(nextId);
    }
    s.now = target;
}

} // namespace kit
