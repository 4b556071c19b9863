// Printing on GTK 3: a print job goes through the print operation, with its
// print dialog to a printer, or exported straight into a PDF file. The
// pages keep the job's size; each is drawn scaled to the printable page.
#pragma once

#include "platform/forms/Druckauftrag.h"

#include <filesystem>

namespace forms::gtk {

// With the print dialog; Abgebrochen when the user cancels it.
Druckergebnis Drucken(const Druckauftrag& auftrag);
// Without a dialog, as the PDF file `datei`.
Druckergebnis DruckenInDatei(const Druckauftrag& auftrag, const std::filesystem::path& datei);

// Makes the print operation the program's printer and the preview window
// its report preview (for the interactive program on a display).
void DruckwegeEinrichten();

} // namespace forms::gtk
