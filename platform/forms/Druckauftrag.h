// A print job: pages of one size, each drawn through cairo in points. The
// same job becomes a PDF file, goes to a window system's printer or is
// shown page by page in a preview window; which of them the program has is
// set once at its start (without a window system: the PDF file).
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>

namespace forms {

struct Druckauftrag {
    std::string Titel; // Windows-1252
    double Breite = 0, Hoehe = 0; // points
    int Seiten = 0;
    // Draws page `seite` (from 0) onto a context whose unit is the point.
    std::function<void(cairo_t*, int seite)> Seite;
    // Writes the pages as a file of the kind its extension names; empty
    // for a job that has no export.
    std::function<bool(const std::filesystem::path&)> Exportieren;
};

// The pages as a PDF file, written whole under a temporary name and
// renamed; false (the old file kept) when it could not be written.
[[nodiscard]] bool PdfSchreiben(const Druckauftrag& auftrag, const std::filesystem::path& datei);

enum class Druckergebnis { Gedruckt, Abgebrochen, Fehler };
using Druckerweg = std::function<Druckergebnis(const Druckauftrag&)>;
using Vorschauweg = std::function<void(const Druckauftrag&)>;

// The window system's printer and preview window; empty functions take
// them away again.
void DruckerSetzen(Druckerweg drucker);
void VorschauSetzen(Vorschauweg vorschau);
const Druckerweg& Drucker();
const Vorschauweg& Vorschaufenster();

} // namespace forms
