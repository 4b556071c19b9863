// The electrical program's main window on GTK 3: a menu bar whose commands
// are reported by name, a tool bar of buttons with tooltips, a status line
// and the child windows as pages of a notebook. Texts are Windows-1252;
// the window converts them to UTF-8.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace forms::gtk {

struct Menue {
    std::string Titel;
    std::vector<std::string> Befehle; // "&" marks the access key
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
    int Kinder() const;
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
