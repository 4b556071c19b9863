// The GTK file chooser behind the kit's file dialogs.
#pragma once

#include "platform/kit/KitTypes.h"

#include <gtk/gtk.h>

namespace kit::detail {

// Makes GtkFileChooserDialog the presenter of the file dialogs. panelOf
// gives the container of a dialog window's controls, which a program's
// panel lends the chooser as its extra widget for the time it is shown.
void InstallGtkFileDialogs(GtkWidget* (*panelOf)(WINDOW win));

} // namespace kit::detail
