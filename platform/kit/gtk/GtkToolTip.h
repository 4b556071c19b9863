// Tooltips of the GTK backend: popup windows with a label.
#pragma once

#include <gtk/gtk.h>

namespace kit::detail {

void InstallGtkToolTips();
// The popup window of the tooltip shown now, or null.
GtkWidget* ShownGtkToolTip();

} // namespace kit::detail
