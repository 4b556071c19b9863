// The native scroll bars a child window asks for with its creation flags
// (WSF_VSCROLL, WSF_HSCROLL) or its style options (WSTYLE_VSCROLL,
// WSTYLE_HSCROLL): GTK scroll bars beside and below its drawing area that
// send E_VSCROLL and E_HSCROLL to the window; and the scroll-bar controls
// of drawing windows.
#pragma once

#include "platform/kit/KitTypes.h"

#include <gtk/gtk.h>

namespace kit::detail {

struct WinObj;

// The area with the bars the window has in a grid (the widget to place in
// the parent), or the area itself without bars.
GtkWidget* WithNativeScrollBars(GtkWidget* area, WINDOW win);

// A scroll-bar control (WC_HSCROLL, WC_VSCROLL) of a drawing window: a GTK
// bar that shows the control's range, thumb and position and sends
// E_CONTROL to the parent when the user moves it. The widget returned goes
// into the container over the parent's area.
GtkWidget* MakeScrollControl(WINDOW ctl, bool vertical);
// Moves the control's widget in the container over its parent's area to
// the control's rectangle; hidden while it lies wholly outside the parent.
void PlaceScrollControl(GtkWidget* box, const WinObj& ctl);

} // namespace kit::detail
