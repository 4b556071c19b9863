// The printer as the program's editor uses it: the print dialog and a text
// channel that prints lines in a font on A4 portrait pages. Headless, the
// dialog is confirmed only by a queued answer, and the printed pages go as
// PDF into the printer file the caller names, which is recorded; with a
// window system's printer they go to that printer.
#pragma once

#include "platform/forms/Canvas.h"
#include "platform/forms/Druckauftrag.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace forms {

// True when the user confirmed the dialog; with a window system's printer
// and no queued answer, true (its dialog comes with the print).
bool ExecutePrintDialog();
void QueuePrintDialogAnswer(bool bestaetigt);

// Prints every line as one printed line (Windows-1252) in `schrift` (its
// height in pixels at 96 per inch), 20 mm margins, as many pages as
// needed; false, nothing recorded, when the pages could not be written.
// With a window system's printer the pages go to it instead (a cancelled
// print is no failure).
[[nodiscard]] bool TextDrucken(const std::vector<std::string>& zeilen, const Font& schrift,
                               const std::filesystem::path& datei);
// The same pages as a print job.
Druckauftrag TextAuftrag(const std::vector<std::string>& zeilen, const Font& schrift);
// A drawing of `breite` x `hoehe` pixels (96 per inch) on one A4 portrait
// page inside 20-mm margins, at its size or made smaller to fit.
Druckauftrag BildAuftrag(std::shared_ptr<const TCanvas> bild, int breite, int hoehe);
// Prints the job like TextDrucken its lines: to the window system's
// printer, else as the PDF file `datei`, recorded.
[[nodiscard]] bool AuftragDrucken(const Druckauftrag& auftrag, const std::filesystem::path& datei);
std::vector<std::filesystem::path> PrintedFiles();
void ResetPrinter();

} // namespace forms
