// Input and time for the headless backend: events are injected into the
// queue as the user would cause them, and the timers run on a clock that
// only moves when told to. Tests and the automatic test runs drive the
// program through these calls; xvt_app_process_pending_events lets the
// injected input run.
#pragma once

#include "platform/kit/KitTypes.h"

namespace kit {

// Queues any event for the window (commands, controls, focus, close, user).
void InjectEvent(WINDOW win, const EVENT& event);
// Queues E_MOUSE_DOWN, E_MOUSE_UP, E_MOUSE_MOVE or E_MOUSE_DBL at `where`
// (client pixels).
void InjectMouse(WINDOW win, EVENT_TYPE type, PNT where, short button = MOUSE_BUTTON_PRIMARY,
                 bool shift = false, bool control = false);
// Queues E_CHAR with a kit key code or a Windows-1252 character.
void InjectChar(WINDOW win, short key, bool shift = false, bool control = false);
// Queues E_COMMAND with a menu tag.
void InjectCommand(WINDOW win, short tag, bool shift = false, bool control = false);
// Resizes the client area as a user would: E_SIZE, then a repaint.
void InjectSize(WINDOW win, int32_t width, int32_t height);

// The kit clock in milliseconds since the application started.
long long ClockNow();
// Moves the headless clock forward; each timer that falls due on the way
// ticks (E_TIMER) in time order, with the clock standing at its due time,
// and the queued events run after each tick.
void AdvanceClock(long long ms);
// Lets `ms` pass on the kit clock with the events running: headless the
// clock is advanced (the timers due on the way tick); a backend with real
// time waits that long while it processes the pending events.
void WaitOnClock(long long ms);

} // namespace kit
