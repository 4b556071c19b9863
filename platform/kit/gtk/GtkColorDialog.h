// The kit's colour chooser as GtkColorChooserDialog.
#pragma once

namespace kit::detail {

// Makes GtkColorChooserDialog the kit's colour chooser.
void InstallGtkColorDialog();

} // namespace kit::detail
