// Start-up of the electrical program.
#include "qzv32/shell/MainForm.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/Controls.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"
#include "platform/os/IniFile.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Protocol.h"
#include "qzv32/model/TextFileZugriff.h"
#include "qzv32/shell/Einstellungen.h"
#include "qzv32/shell/IniWerte.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/PlanFensterDaten.h"
#include "qzv32/model/PlanScale.h"
#include "qzv32/shell/Zeichenobjekte.h"
#include "qzv32/shell/fenster.h"
#include "platform/forms/Cursors.h"
#include "platform/forms/Drucker.h"
#include "platform/forms/QuickRep.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kName = "TMainForm.IniProgramm";

bool ContainsNoCase(std::string text, std::string part)
{
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
    };
    lower(text);
    lower(part);
    return text.find(part) != std::string::npos;
}

// The first line of a file, without its line end; empty when unreadable.
std::string ErsteZeile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

bool IstProtokollName(const std::string& name)
{
    return name.size() == 10 && name.rfind("Pro_", 0) == 0;
}

} // namespace

bool TMainForm::IniProgramm()
{
    if (!ProtokollAnlegen())
        return false;
    MeldungAusgeben(kName, kMeldungInfo, 0, 0, 1, "");
    StartZeilen();
    Optionen.ProgrammVerzeichnis = mUmgebung.ProgrammOrdner;
    Optionen.Arbeitsverzeichnis = QzvOrdner();
    Optionen.IniDatei = IniDateiBestimmen(
        mUmgebung.ProgrammOrdner,
        mUmgebung.Konfiguration.empty() ? mUmgebung.Anwendungsdaten : mUmgebung.Konfiguration);
    SpracheBestimmen();
    BibliothekBestimmen();
    BatchModusBestimmen();
    BetriebsartZeilen();
    GlobalDaten.HilfeDatei = (mUmgebung.ProgrammOrdner / "qzv32.HLP").string();
    if (GlobalDaten.BatchModus == 0) {
        const bool vorhanden = os::PathExists(os::ResolvePathNoCase(Optionen.IniDatei));
        MeldungAusgeben(vorhanden ? "IniDatei existiert" : "IniDatei wird erstellt", kMeldungInfo,
                        0, 0, vorhanden ? 4 : 5, Optionen.IniDatei.string());
        const os::IniFile ini = Einstellungsdatei();
        EinstellungenLesen(ini, QzvOrdner());
        IniFileLesen(ini, QzvOrdner());
    }
    ObjekteAnlegen();
    MeldungAusgeben(kName, kMeldungInfo, 0, 0, 2, "");
    return true;
}

void TMainForm::StartZeilen() const
{
    const fs::path konfiguration =
        mUmgebung.Konfiguration.empty() ? mUmgebung.Anwendungsdaten : mUmgebung.Konfiguration;
    InfoAusgeben("Protokoll: " + GlobalDaten.ProtokollDatei);
    InfoAusgeben("Pfad Anwendungsdaten QZVWIN: " + QzvOrdner().string());
    InfoAusgeben("Windows-Temp.-Pfad: " + QzvOrdner().string());
    // The settings file's folder stands where the Windows folder was.
    InfoAusgeben("Windows-Pfad: " + konfiguration.string());
    InfoAusgeben("QZV32.exe-Pfad: " + mUmgebung.ProgrammOrdner.string());
    InfoAusgeben("QZV32-HelpFile:" + (mUmgebung.ProgrammOrdner / "qzv32.HLP").string());
    InfoAusgeben("QZVWIN: 25.07.2011  Version: 2010-001");
    const auto& args = mUmgebung.Argumente;
    if (args.size() == 1 || args.size() == 2)
        for (size_t i = 0; i < args.size(); ++i)
            InfoAusgeben("Kommandozeilen Parameter " + std::to_string(i + 1) + ":" + args[i]);
}

void TMainForm::BetriebsartZeilen() const
{
    static constexpr const char* kModi[] = {"NoBatch", "ZLXCSV_01", "ZLX_TXT_01"};
    const std::string modus = kModi[GlobalDaten.BatchModus <= 2 ? GlobalDaten.BatchModus : 0];
    InfoAusgeben(GlobalDaten.BatchModus == 0 ? std::string("QZVWIN im Normalbetrieb gestartet")
                                             : "QZVWIN im Batchbetrieb gestartet " + modus);
    InfoAusgeben("QZVWIN Betriebsart " + modus);
}

void TMainForm::ObjekteAnlegen()
{
    if (!CursorsLaden())
        InfoAusgeben("Warnung: Cursor nicht geladen");
    ZeichenobjekteAnlegen(Optionen.SpannungsebenenFarbe[8]);
    if (GlobalDaten.BatchModus == 0) {
        const auto& o = Optionen;
        SchriftenAnlegen(o.BeschriftungHoehe, o.BeschriftungSchrift, o.EditorSchriftName,
                         o.EditorSchriftFarbe, o.EditorSchriftHoehe);
    }
    Optionen.AnzahlAnsichten = 0;
    PlanListe.FreeAllBM();
    RueckgaengigListe.FreeAllBM();
    MarkierListe.FreeAllBM();
    KopierListe.FreeAllBM();
}

void TMainForm::NetzInitialisieren()
{
    PlanEingabeZuruecksetzen();
    Zoomfaktor = Planeinstellungen.Symbolgroesse;
    ZoomTabelleSetzen();
    PlanFensterDaten.MaxZeile = 2;
    PlanFensterDaten.MaxSpalte = 2;
    PlanFensterDaten.LetztesRechteck.Zei1 = 0;
    PlanFensterDaten.LetztesRechteck.Spa2 = 0;
    Planausgabe.Modus = 0;
    Optionen.NetzGeaendert = false;
    Optionen.AnzahlAnsichten = 0;
    MarkierListe.FreeAllBM();
    PlanListe.FreeAllBM();
}

bool TMainForm::SpeichernAbfragen()
{
    if (GlobalDaten.BatchModus != 0 || !Optionen.NetzGeaendert)
        return true;
    const uint16_t antwort =
        MeldungAusgeben("", kMeldungBestaetigung, forms::Btn::Yes | forms::Btn::No | forms::Btn::Cancel,
                        0, 59, NetzDatei.string());
    if (antwort == forms::Res::Yes)
        return SpeichernClick();
    return antwort == forms::Res::No;
}

bool TMainForm::FormClose()
{
    MeldungAusgeben("TMainForm.FormClose", kMeldungInfo, 0, 0, 1, "");
    if (!SpeichernAbfragen())
        return false;
    if (GlobalDaten.BatchModus == 0)
        IniFileSchreiben();
    ZeichenobjekteFreigeben();
    InfoAusgeben("Pen&Brush freigegeben");
    // The referencing lists first, so that nothing points at freed elements.
    MarkierListe.FreeAllBM();
    RueckgaengigListe.FreeAllBM();
    PlanListe.FreeAllBM();
    KopierListe.FreeAllBM();
    InfoAusgeben("Listen freigegeben");
    TemporaereDateienLoeschen();
    forms::ScreenCursors.Freigeben();
    Optionen.AnzahlAnsichten = 0;
    InfoAusgeben("Fenster freigegeben");
    MeldungAusgeben("TMainForm.FormClose", kMeldungInfo, 0, 0, 2, "");
    return true;
}

void TMainForm::TemporaereDateienLoeschen()
{
    // Only the files this run made: other programs' and other users' files
    // in the shared temporary folder are none of this program's business.
    // The report previews this run showed and the pages it printed there
    // are its files too.
    for (const fs::path& vorschau : forms::ShownPreviews())
        mTemporaer.push_back(vorschau);
    for (const fs::path& gedruckt : forms::PrintedFiles())
        if (gedruckt.parent_path() == os::TempDir())
            mTemporaer.push_back(gedruckt);
    for (const fs::path& datei : mTemporaer) {
        std::error_code ec;
        if (fs::remove(datei, ec))
            InfoAusgeben("Gel\xF6scht " + datei.string());
    }
    mTemporaer.clear();
    forms::ResetShownPreviews();
    InfoAusgeben("QZV*.Tmp gel\xF6scht");
}

bool TMainForm::ProtokollAnlegen()
{
    const fs::path ordner = QzvOrdner();
    std::error_code ec;
    fs::create_directories(ordner, ec);
    if (!fs::is_directory(ordner, ec)) {
        MeldungAusgeben("Pfad Anwendungsdaten QZVWIN: ", kMeldungFehler, forms::Btn::OK, 0, 0,
                        ordner.string());
        return false;
    }
    std::string muster = (ordner / "Pro_XXXXXX").string();
    const int fd = ::mkstemp(muster.data());
    if (fd < 0) {
        MeldungAusgeben("Pfad Anwendungsdaten QZVWIN: ", kMeldungFehler, forms::Btn::OK, 0, 0,
                        ordner.string());
        return false;
    }
    ::close(fd);
    GlobalDaten.ProtokollDatei = muster;
    GlobalDaten.ProtokollAktiv = 1;
    GlobalDaten.ProtokollZaehler = 0;
    AlteProtokolleLoeschen(ordner, muster, kAlteProtokolle);
    return true;
}

void TMainForm::SpracheBestimmen()
{
    GlobalDaten.QZVinDeutsch = 1;
    if (mUmgebung.Argumente.size() == 2) {
        SpracheDesHauptprogramms();
        return;
    }
    // The main program's language library, named in bin/LangDll.ini of its
    // folder, which holds this program's folder.
    const fs::path haupt = mUmgebung.ProgrammOrdner.parent_path();
    const auto bin = os::FindFileNoCase(haupt, "bin");
    const auto ini = bin ? os::FindFileNoCase(*bin, "LangDll.ini") : std::nullopt;
    if (ini && ContainsNoCase(ErsteZeile(*ini), "ZLXRESUS"))
        GlobalDaten.QZVinDeutsch = 0;
}

void TMainForm::SpracheDesHauptprogramms()
{
    // The main program's folder: this program's folder cut where "QZVWIN"
    // begins, or the whole folder when the name does not hold it.
    std::string ordner = mUmgebung.ProgrammOrdner.string();
    InfoAusgeben("QZVWIN PrgVerz: " + ordner);
    if (const size_t pos = ordner.find("QZVWIN"); pos != std::string::npos)
        ordner.resize(pos);
    InfoAusgeben(" ZOLVEX PrgVerz: " + ordner);
    const fs::path datei = fs::path(ordner) / "bin" / "LangDll.ini";
    InfoAusgeben("LangDll.ini: " + datei.string());
    const fs::path gefunden = os::ResolvePathNoCase(datei);
    if (!os::PathExists(gefunden))
        return;
    const std::string zeile = ErsteZeile(gefunden);
    InfoAusgeben("Zolvex Sprache: " + zeile);
    const bool englisch = zeile.find("ZlxResUS.DLL") != std::string::npos;
    GlobalDaten.QZVinDeutsch = englisch ? 0 : 1;
    InfoAusgeben(std::string("Zolvex Sprache: ") + (englisch ? "ENG" : "DEU"));
}

void TMainForm::BibliothekBestimmen()
{
    const fs::path standard = mUmgebung.ProgrammOrdner / "QZVwin.BIB";
    const os::IniFile ini = Einstellungsdatei();
    const fs::path pfad = ini.ReadString("Verzeichnisse", "Bibliothek", standard.string());
    const fs::path gefunden = os::ResolvePathNoCase(pfad);
    if (os::PathExists(gefunden)) {
        GlobalDaten.BibPfad = gefunden.string();
        return;
    }
    MeldungAusgeben("", kMeldungInfo, 0, 0, 5, pfad.string());
    GlobalDaten.BibPfad = os::ResolvePathNoCase(standard).string();
}

void TMainForm::BatchModusBestimmen()
{
    GlobalDaten.BatchModus = 0;
    const auto& args = mUmgebung.Argumente;
    if (args.size() == 2 && args[0] == kCsvKennung) {
        Austauschdatei = args[1];
        GlobalDaten.BatchModus = 1;
    } else if (args.size() == 1) {
        Steuerdatei = os::ResolvePathNoCase(args[0]);
        if (!os::PathExists(Steuerdatei)) {
            MeldungAusgeben("", kMeldungInfo, 0, 0, 5, args[0]);
            return;
        }
        MeldungAusgeben("", kMeldungInfo, 0, 0, 4, Steuerdatei.string());
        os::IniFile ini;
        ini.Load(Steuerdatei);
        if (IniBool(ini, kSteuerung, "Batchmodus", false))
            GlobalDaten.BatchModus = 2;
    }
}

os::IniFile TMainForm::Einstellungsdatei() const
{
    os::IniFile ini;
    ini.Load(os::ResolvePathNoCase(Optionen.IniDatei));
    return ini;
}

fs::path TMainForm::BibliothekAusgebenClick()
{
    const fs::path name = TemporaereDatei();
    if (name.empty() || !BibAusgeben(name)) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16,
                        name.empty() ? os::TempDir().string() : name.string());
        return {};
    }
    Optionen.AusgabeArt = 2;
    Im_Editor_Anzeigen(name);
    Optionen.AusgabeArt = 0;
    return name;
}

void AlteProtokolleLoeschen(const fs::path& ordner, const fs::path& aktuell, size_t behalten)
{
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> alte;
    for (const auto& entry : fs::directory_iterator(ordner, ec)) {
        if (!entry.is_regular_file(ec) || entry.path() == aktuell
            || !IstProtokollName(entry.path().filename().string()))
            continue;
        alte.emplace_back(entry.last_write_time(ec), entry.path());
    }
    if (alte.size() <= behalten)
        return;
    std::sort(alte.begin(), alte.end(), std::greater<>());
    for (size_t i = behalten; i < alte.size(); ++i) {
        fs::remove(alte[i].second, ec);
        fs::remove(ProtokollVorgaenger(alte[i].second), ec);
    }
}
