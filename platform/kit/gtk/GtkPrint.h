// Printing under GTK: GTK's print dialog as the page setup and print
// operations for real printers, installed with the GTK backend.
#pragma once

namespace kit::detail {

void InstallGtkPrinting();

} // namespace kit::detail
