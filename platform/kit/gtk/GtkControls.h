// Dialog controls of the GTK backend. Each control kind of the kit becomes
// a GTK widget on its dialog's GtkFixed: push button, check box, radio
// button, edit, static text, list box, drop-down lists, group box and the
// up and down buttons of a vertical scroll control (a spin control). The
// kit keeps the control's state (title, check state, lines, selection); a
// widget shows that state and reports what the user does as E_CONTROL to
// the dialog's handler, without changing the state itself: the handler
// decides, as it does headless.
#pragma once

#include "platform/kit/Core.h"

#include <gtk/gtk.h>

namespace kit::detail {

// Dialog layouts are in pixels of a reference dialog font whose average
// character is 6 pixels wide and whose lines are 13 pixels high; a dialog
// scales them by the metrics of the font its widgets use.
struct DlgScale {
    double x = 1.0;
    double y = 1.0;
};
DlgScale DialogScaleOf(GtkWidget* widget);
int ScaleX(int32_t v, DlgScale scale);
int ScaleY(int32_t v, DlgScale scale);

// The widget of control `w` (not yet shown or placed); nullptr for the
// kinds without one here (horizontal scroll bars).
GtkWidget* MakeControlWidget(const WinObj& w);
// Puts the widget on the dialog's fixed, or moves it there, at the
// control's rectangle scaled.
void PlaceControlWidget(GtkWidget* fixed, GtkWidget* widget, const RCT& rect, DlgScale scale);
// Shows the kit's state of control `w`: text, check state, lines and
// selection, enabling and visibility.
void ShowControlState(const WinObj& w, GtkWidget* widget);
// Gives the control's widget the keyboard focus.
void FocusControlWidget(GtkWidget* widget);
// Disconnects the widget from control `ctl` and destroys it.
void DestroyControlWidget(GtkWidget* widget, WINDOW ctl);
// True while a widget writes what the user did into the kit's state:
// the kit's change notices are then no news to the widgets.
bool ControlsReporting();

} // namespace kit::detail
