// The report preview on GTK 3: a window that shows a print job's pages one
// at a time, with buttons (and keys) to turn the page back (Page Up) and
// forward (Page Down), to print (Ctrl+P) through the program's printer, to
// export the pages to a file and to close the window (Escape). The window owns a copy of the job and
// frees itself when it is closed.
#pragma once

#include "platform/forms/Druckauftrag.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace forms::gtk {

class TVorschau;

// Opens a preview window of the job, titled "Vorschau - <Titel>" (without
// a title "Vorschau").
TVorschau& VorschauOeffnen(const Druckauftrag& auftrag);
// The preview windows open now, oldest first.
std::vector<TVorschau*> OffeneVorschauen();

class TVorschau {
public:
    explicit TVorschau(Druckauftrag auftrag);
    ~TVorschau();
    TVorschau(const TVorschau&) = delete;
    TVorschau& operator=(const TVorschau&) = delete;

    // The page shown, from 0, and the text beside the buttons
    // ("Seite 1 von 3").
    int Seite() const { return mSeite; }
    std::string Seitentext() const;
    // Turns by `schritt` pages, no further than the first or last page.
    void Blaettern(int schritt);
    // Prints every page through the program's printer; Fehler when the
    // program has none.
    Druckergebnis Drucken();
    // Writes the pages as text, CSV or HTML by the file's extension (the
    // "Exportieren..." button asks for the file); false when the job has
    // no export or the file could not be written.
    bool Exportieren(const std::filesystem::path& datei);
    void ExportDialog();
    // Closes the window, which frees this preview.
    void Schliessen();
    // The window's picture as PNG; false when it could not be taken.
    [[nodiscard]] bool Bildschirmfoto(const std::filesystem::path& datei) const;

    struct Widgets;

private:
    void Anzeigen();

    Druckauftrag mAuftrag;
    int mSeite = 0;
    std::unique_ptr<Widgets> mWidgets;
};

} // namespace forms::gtk
