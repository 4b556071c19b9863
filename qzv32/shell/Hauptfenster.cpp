// The main window's menus and tool bar, and what its commands do. Commands
// whose part of the program is not built yet say so to the user.
#include "qzv32/shell/Hauptfenster.h"

#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"

std::vector<forms::gtk::Menue> HauptMenues()
{
    return {{"&Datei",
             {"&Neu", "\xD6&" "ffnen...", "&Speichern", "Speichern &unter...", "ZOLVEX importieren",
              "&Beenden"}},
            {"&Bibliothek",
             {"Bibliothek neu", "Bibliothek wechseln", "Bibliothek speichern unter",
              "Bibliothek ausgeben", "Bibliothek editieren"}},
            {"&Fenster", {"&Neu"}}};
}

std::vector<forms::gtk::Werkzeug> HauptWerkzeuge()
{
    return {{"\xD6&" "ffnen...", "\xD6" "ffnet einen Netzplan"},
            {"&Speichern", "Speichert den Netzplan"},
            {"Bibliothek ausgeben", "Listet die Elementbibliothek"}};
}

bool BefehlAusfuehren(TMainForm& form, const std::string& befehl)
{
    if (befehl == "&Speichern")
        form.SpeichernClick();
    else if (befehl == "Bibliothek ausgeben")
        form.BibliothekAusgebenClick();
    else if (befehl == "&Beenden")
        return false;
    else
        MeldungAusgeben(std::string(GlobalDaten.QZVinDeutsch
                                        ? "Dieser Befehl ist in diesem Programmstand noch nicht vorhanden: "
                                        : "This command is not available in this version: ")
                            + befehl,
                        kMeldungInfo, forms::Btn::OK, 0, 0, "");
    return true;
}
