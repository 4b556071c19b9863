// The two batch runs of the electrical program: the settings they take from
// the control file or the exchange file, and the network they read. The
// exchange file's run calculates the load flow into its result file, or
// the short circuit at the named busbar or at every busbar into the export
// file ShortData.txt; the printed short-circuit report (Short.txt) and the
// control file's calculations are not part of this program yet: the run
// says so in its protocol instead of reporting results it did not compute.

#include "platform/os/Files.h"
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
    return ReportShortZOLVEX();
}

} // namespace

bool TMainForm::SteuerdateiBatchLauf()
{
    MeldungAusgeben("TMainForm.SteuerdateiBatchLauf", kMeldungInfo, 0, 0, 1, "");
    os::IniFile ini;
    if (!ini.Load(Steuerdatei)) {
        MeldungAusgeben("", kMeldungFehler, 0, 0, 5, Steuerdatei.string());
        return false;
    }
    GlobalDaten.FehlerZeigen = IniBool(ini, kSteuerung, "Fehler_zeigen", true);
    GlobalDaten.QZVinDeutsch = IniBool(ini, kSteuerung, "QZV_in_Deutsch", true);
    GlobalDaten.BibPfad = ini.ReadString(kNetzuebergabe, "Bibliothek", "NoBib.bib");
    BatchfuerQZVTextFile = IniBool(ini, kSteuerung, "BatchfuerQZVTextFile", false);
    Austauschdatei = ini.ReadString(kNetzuebergabe, "Textfile", "NoNetz.txt");
    NetzEinlesen();
    MeldungAusgeben("TMainForm.SteuerdateiBatchLauf", kMeldungInfo, 0, 0, 2, "");
    return false;
}

bool TMainForm::CsvBatchLauf()
{
    MeldungAusgeben("TMainForm.CsvBatchLauf", kMeldungInfo, 0, 0, 1, "");
    NetzDatei = Austauschdatei.parent_path() / "VonZOLVEX.ees";
    BatchEinstellungenZuruecksetzen();
    GlobalDaten.FehlerZeigen = 0;
    NetzInitialisieren();
    ::Austauschdatei = Austauschdatei;
    NetzGelesen = PlanListe.NEReadTXT_Zolvex_CSV(os::ResolvePathNoCase(Austauschdatei));
    bool ok = false;
    if (NetzGelesen && ZielQZVBatch == 3) {
        PowerOptionen.LastflussBilanz = true;
        std::string datei;
        GlobalDaten.BibliothekGeladen = PlanListe.PowerRecBibLaden();
        ok = GlobalDaten.BibliothekGeladen && LastflussBerechnen(datei);
    } else if (NetzGelesen) {
        GlobalDaten.BibliothekGeladen = PlanListe.ShortRecBibLaden();
        ok = GlobalDaten.BibliothekGeladen && KurzschlussBatch();
    }
    MeldungAusgeben("TMainForm.CsvBatchLauf", kMeldungInfo, 0, 0, 2, "");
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
    NetzInitialisieren();
    NetzGelesen = BatchfuerQZVTextFile ? PlanListe.TextNetzLesen(datei)
                                       : PlanListe.NEReadTXT_ZOLVEX_TXT(datei);
    if (NetzGelesen) {
        const char* text = GlobalDaten.QZVinDeutsch
            ? "Noch keine Berechnung in diesem Programmstand: "
            : "No calculation in this version yet: ";
        MeldungAusgeben(std::string(text) + (ZielQZVBatch == 3 ? "Lastfluss" : "Kurzschluss"),
                        kMeldungFehler, 0, 0, 0, datei.string());
    }
    return NetzGelesen;
}
