// The two batch runs of the electrical program: the settings they take from
// the control file or the exchange file's name, and the network they read.
// Reading a network needs the network readers, which this program does not
// have yet: the run says so in its protocol and fails instead of going on
// without a network.

#include "platform/os/Files.h"
#include "qzv32/model/Header.h"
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
    BatchfuerQZVTextFile = false;
    GlobalDaten.FehlerZeigen = 0;
    const bool gelesen = NetzEinlesen("TListPlan.NEReadTXT_Zolvex_CSV");
    MeldungAusgeben("TMainForm.CsvBatchLauf", kMeldungInfo, 0, 0, 2, "");
    return gelesen;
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
