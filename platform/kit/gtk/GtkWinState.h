// Window state on GTK: the cursor shapes of the kit's cursor numbers, the
// native style options of a top-level window, the pointer grab of a drag
// and raising a window.
#pragma once

#include "platform/kit/KitTypes.h"

#include <gtk/gtk.h>

namespace kit::detail {

// Shows the kit cursor number over the widget (once it is realised).
void ApplyGtkCursor(GtkWidget* widget, int cursor);
// A top-level window's caption and frame by the style options (WSTYLE_...).
void ApplyGtkStyleOptions(GtkWidget* top, long style);
// Keeps the kit's minimised or maximised state of the window in step with
// what the user does to its native top-level window.
void WatchGtkShowState(GtkWidget* top, WINDOW win);
// Installs the pointer trap, raise and show state of GTK; `widgetOf` gives the widget
// that shows a kit window (null when none), `areaOf` its drawing area (null
// when it has none).
void InstallGtkWinState(GtkWidget* (*widgetOf)(WINDOW win), GtkWidget* (*areaOf)(WINDOW win));

} // namespace kit::detail
