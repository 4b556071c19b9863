// The main window's dialogs and tool windows as named controls.
#include "qzv32/app/ShellDialoge.h"

#include "qzv32/app/DatenDialoge.h"
#include "qzv32/model/BibDlg.h"
#include "qzv32/model/DLGNotiz.h"
#include "qzv32/model/DatDlg.h"
#include "qzv32/model/Hilfe.h"
#include "qzv32/model/PQForm.h"
#include "qzv32/shell/FAusgabeAnwahl.h"
#include "qzv32/shell/FQZV_Analyse.h"
#include "qzv32/shell/LTG_Zus_fassen.h"
#include "qzv32/shell/OKHelpBottomDlg.h"
#include "qzv32/shell/OptDlgAlg.h"
#include "qzv32/shell/OptDlgClr.h"
#include "qzv32/shell/OptDlgPow.h"
#include "qzv32/shell/Suchdialog.h"

#include <algorithm>

namespace {

using forms::gtk::Feld;

// "&OK", "&Abbrechen" and "&Hilfe" of a modal dialog.
template <class D>
std::vector<Feld> OkAbbrechen(D& d, const char* ok, const char* abbrechen, std::function<void()> hilfe)
{
    return {Knopffeld("OKBtn", ok, [&d] { d.ModalResult = 1; }),
            Knopffeld("CancelBtn", abbrechen, [&d] { d.ModalResult = 2; }),
            Knopffeld("HelpBtn", "&Hilfe", std::move(hilfe))};
}

template <class D>
bool Beendet(const D& d)
{
    return d.ModalResult != 0;
}

bool Beendet(const TPQForm& d)
{
    return d.Fertig();
}

template <class D>
void Einhaengen(const TModalHaken::Zeigen& zeigen, std::vector<std::function<void()>>& zurueck)
{
    zurueck.push_back([alt = D::Benutzer] { D::Benutzer = alt; });
    D::Benutzer = [&zeigen](D& d) {
        TDialogAufbau aufbau = Aufbau(d);
        zeigen(aufbau, [&d] { return Beendet(d); });
    };
}

// A number field checked on leaving it.
Feld Zahl(const char* name, const char* beschriftung, forms::TEdit& e, bool ganz = false, bool neueZeile = true)
{
    forms::TEdit* feld = &e;
    return Steuerfeld(name, beschriftung, feld,
                      [feld, ganz] { ganz ? TOptDlgPow::ITest(*feld) : TOptDlgPow::FTest(*feld); }, neueZeile);
}

} // namespace

TDialogAufbau Aufbau(TOptDlgAlg& d)
{
    TDialogAufbau a{"Vorgaben QZVWIN", {}, OkAbbrechen(d, "&OK", "&Abbrechen", [] { HilfeZeigen(942); })};
    a.Unten.push_back(Knopffeld("BtnStds", "&Standards", [&d] { d.BtnStdsClick(); }));
    a.Seiten.push_back({"Verzeichnisse/Editor",
                        {Steuerfeld("ADVZ", "Arbeitsverzeichnis:", &d.ADVZ),
                         Knopffeld("Button1", "Auswahl...", [&d] { d.Button1Click(); }),
                         Steuerfeld("CheckArbV", "", &d.CheckArbV), Steuerfeld("BIB", "Bibliothek:", &d.BIB),
                         Steuerfeld("EiniDatei", "INI-Datei:", &d.EiniDatei),
                         Steuerfeld("LProtFile", "Protokoll:", &d.LProtFile), Steuerfeld("Editor", "", &d.Editor),
                         Steuerfeld("ExtE", "Programmname:", &d.ExtE),
                         Knopffeld("Button2", "Auswahl...", [&d] { d.Button2Click(); })}});
    a.Seiten.push_back({"Netzplan",
                        {Steuerfeld("ASym", "Symbolgr\xF6\xDF" "e f\xFCr Arbeitsansicht (1..3):", &d.ASym),
                         Steuerfeld("Raster", "", &d.Raster),
                         Steuerfeld("ENlen", "L\xE4nge der Namen im Bild (1..15):", &d.ENlen),
                         Steuerfeld("ESig", "Signifikante Stellen (2..7):", &d.ESig),
                         Steuerfeld("CheckAutonamen", "", &d.CheckAutonamen),
                         Steuerfeld("RGAnPunkte", "", &d.RGAnPunkte), Steuerfeld("RGSchGr", "", &d.RGSchGr, {}, false),
                         Steuerfeld("CBSchRahmen", "", &d.CBSchRahmen), Steuerfeld("RGKTN", "", &d.RGKTN),
                         Steuerfeld("RGBeschStd", "", &d.RGBeschStd, {}, false), Steuerfeld("CBKlick", "", &d.CBKlick),
                         Steuerfeld("CBKup", "", &d.CBKup)}});
    a.Seiten.push_back({"Spezial",
                        {Steuerfeld("CheckBoxisoKP", "", &d.CheckBoxisoKP),
                         Steuerfeld("CBQZVinDeutsch", "", &d.CBQZVinDeutsch),
                         Knopffeld("Button3", "QZVWIN.ini l\xF6schen", [&d] { d.Button3Click(); }, true),
                         Steuerfeld("CHKup", "", &d.CHKup), Steuerfeld("CBWarnungIso", "", &d.CBWarnungIso),
                         Steuerfeld("CBA", "Protokoll", &d.CBA), Steuerfeld("CBM", "", &d.CBM, {}, false),
                         Steuerfeld("CBSonder", "", &d.CBSonder)}});
    a.Seiten.push_back({"Eingabe / Ausgabe",
                        {Steuerfeld("KennzRadioGroup", "", &d.KennzRadioGroup),
                         Steuerfeld("CBId", "Ausgabe von Ergebnissen", &d.CBId)}});
    return a;
}

TDialogAufbau Aufbau(TOptDlgClr& d)
{
    TDialogAufbau a{"Farbwahl", {}, OkAbbrechen(d, "OK", "Abbrechen", [] { HilfeZeigen(502); })};
    // Voltage levels, voltage results, current results, marking and grid,
    // the special line colours: each group a row.
    static const int kGruppenAnfang[] = {1, 7, 14, 21, 23};
    forms::gtk::Formularseite seite{"Farben", {}};
    for (int n = 1; n <= TOptDlgClr::kFelder; ++n) {
        const bool neu = std::find(std::begin(kGruppenAnfang), std::end(kGruppenAnfang), n) != std::end(kGruppenAnfang);
        seite.Felder.push_back(Steuerfeld<const int32_t>("", "", &d.Farbe[size_t(n - 1)], {}, neu));
        Feld k = Knopffeld("Button" + std::to_string(n), "", [&d, n] { d.Button1Click(n); });
        k.Steuer = &d.Knopf[size_t(n - 1)];
        seite.Felder.push_back(std::move(k));
    }
    a.Seiten.push_back(std::move(seite));
    return a;
}

TDialogAufbau Aufbau(TOptDlgPow& d)
{
    TDialogAufbau a{"Vorgaben POWER", {}, OkAbbrechen(d, "&OK", "&Abbrechen", [] { TOptDlgPow::HelpBtnClick(); })};
    a.Seiten.push_back({"Berechnung",
                        {Steuerfeld("RV", "", &d.RV), Zahl("Egsr", "Gewichts-Faktor Real:", d.Egsr),
                         Zahl("Egsi", "Imagin\xE4r:", d.Egsi, false, false),
                         Zahl("Egsmax", "Maximale Iterationszahl (Gau\xDF-Seidel):", d.Egsmax, true),
                         Zahl("Edif", "Gewichts-Faktor (Standard: 0.20):", d.Edif),
                         Zahl("Edimax", "Maximale Iterationszahl (direkt):", d.Edimax, true),
                         Zahl("Enrmax", "Maximale Iterationszahl (Newton-Raphson):", d.Enrmax, true),
                         Zahl("Eeps", "Epsilon in %:", d.Eeps)}});
    a.Seiten.push_back({"Ausgabe",
                        {Zahl("EminAusgabe", "Ergebnisse kleiner als:", d.EminAusgabe),
                         Steuerfeld("RK", "", &d.RK), Steuerfeld("RZ", "", &d.RZ, {}, false),
                         Steuerfeld("RGZwAus", "", &d.RGZwAus), Steuerfeld("RGKpAus", "", &d.RGKpAus, {}, false)}});
    a.Seiten.push_back({"Planungsoptionen",
                        {Zahl("ELP", "Lastknoten mit P>0: Lastfaktor P:", d.ELP),
                         Zahl("ELQ", "Lastfaktor Q:", d.ELQ, false, false),
                         Zahl("EEP", "Lastknoten mit P<0: Lastfaktor P:", d.EEP),
                         Zahl("EEQ", "Lastfaktor Q:", d.EEQ, false, false),
                         Zahl("Ehzahl", "Jahresverluststundenzahl:", d.Ehzahl, true), Steuerfeld("CLTG80", "", &d.CLTG80),
                         Steuerfeld("CB_P0LTG", "", &d.CB_P0LTG), Steuerfeld("CB_P0TRA", "", &d.CB_P0TRA),
                         Steuerfeld("CBMaxIterAus", "", &d.CBMaxIterAus)}});
    a.Seiten.push_back({"Daten einlesen",
                        {Steuerfeld("CBLastenloeschen", "Aktionen dieser Seite ver\xE4ndern die Netzdaten !!",
                                    &d.CBLastenloeschen),
                         Steuerfeld("CBEinspeisloschen", "", &d.CBEinspeisloschen),
                         Knopffeld("BTKPLasten", "P && Q = 0.00 setzen !", [&d] { d.BTKPLastenClick(); }),
                         Knopffeld("Button1", "P && Q einlesen", [&d] { d.Button1Click(); }, true),
                         Knopffeld("BTNSchaltzustand", "Schalter einlesen", [&d] { d.BTNSchaltzustandClick(); })}});
    return a;
}

TDialogAufbau Aufbau(TOptDlgSho& d)
{
    TDialogAufbau a{"Vorgaben SHORT", {}, OkAbbrechen(d, "OK", "Abbrechen", [] { TOptDlgSho::HelpBtnClick(); })};
    a.Seiten.push_back({"Berechnung",
                        {Steuerfeld("RK", "", &d.RK), Steuerfeld("RA", "", &d.RA, {}, false),
                         Steuerfeld("RGToleranzNS", "", &d.RGToleranzNS, {}, false),
                         Zahl("Evde", "Sicherheitsfaktor Kappa (Vorgabe: 1.15):", d.Evde),
                         Knopffeld("BTiniDIN", "Initialisieren  f\xFCr Rechnung nach DIN EN 60909-0",
                                   [&d] { d.BTiniDINClick(); }, true)}});
    a.Seiten.push_back({"Ausgabe",
                        {Zahl("Emin", "Ergebnisse kleiner als:", d.Emin), Steuerfeld("RZS", "", &d.RZS),
                         Steuerfeld("RZU", "", &d.RZU, {}, false), Steuerfeld("RSS", "", &d.RSS),
                         Steuerfeld("RSU", "", &d.RSU, {}, false)}});
    a.Seiten.push_back({"Planung",
                        {Zahl("En", "Faktor n (Vorgabe f\xFCr generatorfernen KS: 1.00):", d.En),
                         Zahl("Etk", "Kurzschlussdauer in s (Vorgabe Tk=0.5 s)", d.Etk)}});
    a.Seiten.push_back({"Bericht", {Steuerfeld("RG_B01", "", &d.RG_B01)}});
    return a;
}

TDialogAufbau Aufbau(TOKHelpBottomDlg& d)
{
    return {"Netzplan ausgeben",
            {{"Netzplan",
              {Steuerfeld("RGDruckziel", "", &d.RGDruckziel), Steuerfeld("CBDruckrahmen", "", &d.CBDruckrahmen),
               Steuerfeld("CBDruckAlles", "", &d.CBDruckAlles), Steuerfeld("CBAnpassen", "", &d.CBAnpassen)}}},
            OkAbbrechen(d, "OK", "Abbrechen", [] { HilfeZeigen(0); })};
}

TDialogAufbau Aufbau(TFAusgabe& d)
{
    forms::gtk::Formularseite seite{"Betriebsmittel", {Steuerfeld("RG_BMWahl", "", &d.RG_BMWahl, [&d] { d.RG_BMWahlExit(); })}};
    const char* const namen[] = {"CBNetz", "CBASY", "CBSYN", "CBTRA", "CBLTG", "CBDRO", "CDTR", "CBKTN", "CBKUP"};
    const auto arten = d.Arten();
    for (size_t i = 0; i < arten.size(); ++i)
        seite.Felder.push_back(
            Steuerfeld(namen[i], i == 0 ? "Welche BM ausgeben" : "", arten[i].first, {}, i % 3 == 0));
    seite.Felder.push_back(Steuerfeld("RGCSVkonform", "", &d.RGCSVkonform));
    return {"Betriebsmittel f\xFCr Ausgabe", {std::move(seite)},
            {Knopffeld("Button1", "Weiter", [&d] { d.Button1Click(); })}};
}

TDialogAufbau Aufbau(TFNetztest& d)
{
    forms::gtk::Formularseite seite{"Netzanalyse", {}};
    auto& f = seite.Felder;
    f.push_back(Steuerfeld<const forms::gtk::Textzeilen>("RichEdit", "", &d.RichEdit));
    f.push_back(Knopffeld("BT_EDILoeschen", "Editor L\xF6schen", [&d] { d.BT_EDILoeschenClick(); }, true));
    f.push_back(Knopffeld("BT_Alles_Ein", "Alle Schalter ein", [&d] { d.BT_Alles_EinClick(); }));
    f.push_back(Knopffeld("BTSTR_Test1", "Strukturtest  Serie 1", [&d] { d.BTSTR_Test1Click(); }));
    f.push_back(Knopffeld("Button1", "Test's im aktivem Netz", [&d] { d.Button1Click(); }));
    f.push_back(Knopffeld("Button2", "Test's vor Leistungsfluss", [&d] { d.Button2Click(); }));
    f.push_back(Knopffeld("BTesteMaschinen", "Maschinen am Knoten", [&d] { d.BTesteMaschinenClick(); }, true));
    f.push_back(Knopffeld("BAMaus", "AM aus", [&d] { d.BAMausClick(); }));
    f.push_back(Knopffeld("Btn_Bib", "Bib anpassen", [&d] { d.Btn_BibClick(); }));
    // "Netzplan optimieren"
    f.push_back(Knopffeld("BT_Plan", "Spalten optimieren", [&d] { d.BT_PlanClick(); }, true));
    f.push_back(Knopffeld("BT_KTNOptimieren", "Sammelschienen k\xFCrzen", [&d] { d.BT_KTNOptimierenClick(); }));
    f.push_back(Knopffeld("BT_Schalter_weg", "Schalter  LTG&&TRA entf.", [&d] { d.BT_Schalter_wegClick(); }));
    return {"QZV-Netanalysator", {std::move(seite)}, {Knopffeld("Button3", "Ok", [&d] { d.Button3Click(); })}};
}

TDialogAufbau Aufbau(TLTG_Zusammen& d)
{
    forms::gtk::Formularseite seite{"LTG", {}};
    auto& f = seite.Felder;
    const std::pair<const char*, forms::TEdit*> ge[] = {{"Name_ge", &d.Name_ge}, {"KA_ge", &d.KA_ge}, {"KB_ge", &d.KB_ge},
                                                        {"R_ge", &d.R_ge},       {"X_ge", &d.X_ge},   {"Z_ge", &d.Z_ge}};
    const std::pair<const char*, forms::TEdit*> neu[] = {{"Name_neu", &d.Name_neu}, {"KA_neu", &d.KA_neu},
                                                         {"KB_neu", &d.KB_neu},     {"R_neu", &d.R_neu},
                                                         {"X_neu", &d.X_neu},       {"Z_neu", &d.Z_neu}};
    const char* const zeilen[] = {"Name", "Knoten A", "Knoten B", "R / Ohm", "X / Ohm", "Z / Ohm"};
    for (size_t i = 0; i < 6; ++i) {
        f.push_back(Steuerfeld(ge[i].first, zeilen[i], ge[i].second));
        f.push_back(Steuerfeld(neu[i].first, "", neu[i].second, {}, false));
    }
    f.push_back(Knopffeld("BtnBeginnen", "Erste Leitung", [&d] { d.BtnBeginnenClick(); }, true));
    f.push_back(Knopffeld("BtnNaechsteLeitung", "N\xE4" "chste Leitung", [&d] { d.BtnNaechsteLeitungClick(); }));
    return {"LTG Zusammenfassen", {std::move(seite)}, {}};
}

TDialogAufbau Aufbau(TSuchDialog& d)
{
    forms::gtk::Formularseite seite{d.Caption,
                                    {Steuerfeld("FindText", "Suchen nach:", &d.FindText)}};
    if (d.MitErsetzen)
        seite.Felder.push_back(Steuerfeld("ReplaceText", "Ersetzen durch:", &d.ReplaceText));
    seite.Felder.push_back(Steuerfeld("WholeWord", "", &d.WholeWord));
    seite.Felder.push_back(Steuerfeld("MatchCase", "", &d.MatchCase));
    seite.Felder.push_back(Steuerfeld("Richtung", "", &d.Richtung));
    std::vector<Feld> unten{Knopffeld("FindBtn", "&Weitersuchen", [&d] { d.WeitersuchenClick(); })};
    if (d.MitErsetzen) {
        unten.push_back(Knopffeld("ReplaceBtn", "&Ersetzen", [&d] { d.ErsetzenClick(); }));
        unten.push_back(Knopffeld("ReplaceAllBtn", "&Alle ersetzen", [&d] { d.AlleErsetzenClick(); }));
    }
    unten.push_back(Knopffeld("CancelBtn", "Abbrechen", [&d] { d.AbbrechenClick(); }));
    return {d.Caption, {std::move(seite)}, std::move(unten)};
}

TModalHaken::TModalHaken(Zeigen zeigen) : mZeigen(std::move(zeigen))
{
    Einhaengen<TOptDlgAlg>(mZeigen, mZurueck);
    Einhaengen<TOptDlgClr>(mZeigen, mZurueck);
    Einhaengen<TOptDlgPow>(mZeigen, mZurueck);
    Einhaengen<TOptDlgSho>(mZeigen, mZurueck);
    Einhaengen<TOKHelpBottomDlg>(mZeigen, mZurueck);
    Einhaengen<TFAusgabe>(mZeigen, mZurueck);
    Einhaengen<TDatDlg>(mZeigen, mZurueck);
    Einhaengen<TBibDlg>(mZeigen, mZurueck);
    Einhaengen<TFDLGNotiz>(mZeigen, mZurueck);
    Einhaengen<TPQForm>(mZeigen, mZurueck);
    Einhaengen<TSuchDialog>(mZeigen, mZurueck);
}

TModalHaken::~TModalHaken()
{
    for (const auto& zurueck : mZurueck)
        zurueck();
}
