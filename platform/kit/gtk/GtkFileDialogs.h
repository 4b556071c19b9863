// The GTK file chooser behind the kit's file dialogs.
#pragma once

namespace kit::detail {

// Makes GtkFileChooserDialog the presenter of the file dialogs.
void InstallGtkFileDialogs();

} // namespace kit::detail
