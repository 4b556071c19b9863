// The main window's menus and tool bar, and what its commands do. The menus
// of the active plan window join the main window's, as the frame shows a
// child's menu; their commands act on the active plan window and do nothing
// while none is open. Commands whose part of the program is not built yet
// say so to the user.
#include "qzv32/shell/Hauptfenster.h"

#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/OKHelpBottomDlg.h"
#include "qzv32/shell/OptDlgClr.h"
#include "qzv32/shell/OptDlgPow.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/fenster.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

using Befehl = std::function<bool(TMainForm&)>;

// A command of the active plan window: nothing while none is open.
Befehl AmPlan(std::function<void(TMainForm&, TWinPlan&)> handlung)
{
    return [handlung = std::move(handlung)](TMainForm& f) {
        if (f.PlanFenster)
            handlung(f, *f.PlanFenster);
        return true;
    };
}

// A command of the editor window opened last: nothing while none is open.
Befehl AmEditor(std::function<void(TMainForm&, TEditWin&)> handlung)
{
    return [handlung = std::move(handlung)](TMainForm& f) {
        if (!f.Editoren().empty())
            handlung(f, *f.Editoren().back());
        return true;
    };
}

Befehl Einfach(std::function<void(TMainForm&)> handlung)
{
    return [handlung = std::move(handlung)](TMainForm& f) {
        handlung(f);
        return true;
    };
}

// A tool-bar button of the plan: the active plan window's command, or the
// pointer button when no plan window is active.
Befehl Werkzeug(std::function<void(TWinPlan&)> handlung)
{
    return [handlung = std::move(handlung)](TMainForm& f) {
        if (f.PlanFenster)
            handlung(*f.PlanFenster);
        else
            PlanEingabeZuruecksetzen();
        return true;
    };
}

Befehl Einsetzen(int32_t art)
{
    return Werkzeug([art](TWinPlan& p) { p.EinsetzenStarten(art); });
}

Befehl Mausmodus(uint8_t modus)
{
    return Werkzeug([modus](TWinPlan&) {
        PlanEingabeZuruecksetzen();
        PlanEingabe.Mausmodus = modus;
    });
}

Befehl Text(int32_t art)
{
    return AmPlan([art](TMainForm& f, TWinPlan& p) {
        p.AnsichtText(art);
        f.AllePlaeneNeuZeichnen();
    });
}

Befehl Farbe(Farbmodus farbe)
{
    return AmPlan([farbe](TMainForm& f, TWinPlan& p) {
        p.AnsichtFarbe(farbe);
        f.AllePlaeneNeuZeichnen();
    });
}

Befehl PowerBericht(int32_t art)
{
    return Einfach([art](TMainForm& f) {
        Optionen.AusgabeArt = art;
        Optionen.BerichtTitel = "PC-Programm Netzberechnung Ausgabe Leistungsfluss";
        f.Power_Berechne();
    });
}

Befehl Struktur(uint32_t arten)
{
    return AmPlan([arten](TMainForm&, TWinPlan& p) { p.Netzstruktur(arten); });
}

// Every command in the order of its menu; an empty one belongs to a part
// of the program that is not built yet.
const std::vector<std::pair<std::string, Befehl>>& Befehle()
{
    static const std::vector<std::pair<std::string, Befehl>> tabelle = {
        {"&Datei|&Neu", Einfach([](TMainForm& f) {
             PlanEingabeZuruecksetzen();
             f.NeuesNetz();
         })},
        {"&Datei|\xD6&" "ffnen...", Einfach([](TMainForm& f) { f.OeffnenClick(); })},
        {"&Datei|&Speichern", Einfach([](TMainForm& f) {
             f.SpeichernClick();
             f.TitelErneuern(true);
         })},
        {"&Datei|Speichern &unter...", Einfach([](TMainForm& f) {
             f.SpeichernunterClick();
             f.TitelErneuern(true);
         })},
        {"&Datei|Bibli&othek neu...", Einfach([](TMainForm& f) { f.Bibliothekneu(); })},
        {"&Datei|Bibliothek wechseln...", Einfach([](TMainForm& f) { f.Bibliothekwechseln(); })},
        {"&Datei|Bibliothek &ausgeben", Einfach([](TMainForm& f) { f.BibliothekAusgebenClick(); })},
        {"&Datei|Bibliothek &editieren", Einfach([](TMainForm& f) { f.Bibliothekeditieren1Click(); })},
        {"&Datei|B&ibliothek speichern unter...", Einfach([](TMainForm& f) {
             if (f.Bibliothekspeichernunter())
                 f.TitelErneuern(false);
         })},
        {"&Datei|Netzplan drucken ...", AmPlan([](TMainForm&, TWinPlan& p) {
             TOKHelpBottomDlg ausgabe;
             if (ausgabe.ShowModal() == 1)
                 p.NetzplandruckenBClick();
         })},
        {"&Datei|Netzdaten ausgeben ...", Einfach([](TMainForm& f) {
             f.FAusgabe.ShowModal();
             f.BetriebsDatenAusgeben();
         })},
        {"&Datei|Netzstruktur: Alle Betriebsmittel", Struktur(1407)},
        {"&Datei|Netzstruktur: Alle Transformatoren", Struktur(1)},
        {"&Datei|Netzstruktur: Alle Leitungen", Struktur(2)},
        {"&Datei|Netzstruktur: Alle Drosselspulen", Struktur(4)},
        {"&Datei|Netzstruktur: Alle Kupplungen", Struktur(256)},
        {"&Datei|Netzstruktur: Alle Asynchronmaschinen", Struktur(8)},
        {"&Datei|Netzstruktur: Alle Synchronmaschinen", Struktur(48)},
        {"&Datei|Netzstruktur: Alle Fremdnetze", Struktur(64)},
        {"&Datei|Netzplan als &Metafile", AmPlan([](TMainForm&, TWinPlan& p) { p.NetzplanalsMetafile1Click(); })},
        {"&Datei|Netzplan als \"Netzplan.svg\"", AmPlan([](TMainForm&, TWinPlan& p) { p.PlanAlsWmfSpeichern(); })},
        {"&Datei|Hauptfenster als \"QZV.svg\"", Einfach([](TMainForm& f) { f.HauptfensteralsQzvwmf1Click(); })},
        {"&Datei|ZOLVEX importieren", Einfach([](TMainForm& f) { f.ZOLVEXimportieren1Click(); })},
        {"&Datei|&Beenden", [](TMainForm&) { return false; }},

        {"&Bearbeiten|&R\xFC" "ckg\xE4ngig", AmPlan([](TMainForm&, TWinPlan& p) { p.Rckgngig1Click(); })},
        {"&Bearbeiten|&Daten des BM editieren", AmPlan([](TMainForm&, TWinPlan& p) { p.DatenBM1Click(); })},
        {"&Bearbeiten|A&usschneiden", AmPlan([](TMainForm&, TWinPlan& p) { p.Ausschneiden1Click(); })},
        {"&Bearbeiten|&Kopieren", AmPlan([](TMainForm&, TWinPlan& p) { p.Kopieren1Click(); })},
        {"&Bearbeiten|&Einf\xFCgen", AmPlan([](TMainForm&, TWinPlan& p) { p.Einfgen1Click(); })},
        {"&Bearbeiten|L&\xF6schen", AmPlan([](TMainForm&, TWinPlan& p) { p.Lschen1Click(true); })},
        {"&Bearbeiten|Bild eine Spalte nach rechts", AmPlan([](TMainForm&, TWinPlan& p) { p.BildSpaltenachrechtsClick(); })},
        {"&Bearbeiten|Bild eine Zeile nach unten", AmPlan([](TMainForm&, TWinPlan& p) { p.BildeineZeilenachuntenClick(); })},
        {"&Bearbeiten|Einf\xFCgen einer &Spalte", Mausmodus(9)},
        {"&Bearbeiten|Einf\xFCgen einer &Zeile", Mausmodus(10)},
        {"&Bearbeiten|Einf\xFCgen einer  &Legende", AmPlan([](TMainForm&, TWinPlan& p) { p.LegendeEinfuegen(); })},
        {"&Bearbeiten|Einf\xFCgen Notiz", AmPlan([](TMainForm&, TWinPlan& p) { p.NotizEinfuegen(); })},
        {"&Bearbeiten|Leitungen zusammenfassen",
         AmPlan([](TMainForm& f, TWinPlan&) { f.LeitungenZusammen.push_back(std::make_unique<TLTG_Zusammen>()); })},

        {"&Ansicht|Ganzes &Netz", Werkzeug([](TWinPlan& p) { p.GanzesNetz(); })},
        {"&Ansicht|&Arbeitsansicht", Werkzeug([](TWinPlan& p) { p.Arbeit(); })},
        {"&Ansicht|Verkleinern", Mausmodus(2)},
        {"&Ansicht|Ver&gr\xF6\xDF" "ern", Mausmodus(1)},
        {"&Ansicht|Ausschnitt - &Zoom", Mausmodus(3)},
        {"&Ansicht|Kei&n Text im Plan", Text(0)},
        {"&Ansicht|Namen in Plan", Text(1)},
        {"&Ansicht|Namen && Daten in Plan", Text(2)},
        {"&Ansicht|Namen && Z  in Plan", Text(3)},
        {"&Ansicht|Ergebnisse Knoten in Plan", Text(4)},
        {"&Ansicht|Ergebnisse Zweige in Plan", Text(5)},
        {"&Ansicht|Farbe nach &Spannungsebenen", Farbe(Farbmodus::Spannungsebenen)},
        {"&Ansicht|Farbe nach &Ergebnissen", Farbe(Farbmodus::Ergebnisse)},
        {"&Ansicht|Netzplan schwarz/&wei\xDF", Farbe(Farbmodus::SchwarzWeiss)},

        {"&Power|Netz&knoten", Einfach([](TMainForm&) { TWinPlan::PowerAusgabe(0); })},
        {"&Power|Netz&zweige", Einfach([](TMainForm&) { TWinPlan::PowerAusgabe(1); })},
        {"&Power|&Netzbilanz", Einfach([](TMainForm&) { TWinPlan::PowerAusgabe(2); })},
        {"&Power|&Berechne", Einfach([](TMainForm& f) { f.Power_Berechne(); })},
        {"&Power|&Vorgaben...", Einfach([](TMainForm&) {
             TOptDlgPow dialog;
             dialog.ShowModal();
             int32_t knoten = 0;
             PlanListe.Knotenliste_Neu(knoten);
         })},
        {"&Power|Bericht Hochformat", PowerBericht(2)},
        {"&Power|Bericht Querformat", PowerBericht(3)},

        {"&Short|Netz&knoten", Einfach([](TMainForm&) { TWinPlan::ShortAusgabe(0); })},
        {"&Short|Netz&zweige", Einfach([](TMainForm&) { TWinPlan::ShortAusgabe(1); })},
        {"&Short|&Fehlerstelle", Einfach([](TMainForm&) { TWinPlan::ShortAusgabe(2); })},
        {"&Short|Fehler an &allen Sammelschienen", Einfach([](TMainForm&) { TWinPlan::ShortAusgabe(3); })},
        {"&Short|&Berechne", Einfach([](TMainForm& f) { f.Short_Berechne(); })},
        {"&Short|Bericht Hochformat", AmPlan([](TMainForm&, TWinPlan& p) { p.Short_Bericht_HochformatClick(); })},

        {"&Short|&Vorgaben...", Einfach([](TMainForm&) {
             TOptDlgSho dialog;
             dialog.ShowModal();
         })},
        {"&Schutz|Distanzschutz", {}},
        {"&Spezial|Netztest", AmPlan([](TMainForm& f, TWinPlan&) {
             f.Netztest.AktivenPlanZeigen = [&f] { f.ZeigerToolBtnClick(); };
             f.Netztest.Visible = true;
         })},
        {"&Spezial|Sonderfarben entfernen", AmPlan([](TMainForm& f, TWinPlan& p) {
             p.Sonderfarbenentfernen1Click();
             f.AllePlaeneNeuZeichnen();
         })},

        {"&Vorgaben|&Vorgaben QZV ...", Einfach([](TMainForm& f) { f.Optionen_OptionenClick(); })},
        {"&Vorgaben|&Farben ...", Einfach([](TMainForm& f) {
             TOptDlgClr dialog;
             if (dialog.ShowModal() == 1)
                 f.AllePlaeneNeuZeichnen();
         })},
        {"&Vorgaben|Schrift&art ...", Einfach([](TMainForm& f) { f.Optionen_SchriftartNetzClick(); })},
        {"&Vorgaben|&Protokoll ansehen", Einfach([](TMainForm& f) { f.w(); })},
        {"&Vorgaben|&Toolbar", Einfach([](TMainForm& f) { f.Toolbar1Click(); })},
        {"&Vorgaben|QzvWin32.ini editieren", [](TMainForm& f) { return !f.QzvWin32inieditieren1Click(); }},

        {"&Editor|&Speichern", AmEditor([](TMainForm&, TEditWin& e) { e.S1Click(); })},
        {"&Editor|Speichern &unter...", AmEditor([](TMainForm&, TEditWin& e) { e.SpeichernunterClick(); })},
        {"&Editor|&Drucken...", AmEditor([](TMainForm& f, TEditWin& e) {
             const auto datei = f.TemporaereDatei();
             if (!datei.empty())
                 e.Drucken1Click(datei);
         })},
        {"&Editor|&Ausschneiden", AmEditor([](TMainForm&, TEditWin& e) { e.Ausschneiden1Click(); })},
        {"&Editor|&Kopieren", AmEditor([](TMainForm&, TEditWin& e) { e.Kopieren1Click(); })},
        {"&Editor|&Einf\xFCgen", AmEditor([](TMainForm&, TEditWin& e) { e.Einfgen1Click(); })},
        {"&Editor|&L\xF6schen", AmEditor([](TMainForm&, TEditWin& e) { e.Lschen1Click(); })},
        {"&Editor|Su&chen...", AmEditor([](TMainForm& f, TEditWin& e) { f.Suchen.ShowModal(e); })},
        {"&Editor|Erset&zen...", AmEditor([](TMainForm& f, TEditWin& e) { f.Ersetzen.ShowModal(e); })},
        {"&Editor|Suche &wiederholen", AmEditor([](TMainForm& f, TEditWin& e) {
             (void)e.Find(f.Suchen.FindText.Text, f.Suchen.Optionen());
         })},
        {"&Fenster|&Neu", Einfach([](TMainForm& f) { f.AddWindow(); })},
        // The child windows are pages of one notebook: tiling, cascading
        // and arranging icons leave them as they are.
        {"&Fenster|N&ebeneinander", Einfach([](TMainForm&) {})},
        {"&Fenster|\xDC" "ber&lappend", Einfach([](TMainForm&) {})},
        {"&Fenster|&Symbole anordnen", Einfach([](TMainForm&) {})},

        {"&Fenster|Report Fenster anzeigen", {}},
        {"&Hilfe|Inde&x", {}},
        {"&Hilfe|&Info...", Einfach([](TMainForm&) {
             const TAboutDialog info;
             forms::ShowMessageBox(forms::BoxKind::Plain, forms::Btn::OK,
                                   info.Titel + "\n" + info.Banner + "\n" + info.Version, 0);
         })},
        {"&Hilfe|Was ist neu ?", Einfach([](TMainForm& f) { f.Wasistneu1Click(); })},

        {"\xD6" "ffnen", Einfach([](TMainForm& f) { f.OeffnenClick(); })},
        {"Fenster", Einfach([](TMainForm& f) { f.SpeedButton2Click(); })},
        {"Trafo", Einsetzen(Art::TRA)},
        {"Dreiwickler", Einsetzen(Art::DTR)},
        {"Drossel", Einsetzen(Art::DRO)},
        {"Leitung", Einsetzen(Art::LTG)},
        {"ASM", Einsetzen(Art::DAM)},
        {"SM", Einsetzen(Art::GEN)},
        {"Generator", Einsetzen(Art::GEN)},
        {"Netz", Einsetzen(Art::NTZ)},
        {"Kupplung", Werkzeug([](TWinPlan& p) { p.KupplungEinfuegen(); })},
        {"SS waagerecht", Einsetzen(Art::KTN)},
        {"SS senkrecht", Einsetzen(Art::KTN16)},
        {"Linie", Einsetzen(Art::VER)},
        {"Zeiger", Einfach([](TMainForm& f) { f.ZeigerToolBtnClick(); })},
        {"Ganz", Werkzeug([](TWinPlan& p) { p.GanzesNetz(); })},
        {"Kleiner", Mausmodus(2)},
        {"Gr\xF6\xDF" "er", Mausmodus(1)},
        {"Ausschnitt", Mausmodus(3)},
        {"Power", Einfach([](TMainForm& f) { f.Power_Berechne(); })},
        {"Short", Einfach([](TMainForm& f) { f.Short_Berechne(); })},
    };
    return tabelle;
}

} // namespace

std::vector<forms::gtk::Menue> HauptMenues()
{
    std::vector<forms::gtk::Menue> menues;
    for (const auto& [id, befehl] : Befehle()) {
        const size_t strich = id.find('|');
        if (strich == std::string::npos)
            continue;
        const std::string titel = id.substr(0, strich);
        auto it = std::find_if(menues.begin(), menues.end(),
                               [&](const forms::gtk::Menue& m) { return m.Titel == titel; });
        if (it == menues.end())
            it = menues.insert(menues.end(), {titel, {}});
        it->Befehle.push_back(id.substr(strich + 1));
    }
    // The frame's order of menus: file, editing, view, the calculations,
    // the options, the windows and help.
    static const std::vector<std::string> kOrdnung = {
        "&Datei", "&Bearbeiten", "&Ansicht", "&Power", "&Short", "&Schutz", "&Spezial", "&Vorgaben", "&Editor",
        "&Fenster", "&Hilfe"};
    std::stable_sort(menues.begin(), menues.end(), [](const auto& a, const auto& b) {
        return std::find(kOrdnung.begin(), kOrdnung.end(), a.Titel)
               < std::find(kOrdnung.begin(), kOrdnung.end(), b.Titel);
    });
    return menues;
}

std::vector<forms::gtk::Werkzeug> HauptWerkzeuge()
{
    return {{"\xD6" "ffnen", "\xF6" "ffnet Netzplan"},
            {"Fenster", "\xF6" "ffnet neues Fenster "},
            {"Trafo", "Transformator neu"},
            {"Dreiwickler", "Dreiwickler neu"},
            {"Drossel", "Drosselspule neu"},
            {"Leitung", "Leitung neu"},
            {"ASM", "Asynchronmotor neu"},
            {"SM", "Synchronmotor neu"},
            {"Generator", "Generator neu"},
            {"Netz", "Fremdnetz neu"},
            {"Kupplung", "Kuppelschalter neu"},
            {"SS waagerecht", "waagerechte Sammelschiene neu"},
            {"SS senkrecht", "senkrechte Sammelschiene neu"},
            {"Linie", "Linie neu"},
            {"Zeiger", "Cursor normal"},
            {"Ganz", "stellt ganzen Netzplan dar"},
            {"Kleiner", "verkleinert Netzplan"},
            {"Gr\xF6\xDF" "er", "vergr\xF6\xDF" "ert Netzplan"},
            {"Ausschnitt", "w\xE4hlt Ausschnitt aus Netzplan"},
            {"Power", "berechnet Leistungsflu\xDF"},
            {"Short", "berechnet Kurzschlu\xDF"}};
}

bool BefehlAusfuehren(TMainForm& form, const std::string& befehl)
{
    if (const auto zusatz = form.Zusatzbefehle.find(befehl); zusatz != form.Zusatzbefehle.end()) {
        zusatz->second();
        return true;
    }
    const auto& tabelle = Befehle();
    const auto it = std::find_if(tabelle.begin(), tabelle.end(),
                                 [&](const auto& eintrag) { return eintrag.first == befehl; });
    if (it != tabelle.end() && it->second)
        return it->second(form);
    BefehlFehlt(befehl);
    return true;
}

void BefehlFehlt(const std::string& befehl)
{
    MeldungAusgeben(std::string(GlobalDaten.QZVinDeutsch
                                    ? "Dieser Befehl ist in diesem Programmstand noch nicht vorhanden: "
                                    : "This command is not available in this version: ")
                        + befehl,
                    kMeldungInfo, forms::Btn::OK, 0, 0, "");
}
