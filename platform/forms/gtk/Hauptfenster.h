// The electrical program's main window on GTK 3: a menu bar whose commands
// are reported by name, a tool bar of buttons with tooltips, a status line
// and the child windows as pages of a notebook. Texts are Windows-1252;
// the window converts them to UTF-8.
#pragma once

#include "platform/forms/Canvas.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms::gtk {

// A menu of the menu bar; an entry reports itself as "<Titel>|<Befehl>".
struct Menue {
    std::string Titel;
    std::vector<std::string> Befehle; // "&" marks the access key
};
// A mouse press on a drawing page, in drawing pixels; taste 1 left, 2
// middle, 3 right.
struct Mausdruck {
    int taste = 1;
    bool umschalt = false, strg = false, alt = false, doppelt = false;
    int x = 0, y = 0;
};
// A drawing page: a drawing area of the given size in a scrolled window.
// Zeichnen paints the visible rectangle (left, top, right, bottom) on a
// canvas that the page then shows; Maus receives the presses.
struct Zeichenseite {
    std::function<void(TCanvas&, int, int, int, int)> Zeichnen;
    std::function<void(const Mausdruck&)> Maus;
    // Moves with a button held and the release (taste: the buttons held,
    // 1 left, 3 right); Ueberlagerung draws over the painted page.
    std::function<void(const Mausdruck&)> Bewegung, Losgelassen;
    std::function<void(TCanvas&)> Ueberlagerung;
    int Breite = 0, Hoehe = 0;
};
// A text page: an editable text in a scrolled text view, in a font (its
// height in pixels); Geaendert receives the whole text after each change.
struct Textseite {
    std::string Text; // Windows-1252
    Font Schrift;
    std::function<void(const std::string&)> Geaendert;
    // The selection after each change of it: start and length in
    // characters (bytes of the Windows-1252 text).
    std::function<void(int, int)> Gewaehlt;
};
struct Werkzeug {
    std::string Befehl; // reported like a menu command
    std::string Tipp;   // the tooltip
};

// Opens the display; false when there is none.
bool Starten();

class THauptfenster {
public:
    THauptfenster(std::string_view titel, int breite, int hoehe, const std::vector<Menue>& menues,
                  const std::vector<Werkzeug>& werkzeuge);
    ~THauptfenster();
    THauptfenster(const THauptfenster&) = delete;
    THauptfenster& operator=(const THauptfenster&) = delete;

    // Called with a command's name when the user chooses it.
    std::function<void(const std::string&)> Befehl;

    void Statuszeile(std::string_view text);
    // A child window: a new page of the notebook.
    void KindHinzufuegen(std::string_view titel);
    // A child window that draws and scrolls.
    void ZeichenseiteHinzufuegen(std::string_view titel, Zeichenseite seite);
    // A child window that shows and edits a text.
    void TextseiteHinzufuegen(std::string_view titel, Textseite seite);
    int Kinder() const;
    // Shows `text` with that selection in the n-th text page (0-based, in
    // the order they were added); a text equal to the page's is kept, so
    // that its cursor and scroll position stay. False when there is none.
    bool TextseiteSetzen(size_t n, std::string_view text, int selStart, int selLength);
    // Closes every child window.
    void KinderEntfernen();
    // Redraws every drawing page.
    void Neuzeichnen();
    // Shows or hides the tool bar.
    void Werkzeugleiste(bool sichtbar);
    // The text of the label at the tool bar's right end.
    void Info(std::string_view text);
    // Shows the window and runs the event loop until it is closed.
    void Zeigen();
    // Shows the window and lets GTK draw it, without waiting.
    void Anzeigen();
    // The window's picture as PNG; false when it could not be taken.
    [[nodiscard]] bool Bildschirmfoto(const std::filesystem::path& datei) const;
    void Schliessen();

    struct Impl;

private:
    std::unique_ptr<Impl> mImpl;
};

} // namespace forms::gtk
