// The native scroll bars a child window asks for with its style options
// (WSTYLE_VSCROLL, WSTYLE_HSCROLL): GTK scroll bars beside and below its
// drawing area that send E_VSCROLL and E_HSCROLL to the window.
#pragma once

#include "platform/kit/KitTypes.h"

#include <gtk/gtk.h>

namespace kit::detail {

// The area with the bars the style asks for in a grid (the widget to place
// in the parent), or the area itself without bars.
GtkWidget* WithNativeScrollBars(GtkWidget* area, WINDOW win, long style);

} // namespace kit::detail
