// Injected input: events queued for a window as a user would cause them.
#include "platform/kit/Inject.h"

#include "platform/kit/App.h"
#include "platform/kit/Core.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace kit::detail;

namespace kit {

void InjectEvent(WINDOW win, const EVENT& event) { PostEvent(win, event); }

void InjectMouse(WINDOW win, EVENT_TYPE type, PNT where, short button, bool shift, bool control)
{
    EVENT event = MakeEvent(type);
    event.v.mouse.where = where;
    event.v.mouse.button = button;
    event.v.mouse.shift = shift;
    event.v.mouse.control = control;
    PostEvent(win, event);
}

void InjectChar(WINDOW win, short key, bool shift, bool control)
{
    EVENT event = MakeEvent(E_CHAR);
    event.v.chr.ch = key;
    event.v.chr.shift = shift;
    event.v.chr.control = control;
    PostEvent(win, event);
}

void InjectCommand(WINDOW win, short tag, bool shift, bool control)
{
    EVENT event = MakeEvent(E_COMMAND);
    event.v.cmd.tag = tag;
    event.v.cmd.shift = shift;
    event.v.cmd.control = control;
    PostEvent(win, event);
}

void InjectSize(WINDOW win, int32_t width, int32_t height)
{
    PostJob([win, width, height] {
        if (WinObj* w = Find(win))
            ResizeClient(*w, width, height);
    });
}

void WaitOnClock(long long ms)
{
    if (ms <= 0)
        return;
    if (TheBackend().Now() < 0) {
        AdvanceClock(ms);
        return;
    }
    const long long end = ClockNow() + ms;
    for (long long now = ClockNow(); now < end; now = ClockNow()) {
        xvt_app_process_pending_events();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(10, end - now)));
    }
    xvt_app_process_pending_events();
}

} // namespace kit
