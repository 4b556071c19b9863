// The settings file QZVWin32.INI: its place, its keys read at an
// interactive start and written at the close.
#include "qzv32/shell/Optionen.h"

#include "platform/forms/MessageBox.h"
#include "platform/os/Files.h"
#include "platform/os/NumberFormat.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/IniWerte.h"

#include <cmath>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

TOptionen Optionen;

namespace {

constexpr const char* kFarben = "ZeichenFarben";
constexpr const char* kVerz = "Verzeichnisse";
constexpr const char* kMarkierung = "Markierungen";

int32_t Rgb(int r, int g, int b)
{
    return b * 65536 + g * 256 + r;
}

// A key whose value is one variable; `lesen` false: read with its range
// checks by EinstellungenLesen. `standard`: the file's default where it
// differs from the variable's initial value.
struct Schluessel {
    const char* abschnitt;
    const char* name;
    std::variant<bool*, int32_t*, std::string*> ziel;
    bool lesen = true;
    const char* standard = nullptr;
};

std::vector<Schluessel> Tabelle()
{
    auto& o = Optionen;
    auto& w = PowerOptionen;
    auto& p = Planeinstellungen;
    auto& e = Programmeinstellungen;
    return {
        {"Vantoril", "FiktiveLeitung", &o.FiktiveLeitung},
        {"Vantoril", "Standard Relais", &o.StandardRelais},
        {"Vantoril", "Standard StromWandler", &o.StandardStromWandler},
        {"Vantoril", "Standard SpannWandler", &o.StandardSpannWandler},
        {"Vantoril", "Standard Schrift", &o.StandardSchrift},
        {"Vantoril", "Standard Nachkomma", &o.StandardNachkomma},
        {"Vantoril", "t1 in ms", &o.Staffelzeit[0]},
        {"Vantoril", "t2 in ms", &o.Staffelzeit[1]},
        {"Vantoril", "t3 in ms", &o.Staffelzeit[2]},
        {"Vantoril", "t4 in ms", &o.Staffelzeit[3]},
        {"Vantoril", "t5 in ms", &o.Staffelzeit[4]},
        {"Netzplan", "Schriftgroesse", &p.Schriftgroesse, false},
        {"Netzplan", "Anschlusspunkte", &p.Anschlusspunkte, false},
        {"Netzplan", "RahmenumSchrift", &p.RahmenumSchrift, false},
        {"Netzplan", "Beschriftung am Knoten", &p.BeschriftungAmKnoten, false},
        {"Netzplan", "Ergebnisse an Zweig", &w.ErgebnisseAnZweig},
        {"Netzplan", "Ergebnisse an Knoten", &w.ErgebnisseAnKnoten},
        {"Netzplan", "NE Kennzeichnen", &e.NEKennzeichnen, false},
        {"Spezial", "Darstellung der Knoten", &p.DarstellungDerKnoten, false},
        {"Spezial", "Senkrechte Sammelschienen erlauben", &o.SenkrechteSSErlauben, true, "yes"},
        {"Spezial", "Raster darstellen", &o.RasterDarstellen},
        {"Spezial", "MitTextFileArbeiten", &o.MitTextFileArbeiten},
        {"Spezial", "Isolierte_BM_ausschalten", &e.IsolierteBMAusschalten, false},
        {"Spezial", "Knotennamen automatisch erzeugen", &e.KnotennamenAutomatisch, false},
        {"Spezial", "Knotennamen nach Oeffnen anzeigen", &o.KnotennamenNachOeffnen},
        {"Ausgaben f\xFCr Knotenpunkte", "KP statt Namen an SS verwenden", &e.KPstattNamen, false},
        {"Spezial", "Name Ihrer Firma", &o.FirmenName},
        {"Spezial", "Anschrift Ihrer Firma", &o.FirmenAnschrift},
        {"Spezial", "Warnung -isolierte Teilnetze-", &o.WarnungIsolierteTeilnetze},
        {"Spezial", "Printerindex_Netzplan", &o.PrinterindexNetzplan},
        {"Power", "Maximale Anzahl Iterationen ausf\xFChren", &w.MaxIterationenAusfuehren},
        {"Power", "Maximale Anzahl Iterationen Gau\xDF-Seidel", &w.MaxIterGaussSeidel},
        {"Power", "Maximale Anzahl Iterationen Direkte L\xF6sung", &w.MaxIterDirekt},
        {"Power", "Maximale Anzahl Iterationen Newton-Raphson", &w.MaxIterNewtonRaphson},
        {"Power", "Ausgabevariante Netzzweige", &w.AusgabevarianteZweige},
        {"Power", "Ausgabevariante Netzknoten", &w.AusgabevarianteKnoten},
        {"Power", "Jahresverluststunden", &w.Jahresverluststunden},
        {"Optionen f\xFCr externen Editor", "Internen Editor verwenden", &o.InternerEditor, true, "1"},
        {"Optionen f\xFCr externen Editor", "Externer Editor", &o.ExternerEditor, true, "Notepad"},
        {"Optionen f\xFCr internen Editor", "Zeichensatz", &o.EditorSchriftName, true, "Courier New"},
        {"Optionen f\xFCr internen Editor", "Farbe", &o.EditorSchriftFarbe},
        {"Optionen f\xFCr internen Editor", "Zeichenh\xF6he", &o.EditorSchriftHoehe, true, "-17"},
        {"Beschriftung", "Farbe", &o.BeschriftungFarbe},
        {"Beschriftung", "Anzahl der Zeichen", &p.AnzahlDerZeichen, false},
        {"Beschriftung", "Zeichenh\xF6he", &o.BeschriftungHoehe, true, "-17"},
        {"Beschriftung", "Zeichensatz", &o.BeschriftungSchrift, true, "Courier New"},
        {"Intra", "Leistungsfluss anzeigen", &o.IntraLeistungsflussAnzeigen},
        {"Intra", "Protokoll anzeigen", &o.IntraProtokollAnzeigen},
        {"Intra", "Ablauf anzeigen", &o.IntraAblaufAnzeigen},
        {"Intra", "Fehler best\xE4tigen lassen", &o.IntraFehlerBestaetigen},
        {"Intra", "Ende Simulation", &o.IntraEndeSimulation, true, "5.00"},
        {"Intra", "Zeitschritt Hochlauf", &o.IntraZeitschrittHochlauf, true, "0.002"},
        {"Intra", "Zeitschritt normal", &o.IntraZeitschrittNormal, true, "0.01"},
    };
}

void Lesen(const os::IniFile& ini, const Schluessel& s)
{
    if (auto* b = std::get_if<bool*>(&s.ziel))
        **b = IniBool(ini, s.abschnitt, s.name, s.standard ? s.standard[0] == '1' : **b);
    else if (auto* i = std::get_if<int32_t*>(&s.ziel))
        **i = IniInt(ini, s.abschnitt, s.name, s.standard ? std::stoi(s.standard) : **i);
    else if (auto* t = std::get_if<std::string*>(&s.ziel))
        **t = ini.ReadString(s.abschnitt, s.name, s.standard ? s.standard : **t);
}

void Schreiben(os::IniFile& ini, const Schluessel& s)
{
    std::string wert;
    if (auto* b = std::get_if<bool*>(&s.ziel))
        wert = **b ? "1" : "0";
    else if (auto* i = std::get_if<int32_t*>(&s.ziel))
        wert = std::to_string(**i);
    else
        wert = *std::get<std::string*>(s.ziel);
    ini.WriteString(s.abschnitt, s.name, wert);
}

int32_t Gerundet(long double x)
{
    return int32_t(std::lround(x));
}

std::string N(const char* praefix, int n)
{
    return std::string(praefix) + std::to_string(n);
}

// The colours, voltage levels and result thresholds of [ZeichenFarben].
void FarbenLesen(const os::IniFile& ini)
{
    auto& o = Optionen;
    auto& w = PowerOptionen;
    o.Rasterfarbe = IniInt(ini, kFarben, "Rasterfarbe", 0);
    o.SpannungsebenenFarbe[8] = IniInt(ini, kFarben, kMarkierung, Rgb(255, 0, 0));
    o.SpannungsebenenFarbe[7] = o.SpannungsebenenFarbe[8];
    static constexpr int kEbene[][3] = {{128, 0, 255}, {0, 0, 255}, {0, 128, 0},
                                        {0, 0, 128},   {128, 0, 64}, {255, 0, 128}};
    for (int n = 1; n <= 6; ++n) {
        const auto& f = kEbene[n - 1];
        o.SpannungsebenenFarbe[size_t(n)] =
            IniInt(ini, kFarben, N("Spannungsebenen-Farbe_", n), Rgb(f[0], f[1], f[2]));
        long double& kv = o.SpannungsebeneKV[size_t(n)];
        kv = IniInt(ini, kFarben, N("Spannung_in_Volt_", n), Gerundet(kv * 1000)) / 1000.0L;
    }
    const int32_t gelb = Rgb(255, 255, 0), gruen = Rgb(0, 255, 0), rot = Rgb(255, 0, 0);
    static constexpr int kSonder[][3] = {{255, 0, 0},   {255, 128, 64}, {255, 0, 128}, {0, 128, 64},
                                         {128, 128, 255}, {128, 64, 64}, {255, 0, 0}};
    for (int n = 1; n <= 7; ++n) {
        const size_t i = size_t(n);
        o.ErgebnisFarbeSS[i] = IniInt(ini, kFarben, N("Ergebnis-Farbe (Sammelschienen)_", n),
                                      n <= 3 ? gelb : n <= 5 ? gruen : rot);
        w.ErgebnisGrenzeU[i] = IniInt(ini, kFarben, N("Ergebnis-Farbe (u_in_%)_", n),
                                      Gerundet(w.ErgebnisGrenzeU[i] * 100)) / 100.0L;
        o.ErgebnisFarbeZweige[i] = IniInt(ini, kFarben, N("Ergebnis-Farbe (Netzzweige)_", n),
                                          n == 1 ? gelb : n <= 4 ? gruen : rot);
        w.ErgebnisGrenzeI[i] = IniInt(ini, kFarben, N("Ergebnis-Farbe (i_in_%)_", n),
                                      Gerundet(w.ErgebnisGrenzeI[i] * 100)) / 100.0L;
        const auto& f = kSonder[n - 1];
        o.SonderFarbeLeitungen[i] =
            IniInt(ini, kFarben, N("Sonder-Farbe (Leitungen)_", n), Rgb(f[0], f[1], f[2]));
    }
}

void FarbenSchreiben(os::IniFile& ini)
{
    const auto& o = Optionen;
    const auto& w = PowerOptionen;
    ini.WriteString(kFarben, kMarkierung, std::to_string(o.SpannungsebenenFarbe[8]));
    for (int n = 1; n <= 6; ++n) {
        ini.WriteString(kFarben, N("Spannungsebenen-Farbe_", n),
                        std::to_string(o.SpannungsebenenFarbe[size_t(n)]));
        ini.WriteString(kFarben, N("Spannung_in_Volt_", n),
                        std::to_string(Gerundet(o.SpannungsebeneKV[size_t(n)] * 1000)));
    }
    for (int n = 1; n <= 7; ++n) {
        const size_t i = size_t(n);
        ini.WriteString(kFarben, N("Ergebnis-Farbe (Sammelschienen)_", n), std::to_string(o.ErgebnisFarbeSS[i]));
        ini.WriteString(kFarben, N("Ergebnis-Farbe (u_in_%)_", n), std::to_string(Gerundet(w.ErgebnisGrenzeU[i] * 100)));
        ini.WriteString(kFarben, N("Ergebnis-Farbe (Netzzweige)_", n), std::to_string(o.ErgebnisFarbeZweige[i]));
        ini.WriteString(kFarben, N("Ergebnis-Farbe (i_in_%)_", n), std::to_string(Gerundet(w.ErgebnisGrenzeI[i] * 100)));
        ini.WriteString(kFarben, N("Sonder-Farbe (Leitungen)_", n), std::to_string(o.SonderFarbeLeitungen[i]));
    }
}

// The working directory and the files of [Verzeichnisse].
void VerzeichnisseLesen(const os::IniFile& ini, const fs::path& anwendungsdaten)
{
    auto& o = Optionen;
    const std::string arbeit = ini.ReadString(kVerz, "Arbeitsverzeichnis", anwendungsdaten.string());
    o.Arbeitsverzeichnis = arbeit.size() < 2 ? o.ProgrammVerzeichnis : fs::path(arbeit);
    InfoAusgeben("Arbeits-Dir.: " + o.Arbeitsverzeichnis.string());
    std::error_code ec;
    if (fs::is_directory(o.Arbeitsverzeichnis, ec))
        InfoAusgeben("Arbeits-Dir. ex.: " + o.Arbeitsverzeichnis.string());
    else if (!fs::create_directories(o.Arbeitsverzeichnis, ec))
        InfoAusgeben("Anlegen nicht m\xF6glich " + o.Arbeitsverzeichnis.string());
    o.ArbeitsverzeichnisNutzen = IniBool(ini, kVerz, "Arbeitsverzeichnis nutzen", false);
    const fs::path muster = o.Arbeitsverzeichnis / "StaffMus.SMU";
    const fs::path gelesen = ini.ReadString(kVerz, "StaffelmusterBibliothek", muster.string());
    o.StaffelmusterDatei = os::PathExists(gelesen) ? gelesen : muster;
    o.LetztesNetzLaden = IniBool(ini, kVerz, "Letztes Netz laden", true);
    o.ArbeitsverzeichnisNutzen =
        IniBool(ini, "Netzplan", "Arbeitsverzeichnis anzeigen", o.ArbeitsverzeichnisNutzen);
    if (o.ArbeitsverzeichnisNutzen)
        InfoAusgeben("Arbeits-Dir. wird in Dialogen voreingestellt: " + o.Arbeitsverzeichnis.string());
    int32_t wandler = IniInt(ini, "Vantoril", "Spannungswandler", 0);
    o.VantorilSpannungswandler = wandler == -1 || wandler == -2 ? 0 : wandler;
}

// The last network when it is to be proposed: the stored file when it
// exists, else NONAME.EES in the working directory.
void LetztesNetz(const os::IniFile& ini)
{
    auto& netz = Programmeinstellungen.NetzDatei;
    netz = "NONAME.EES";
    if (!Optionen.LetztesNetzLaden)
        return;
    const std::string gespeichert = ini.ReadString(kVerz, "Letzter Netzplan", "NONAME.EES");
    const fs::path gefunden = os::ResolvePathNoCase(gespeichert);
    if (os::PathExists(gefunden)) {
        MeldungAusgeben("", kMeldungInfo, 0, 0, 4, gefunden.string());
        netz = gefunden.string();
    } else {
        netz = (Optionen.Arbeitsverzeichnis / "NONAME.EES").string();
    }
}

// The model's drawing settings from the option variables.
void ModellSetzen()
{
    const auto& o = Optionen;
    auto& p = Planeinstellungen;
    for (size_t i = 1; i <= 8; ++i)
        p.Zeichenfarben[i] = o.SpannungsebenenFarbe[i];
    for (size_t i = 1; i <= 6; ++i)
        p.Zeichenfarben[16 + i] = o.SonderFarbeLeitungen[i];
    for (size_t i = 1; i <= 7; ++i)
        p.Spannungsgrenzen[i - 1] = o.SpannungsebeneKV[i];
    p.Textfarbe = forms::Color(o.BeschriftungFarbe);
    Programmeinstellungen.Netzverzeichnis = o.Arbeitsverzeichnis.string();
}

} // namespace

fs::path IniDateiBestimmen(const fs::path& programm, const fs::path& konfiguration)
{
    const fs::path standard = konfiguration / "QZVWin32.INI";
    const auto netz = os::FindFileNoCase(programm, "QZV_NETW.ini");
    if (!netz)
        return standard;
    os::IniFile ini;
    ini.Load(*netz);
    const fs::path genannt = fs::weakly_canonical(ini.ReadString("Netzwerk", "IniDatei", standard.string()));
    const auto unter = [&genannt](const fs::path& ordner) {
        const fs::path o = fs::weakly_canonical(ordner);
        const auto rel = genannt.lexically_relative(o);
        return !rel.empty() && *rel.begin() != "..";
    };
    if (genannt.parent_path() == fs::weakly_canonical(konfiguration) || unter(programm)) {
        InfoAusgeben("QZVWIN-IniDatei aus QZV_NETW.ini: " + genannt.string());
        return genannt;
    }
    MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 67, genannt.string());
    return standard;
}

void IniFileLesen(const os::IniFile& ini, const fs::path& anwendungsdaten)
{
    FarbenLesen(ini);
    VerzeichnisseLesen(ini, anwendungsdaten);
    for (const Schluessel& s : Tabelle())
        if (s.lesen)
            Lesen(ini, s);
    Optionen.SenkrechteSSErlauben = Optionen.SenkrechteSSErlauben.substr(0, 3);
    LetztesNetz(ini);
    ModellSetzen();
}

bool IniFileSchreiben()
{
    const auto& o = Optionen;
    const auto& w = PowerOptionen;
    MeldungAusgeben("IniFileSchreiben", kMeldungInfo, 0, 0, 1, "");
    const fs::path ordner = o.IniDatei.parent_path();
    std::error_code ec;
    if (!fs::is_directory(ordner, ec)) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 67, ordner.string());
        return false;
    }
    os::IniFile ini;
    ini.Load(o.IniDatei); // keys of others stay
    FarbenSchreiben(ini);
    ini.WriteString(kVerz, "Arbeitsverzeichnis", o.Arbeitsverzeichnis.string());
    ini.WriteString(kVerz, "Arbeitsverzeichnis nutzen", o.ArbeitsverzeichnisNutzen ? "1" : "0");
    ini.WriteString(kVerz, "Bibliothek", GlobalDaten.BibPfad);
    ini.WriteString(kVerz, "StaffelmusterBibliothek", o.StaffelmusterDatei.string());
    ini.WriteString(kVerz, "Letztes Netz laden", o.LetztesNetzLaden ? "1" : "0");
    ini.WriteString(kVerz, "Letzter Netzplan", Programmeinstellungen.NetzDatei);
    ini.WriteString(kVerz, "Programmverzeichnis", o.ProgrammVerzeichnis.string());
    for (const Schluessel& s : Tabelle())
        Schreiben(ini, s);
    ini.WriteString("Assistent Dateneingabe",
                    "Aus:0,Symm KS:1,unsymm Ks:2,Leistungsflu\xDF:3,Dynamik:4",
                    std::to_string(GlobalDaten.AssistentDateneingabe));
    ini.WriteString("Spezial", "Symbolgr\xF6\xDF" "e Hauptfenster/Arbeitsansicht*10",
                    std::to_string(Gerundet(Planeinstellungen.Symbolgroesse * 10)));
    ini.WriteString("Spezial", "Id aus Bib", Programmeinstellungen.IdAusBib ? "1" : "0");
    ini.WriteString("Power", "Epsilon in %", os::FormatC("%8.6f", w.EpsilonPower));
    ini.WriteString("Programminfo", "Letzte \xC4nderung", "QZVWIN: 25.07.2011");
    for (const char* k : {"Short max. Knoten", "Power max. Knoten"})
        ini.WriteString("Programminfo", k, "15001");
    for (const char* k : {"Short max. Zweige", "Power max. Zweige"})
        ini.WriteString("Programminfo", k, "45000");
    const bool ok = ini.Save(o.IniDatei) == 0;
    if (!ok)
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 39, o.IniDatei.string());
    MeldungAusgeben("IniFileSchreiben", kMeldungInfo, 0, 0, 2, "");
    return ok;
}

std::string OptionenText()
{
    const auto& o = Optionen;
    const auto& w = PowerOptionen;
    std::string text = "IniDatei: " + o.IniDatei.string() + "\n";
    text += "Arbeitsverzeichnis: " + o.Arbeitsverzeichnis.string() + "\n";
    text += "ArbeitsverzeichnisNutzen: " + std::string(o.ArbeitsverzeichnisNutzen ? "1" : "0") + "\n";
    for (size_t n = 1; n <= 7; ++n)
        text += os::FormatC("SpannungsebeneKV[%zu]: %g kV, Farbe %d\n", n,
                            double(o.SpannungsebeneKV[n]), o.SpannungsebenenFarbe[n]);
    text += os::FormatC("Markierungsfarbe: %d\n", o.SpannungsebenenFarbe[8]);
    text += os::FormatC("EpsilonPower: %g\n", w.EpsilonPower);
    text += "MitTextFileArbeiten: " + std::string(o.MitTextFileArbeiten ? "1" : "0") + "\n";
    text += "LetztesNetzLaden: " + std::string(o.LetztesNetzLaden ? "1" : "0") + "\n";
    text += "NetzDatei: " + Programmeinstellungen.NetzDatei + "\n";
    text += "Bibliothek: " + GlobalDaten.BibPfad + "\n";
    return text;
}

void StandardFarbenSetzen()
{
    const int32_t raster = Optionen.Rasterfarbe;
    Optionen.SpannungsebeneKV = TOptionen{}.SpannungsebeneKV;
    PowerOptionen.ErgebnisGrenzeU = TPowerOptionen{}.ErgebnisGrenzeU;
    PowerOptionen.ErgebnisGrenzeI = TPowerOptionen{}.ErgebnisGrenzeI;
    FarbenLesen(os::IniFile{});
    Optionen.Rasterfarbe = raster;
    FarbenInsModell();
}

void FarbenInsModell()
{
    auto& p = Planeinstellungen;
    for (size_t i = 1; i <= 6; ++i) {
        p.Zeichenfarben[i] = Optionen.SpannungsebenenFarbe[i];
        p.Zeichenfarben[16 + i] = Optionen.SonderFarbeLeitungen[i];
    }
}
