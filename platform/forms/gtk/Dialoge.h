// The standard dialogs of the forms layer on GTK 3: message boxes, the
// colour chooser, the open and save dialogs, the folder chooser and the
// font chooser, each a modal GTK dialog. Texts come in as Windows-1252.
#pragma once

namespace forms::gtk {

// Routes the dialogs that no script answered to these windows (for the
// interactive program on a display).
void DialogwegeEinrichten();

} // namespace forms::gtk
