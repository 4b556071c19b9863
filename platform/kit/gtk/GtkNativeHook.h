// The GTK side of the pre-dispatch hook: a toplevel window's captured
// events (keys, mouse buttons, motion, the wheel) pass the program's hook
// before GTK and the kit handle them; and the monitors, theme metrics and
// modifier states of the display.
#pragma once

#include "platform/kit/KitTypes.h"

#include <gtk/gtk.h>

namespace kit::detail {

// The kit window a widget shows (or lies in); NULL_WIN when none.
using WidgetToWindow = WINDOW (*)(GtkWidget* widget);

// Feeds the hook from the toplevel's events before any other handler.
void ConnectNativeHook(GtkWidget* top, WidgetToWindow lookup);
// Monitors, theme metrics and modifier states from GDK and GTK.
void InstallGtkScreenHooks();

} // namespace kit::detail
