// A dialog window on GTK 3 over the program's headless controls: a menu
// bar, pages of a notebook holding rows of controls, and a row of buttons
// below the pages. The window shows what the controls hold (texts,
// states, choices, cells, enabled and visible) each time it is refreshed,
// and writes what the user types or chooses back into them before the
// control's handler runs; after a handler the owner is told, so that it
// can refresh this and its other windows. Texts are Windows-1252.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/gtk/Hauptfenster.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace forms::gtk {

// Lines of text shown read-only in a fixed-width font, scrolling both ways.
using Textzeilen = std::vector<std::string>;

// One control of a page. A button without a TButton takes its caption
// from `Beschriftung`; the other controls show `Beschriftung` before them.
struct Feld {
    std::string Beschriftung;
    std::variant<std::monostate, TButton*, TEdit*, TCheckBox*, TRadioGroup*, TComboBox*, TLabel*,
                 TStringGrid*, Zeichenseite*, const Textzeilen*>
        Steuer;
    std::string Name; // the control's name, by which a script finds it
    // A button's press; an edit's leaving; a change of the other controls.
    std::function<void()> Aktion;
    bool NeueZeile = false; // the control begins a new row of its page
};
// A plain button of that caption.
Feld Knopf(std::string beschriftung, std::function<void()> aktion, TButton* knopf = nullptr);

struct Formularseite {
    std::string Titel;
    std::vector<Feld> Felder;
};

class TFormular {
public:
    TFormular(std::string_view titel, const std::vector<Menue>& menues, std::vector<Formularseite> seiten,
              std::vector<Feld> unten);
    ~TFormular();
    TFormular(const TFormular&) = delete;
    TFormular& operator=(const TFormular&) = delete;

    // Called with "<Menü>|<Befehl>" when the user chooses a menu entry; a
    // menu without commands is an entry of the bar and reports its title.
    std::function<void(const std::string&)> Befehl;
    // Called after every handler and menu command.
    std::function<void()> NachAktion;
    // Called when the user closes the window.
    std::function<void()> Geschlossen;

    // Shows what the controls hold.
    void Auffrischen();
    // Shows the window; GTK draws it when its events run next.
    void Anzeigen();
    // Shows the window modally and handles events until `fertig` is true
    // (a handler or the close box decides).
    void ModalAusfuehren(const std::function<bool()>& fertig);
    int AktiveSeite() const;
    void SeiteWaehlen(int seite);
    // Presses the first visible, enabled button of that caption (access
    // key marks and case do not count); false when there is none.
    bool Druecken(std::string_view beschriftung);
    // Types `text` into the n-th edit (0-based, in page order) and leaves
    // it; false when there is no such edit.
    bool Tippen(int n, std::string_view text);
    // The window's picture as PNG; false when it could not be taken.
    [[nodiscard]] bool Foto(const std::filesystem::path& datei) const;

    struct Impl;

private:
    std::unique_ptr<Impl> mImpl;
};

// Runs `f` once when GTK is idle next: a handler can so close the window
// whose handler is still running.
void Spaeter(std::function<void()> f);

} // namespace forms::gtk
