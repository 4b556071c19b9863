// Window timers: each tick is an E_TIMER event carrying the timer id,
// delivered to the window on the GUI thread. Timers repeat until destroyed,
// and stop with their window.
#pragma once

#include "platform/kit/KitTypes.h"

// Returns the timer id, or XVT_TIMER_ERROR for a bad window or period.
long xvt_timer_create(WINDOW win, long interval_ms);
void xvt_timer_destroy(long id);
