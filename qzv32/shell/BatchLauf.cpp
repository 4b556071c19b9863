// The two batch runs of the electrical program: the settings they take from
// the control file or the exchange file, the network they read and the
// calculation they share: the load flow into its result file, or the short
// circuit at the named busbar or at every busbar into the export file
// (ShortData.txt) and the report (Short.txt).

#include "platform/os/Files.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/calc/ListePower.h"
#include "qzv32/calc/ListeShort.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/calc/ShortOptionen.h"
#include "qzv32/model/KpElement.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/IniWerte.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/QZVQR_Short.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNetzuebergabe = "Netzuebergabe";

// Marks the first busbar named Fehlerknoten (ignoring case) as the fault
// location; true when there is one.
bool FehlerknotenMarkieren()
{
    InfoAusgeben("Fehlerknoten: " + Fehlerknoten);
    bool gefunden = false;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        TBetriebsmittel& bm = *PlanListe.GetBM(i);
        bm.Marken[TBetriebsmittel::kKnotenlistenMarke] = 0;
        if (!gefunden && bm.Rec.Typ() == Art::KTN && NamenVergleich(bm.Rec.Name(), Fehlerknoten) == 0) {
            bm.Marken[TBetriebsmittel::kKnotenlistenMarke] = 1;
            gefunden = true;
            MeldungAusgeben("", kMeldungInfo, 0, 0, 4, bm.Rec.Name());
        }
    }
    return gefunden;
}

// The short-circuit calculation of the batch: the models and matrices,
// the export run, the report into Short.txt, the end of the run.
bool ReportShortZOLVEX()
{
    if (!ShortInitialisieren()) {
        (void)ShortBeenden();
        return false;
    }
    bool ok = ShortBerechnenOOP();
    if (ok)
        ok = ReportShort();
    else
        MeldungAusgeben("Fehler in ShortBerechnenOOP", kMeldungFehler, 0, 0, 0, "");
    (void)ShortBeenden();
    return ok;
}

// The short circuit of the exchange file's target: at the marked busbar
// with the voltages (1) or the branch currents (2), or at every busbar (0).
bool KurzschlussBatch()
{
    auto& o = ShortOptionen;
    o.FehlerknotenGefunden = FehlerknotenMarkieren();
    o.ShortAusgabeKnoten = ZielQZVBatch == 1;
    o.ShortAusgabeZweige = ZielQZVBatch == 2;
    o.ShortAusgabeFehlerstelle = false;
    o.ShortAusgabeFehlerWandert = ZielQZVBatch == 0;
    if (ZielQZVBatch == 0)
        o.FehlerknotenGefunden = false;
    else if (!o.FehlerknotenGefunden)
        return false;
    return PlanListe.BerechenbarMelden() && ReportShortZOLVEX();
}

// The calculation both runs share, by ZielQZVBatch.
bool BatchRechnen()
{
    if (ZielQZVBatch == 3) {
        PowerOptionen.LastflussBilanz = true;
        std::string datei;
        return PlanListe.BerechenbarMelden() && LastflussBerechnen(datei);
    }
    return KurzschlussBatch();
}

std::string Text(const os::IniFile& ini, std::string_view section, std::string_view key,
                 std::string_view standard)
{
    return ini.ReadString(section, key, std::string(standard));
}

// A result file of the control file, begun empty without following a
// symbolic link; false (reported) when it cannot be made.
bool LeerAnlegen(const fs::path& datei)
{
    if (os::TruncateNoFollow(datei))
        return true;
    MeldungAusgeben("", kMeldungFehler, 0, 0, 16, datei.string());
    return false;
}

} // namespace

std::optional<fs::path> TMainForm::Ergebnispfad(const std::string& wert) const
{
    if (BatchVersion != kVersion102)
        return fs::path(wert);
    // Version 1.0.2 names the result files relative to the control file's
    // folder; a path that leaves it is refused.
    const fs::path p = fs::path(wert).lexically_normal();
    if (wert.empty() || p.is_absolute() || p.empty() || *p.begin() == "..") {
        MeldungAusgeben("Ergebnisdatei au\xDF" "erhalb des Ordners der Steuerdatei", kMeldungFehler, 0,
                        0, 0, wert);
        return std::nullopt;
    }
    return Steuerdatei.parent_path() / p;
}

bool TMainForm::SteuerdateiLesen()
{
    os::IniFile ini;
    if (!ini.Load(Steuerdatei)) {
        MeldungAusgeben("", kMeldungFehler, 0, 0, 5, Steuerdatei.string());
        return false;
    }
    auto& g = GlobalDaten;
    BatchVersion = Text(ini, kSteuerung, "Version", "xxx");
    InfoAusgeben("QZVWIN32 vom:QZVWIN: 25.07.2011");
    InfoAusgeben("QZVWIN32 Version:30002");
    InfoAusgeben("ZOLVEX   Version:" + BatchVersion);
    if (BatchVersion != kVersion101 && BatchVersion != kVersion102) {
        MeldungAusgeben("", kMeldungFehler, 0, 0, 58, Steuerdatei.string());
        return false;
    }
    const fs::path basis = BatchVersion == kVersion101 ? Optionen.ProgrammVerzeichnis : fs::path();
    ip_mit_Sicherheit = IniBool(ini, kSteuerung, "ip_mit_Sicherheit", true) ? 1.15f : 1.0f;
    Spannungstoleranz_gross = IniBool(ini, kSteuerung, "Spannungstoleranz_gross", false);
    BatchfuerQZVTextFile = IniBool(ini, kSteuerung, "BatchfuerQZVTextFile", false);
    g.FehlerZeigen = IniBool(ini, kSteuerung, "Fehler_zeigen", true);
    Austauschdatei = basis / Text(ini, kNetzuebergabe, "Textfile", "NoNetz.txt");
    mBibliothek = basis / Text(ini, kNetzuebergabe, "Bibliothek", "NoBib.bib");
    const std::pair<fs::path*, std::string_view> ergebnisse[] = {
        {&Ergpower, "Ergpower"}, {&ExportShort, "ExportShort"}, {&ErgShort, "ErgShort"},
        {&Protokoll, "Protokoll"}};
    const std::string_view standard[] = {"ErgPow.txt", "ExpShort.txt", "ErgShort.txt",
                                         "ProtBatch.txt"};
    bool ok = true;
    for (size_t i = 0; i < 4; ++i) {
        const auto pfad = Ergebnispfad(
            Text(ini, "Erguebergabe", ergebnisse[i].second, (basis / standard[i]).string()));
        ok = ok && pfad.has_value();
        if (pfad)
            *ergebnisse[i].first = *pfad;
    }
    for (const fs::path* datei : {&Ergpower, &ExportShort, &ErgShort, &Protokoll})
        ok = ok && !datei->empty() && LeerAnlegen(*datei);
    Fehlerknoten = Text(ini, kSteuerung, "Fehlerknoten", "xxx").substr(0, 16);
    const std::string verfahren = Text(ini, kSteuerung, "VerfahrenPower", "Direkt");
    if (verfahren == "NewRa")
        VerfahrenPower = 1;
    else if (verfahren == "GauSei")
        VerfahrenPower = 2;
    const std::string fehler = Text(ini, kSteuerung, "FehlerShort", "Dreipol");
    if (fehler == "Einpol")
        FehlerShort = 0;
    else if (fehler == "ZweipolE")
        FehlerShort = 1;
    else if (fehler == "ZweipolO")
        FehlerShort = 2;
    if (Text(ini, kSteuerung, "ZielShort", "Groesste") == "Kleinste")
        ZielShort = 0;
    AusgabeQZVBatch = Text(ini, kSteuerung, "AusgabeQZVBatch", "AlsFile") != "AlsQReport";
    const std::string ziel = Text(ini, kSteuerung, "ZielQZVBatch", "Short_AlleKp");
    ZielQZVBatch = ziel == "Short_Knoten" ? 1 : ziel == "Short_Zweige" ? 2 : ziel == "Power_Bilanz" ? 3 : 0;
    g.QZVinDeutsch = IniBool(ini, kSteuerung, "QZV_in_Deutsch", true);
    return ok;
}

bool TMainForm::SteuerdateiBatchLauf()
{
    MeldungAusgeben("Batchbetrieb Steuerfile:", kMeldungInfo, 0, 0, 1, Steuerdatei.string());
    BatchEinstellungenZuruecksetzen();
    bool ok = SteuerdateiLesen();
    if (ok && !os::PathExists(os::ResolvePathNoCase(mBibliothek))) {
        MeldungAusgeben("", kMeldungFehler, 0, 0, 5, mBibliothek.string());
        ok = false;
    } else if (ok) {
        GlobalDaten.BibPfad = os::ResolvePathNoCase(mBibliothek).string();
        MeldungAusgeben("", kMeldungInfo, 0, 0, 4, GlobalDaten.BibPfad);
        ok = NetzEinlesen();
    }
    if (ok) {
        NichtErreicht = PlanListe.NichtErreichteMelden();
        Optionen.NetzGeprueft = ZielQZVBatch == 3 ? PlanListe.PowerRecBibLaden()
                                                  : PlanListe.ShortRecBibLaden();
        GlobalDaten.BibliothekGeladen = Optionen.NetzGeprueft;
        ok = Optionen.NetzGeprueft && BatchRechnen();
    }
    MeldungAusgeben("Batchbetrieb ZOLVEX_TXT:", kMeldungInfo, 0, 0, 2, Steuerdatei.string());
    return ok;
}

bool TMainForm::CsvBatchLauf()
{
    MeldungAusgeben("TMainForm.Batchbetrieb_2009 (ZOLVEX-CSV)", kMeldungInfo, 0, 0, 1, "");
    InfoAusgeben("QZVWIN32:QZVWIN: 25.07.2011");
    InfoAusgeben("QZVWIN32 Version:2010-001");
    BatchEinstellungenZuruecksetzen();
    GlobalDaten.FehlerZeigen = 0;
    bool ok = false;
    const fs::path datei = os::ResolvePathNoCase(Austauschdatei);
    if (!os::PathExists(datei)) {
        MeldungAusgeben("", kMeldungFehler, 0, 0, 5, Austauschdatei.string());
    } else {
        MeldungAusgeben("", kMeldungInfo, 0, 0, 4, datei.string());
        NetzDatei = Austauschdatei.parent_path() / "VonZOLVEX.ees";
        NetzInitialisieren();
        ::Austauschdatei = Austauschdatei;
        NetzGelesen = PlanListe.NEReadTXT_Zolvex_CSV(datei);
        Optionen.NetzGeprueft = true;
        if (NetzGelesen) {
            NichtErreicht = PlanListe.NichtErreichteMelden();
            GlobalDaten.BibliothekGeladen = ZielQZVBatch == 3 ? PlanListe.PowerRecBibLaden()
                                                              : PlanListe.ShortRecBibLaden();
            ok = GlobalDaten.BibliothekGeladen && BatchRechnen();
        }
    }
    MeldungAusgeben("TMainForm.Batch_2009 f\xFCr ZOLVEX CSV", kMeldungInfo, 0, 0, 2, "");
    return ok;
}

bool TMainForm::NetzEinlesen()
{
    const fs::path datei = os::ResolvePathNoCase(Austauschdatei);
    if (!os::PathExists(datei)) {
        MeldungAusgeben("", kMeldungFehler, 0, 0, 5, Austauschdatei.string());
        return false;
    }
    MeldungAusgeben("", kMeldungInfo, 0, 0, 4, datei.string());
    NetzDatei = datei.parent_path() / "VonZOLVEX.ees";
    Optionen.MitTextFileArbeiten = false;
    NetzInitialisieren();
    Optionen.RasterDarstellen = false;
    ::Austauschdatei = Austauschdatei;
    NetzGelesen = BatchfuerQZVTextFile ? PlanListe.TextNetzLesen(datei)
                                       : PlanListe.NEReadTXT_ZOLVEX_TXT(datei);
    return NetzGelesen;
}
