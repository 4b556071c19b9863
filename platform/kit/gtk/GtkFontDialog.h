// The kit's font chooser as GtkFontChooserDialog.
#pragma once

namespace kit::detail {

// Makes GtkFontChooserDialog the kit's font chooser.
void InstallGtkFontDialog();

} // namespace kit::detail
