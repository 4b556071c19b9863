// The GTK side of the pre-dispatch hook: the keys of a toplevel window and
// the mouse buttons, motion and wheel of a drawing area pass the program's
// hook before GTK and the kit handle them; and the monitors, theme metrics and
// modifier states of the display.
#pragma once

#include "platform/kit/KitTypes.h"

#include <gtk/gtk.h>

namespace kit::detail {

// The kit window a widget shows (or lies in); NULL_WIN when none.
using WidgetToWindow = WINDOW (*)(GtkWidget* widget);

// Feeds the hook from the toplevel's keys before the window's own handling.
void ConnectNativeHook(GtkWidget* top, WidgetToWindow lookup);
// Feeds the hook from a drawing area's mouse events; connected before the
// area's own handlers.
void ConnectAreaHook(GtkWidget* area, WidgetToWindow lookup);
// Feeds the hook from the button presses and releases of a native scroll
// bar, so that the hook knows the left button is held while the bar
// scrolls its window.
void ConnectBarHook(GtkWidget* bar);
// Monitors, theme and frame metrics, modifier states, the window under the
// pointer and the font chooser from GDK and GTK.
void InstallGtkScreenHooks();

} // namespace kit::detail
