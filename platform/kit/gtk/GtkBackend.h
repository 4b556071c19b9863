// The GTK 3 backend of the kit: real windows whose drawing area shows the
// window's image (drawn by the same cairo code as headless), real timers
// (GLib time-outs) and the desktop clipboard. Text crosses the kit as
// Windows-1252 and becomes UTF-8 only here.
#pragma once

#include "platform/kit/KitTypes.h"

#include <vector>

namespace kit {

// Starts GTK (keeping the C locale for numbers: GTK must not set LC_NUMERIC)
// and makes it the backend of the next xvt_app_create. False when there is
// no display; the headless backend then stays in place.
bool UseGtkBackend();

// What the display shows of the window's client area, row by row as RGB
// (for screen checks). False when the window is not shown.
bool GrabShownPixels(WINDOW win, std::vector<COLOR>& rgb, int& width, int& height);

// Where the widget that shows a window or control lies on the screen (for
// checks that use it with the pointer). False when it has no widget or the
// widget is not shown.
bool ShownScreenRect(WINDOW win, RCT& rect);

} // namespace kit
