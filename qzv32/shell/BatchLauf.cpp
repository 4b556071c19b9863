// The two batch runs of the electrical program: the settings they take from
// the control file or the exchange file, and the network they read. The
// exchange file is read; the control file's network readers and the
// calculations are not part of this program yet: the run says so in its
// protocol and fails instead of reporting results it did not compute.

#include "platform/os/Files.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/IniWerte.h"
#include "qzv32/shell/MainForm.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNetzuebergabe = "Netzuebergabe";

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
    const bool gelesen = NetzEinlesen(BatchfuerQZVTextFile ? "TListPlan.TextNetzLesen"
                                                           : "TListPlan.NEReadTXT_ZOLVEX_TXT");
    MeldungAusgeben("TMainForm.SteuerdateiBatchLauf", kMeldungInfo, 0, 0, 2, "");
    return gelesen;
}

bool TMainForm::CsvBatchLauf()
{
    MeldungAusgeben("TMainForm.CsvBatchLauf", kMeldungInfo, 0, 0, 1, "");
    NetzDatei = Austauschdatei.parent_path() / "VonZOLVEX.ees";
    BatchEinstellungenZuruecksetzen();
    GlobalDaten.FehlerZeigen = 0;
    PlanListe.FreeAllBM();
    NetzGelesen = PlanListe.NEReadTXT_Zolvex_CSV(os::ResolvePathNoCase(Austauschdatei));
    if (NetzGelesen) {
        const char* text = GlobalDaten.QZVinDeutsch
            ? "Noch keine Berechnung in diesem Programmstand: "
            : "No calculation in this version yet: ";
        MeldungAusgeben(std::string(text) + (ZielQZVBatch == 3 ? "Lastfluss" : "Kurzschluss"),
                        kMeldungFehler, 0, 0, 0, Austauschdatei.string());
    }
    MeldungAusgeben("TMainForm.CsvBatchLauf", kMeldungInfo, 0, 0, 2, "");
    return false;
}

bool TMainForm::NetzEinlesen(const char* leser)
{
    const fs::path datei = os::ResolvePathNoCase(Austauschdatei);
    if (!os::PathExists(datei)) {
        MeldungAusgeben("", kMeldungFehler, 0, 0, 5, Austauschdatei.string());
        return false;
    }
    MeldungAusgeben("", kMeldungInfo, 0, 0, 4, datei.string());
    const char* text = GlobalDaten.QZVinDeutsch
        ? "Netz einlesen ist in diesem Programmstand nicht m\xF6glich: "
        : "Reading a network is not available in this version: ";
    MeldungAusgeben(std::string(text) + leser, kMeldungFehler, 0, 0, 0, datei.string());
    return false;
}
