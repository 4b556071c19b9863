// The main window's library, calculation and listing commands.
#include "qzv32/shell/MainForm.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"
#include "platform/os/TempFile.h"
#include "qzv32/calc/ListePower.h"
#include "qzv32/calc/ListeShort.h"
#include "qzv32/model/Betriebsdaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Optionen.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBibFilter = "Bibliotheken f\xFCr QZVWIN  (*.bib)|*.bib;*.BIB";

// The network's types checked against the library; message 8 when they
// are not all found.
void BibliothekPruefen()
{
    Optionen.NetzGeprueft = PlanListe.AlleRecBibLaden();
    if (!Optionen.NetzGeprueft)
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 8, GlobalDaten.BibPfad);
}

// Where the library dialogs start: the working folder, or the library's
// own folder when the working folder is not to be used and it exists.
fs::path BibliotheksOrdner()
{
    const fs::path bib = GlobalDaten.BibPfad;
    if (!Optionen.ArbeitsverzeichnisNutzen && !bib.empty() && os::PathExists(bib))
        return bib.parent_path();
    return Optionen.Arbeitsverzeichnis;
}

} // namespace

fs::path TMainForm::TemporaereDatei()
{
    const auto datei = os::MakeUniqueTempFile(os::TempDir(), "QZV");
    if (!datei)
        return {};
    mTemporaer.push_back(*datei);
    return *datei;
}

void TMainForm::Bibliothekneu()
{
    const auto wahl = forms::ExecuteSaveDialog(kBibFilter, 1, BibliotheksOrdner() / "NONAME.BIB");
    if (wahl) {
        const fs::path& ziel = wahl->FileName;
        const bool anlegen =
            !fs::exists(ziel)
            || MeldungAusgeben("", kMeldungBestaetigung, forms::Btn::Yes | forms::Btn::No, 0, 55,
                               ziel.string())
                   == forms::Res::Yes;
        if (anlegen) {
            if (os::WriteFileAtomic(ziel, "") == 0)
                GlobalDaten.BibPfad = ziel.string();
            else
                MeldungAusgeben("Exception in TMainForm.Bibliothekneu", kMeldungFehler,
                                forms::Btn::OK, 0, 0, ziel.string());
        }
    }
    TitelErneuern(false);
    BibliothekPruefen();
}

void TMainForm::Bibliothekwechseln()
{
    const auto wahl = forms::ExecuteOpenDialog(kBibFilter, 1, BibliotheksOrdner());
    if (wahl) {
        if (!os::PathExists(wahl->FileName)) {
            MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 5, wahl->FileName.string());
            return;
        }
        GlobalDaten.BibPfad = wahl->FileName.string();
        TitelErneuern(false);
    }
    BibliothekPruefen();
}

void TMainForm::Bibliothekeditieren1Click()
{
    if (GlobalDaten.BibPfad.empty() || !os::PathExists(GlobalDaten.BibPfad))
        return;
    Im_Editor_Anzeigen(GlobalDaten.BibPfad);
    BibliothekPruefen();
}

void TMainForm::ErgebnisdateiMerken(const fs::path& datei)
{
    if (!datei.empty() && datei.parent_path() == os::TempDir()
        && std::find(mTemporaer.begin(), mTemporaer.end(), datei) == mTemporaer.end())
        mTemporaer.push_back(datei);
}

bool TMainForm::Power_Berechne()
{
    MeldungAusgeben("TMainForm.Power_Berechne", kMeldungInfo, 0, 0, 1, "");
    if (Optionen.OffeneKupplungenHochohmig) {
        Optionen.OffeneKupplungenHochohmig = false;
        PlanListe.Knotenliste_Neu(AnzahlKnoten);
    }
    std::string datei;
    const bool ok = LastflussBerechnen(datei);
    ErgebnisdateiMerken(datei);
    if (GlobalDaten.BatchModus == 0) {
        if (ok)
            Im_Editor_Anzeigen(datei);
        PlanListe.Knotenliste_Neu(AnzahlKnoten);
        ActiveNeuZeichnen();
    }
    MeldungAusgeben("TMainForm.Power_Berechne", kMeldungInfo, 0, 0, 2, "");
    return ok;
}

bool TMainForm::Short_Berechne()
{
    MeldungAusgeben("TMainForm.Short_Berechne", kMeldungInfo, 0, 0, 1, "");
    std::string datei;
    const bool ok = PlanListe.ShortTest() && StarteShort(datei) && !datei.empty();
    ErgebnisdateiMerken(datei);
    if (ok) {
        Optionen.ShortErgebnisDa = true;
        Im_Editor_Anzeigen(datei);
    }
    PlanListe.Knotenliste_Neu(AnzahlKnoten);
    ActiveNeuZeichnen();
    MeldungAusgeben("TMainForm.Short_Berechne", kMeldungInfo, 0, 0, 2, "");
    return ok;
}

void TMainForm::ZeigerToolBtnClick()
{
    PlanEingabeZuruecksetzen();
    ActiveNeuZeichnen();
}

void TMainForm::ActiveNeuZeichnen()
{
    if (PlanFenster && PlanNeuZeichnen && GlobalDaten.BatchModus == 0)
        PlanNeuZeichnen(*PlanFenster);
}

void TMainForm::w()
{
    std::ifstream in(GlobalDaten.ProtokollDatei, std::ios::binary);
    if (GlobalDaten.ProtokollDatei.empty() || !in)
        return;
    std::ostringstream inhalt;
    inhalt << in.rdbuf();
    if (in.bad())
        return;
    const fs::path kopie = TemporaereDatei();
    if (kopie.empty() || os::WriteFileAtomic(kopie, inhalt.str()) != 0)
        return;
    Im_Editor_Anzeigen(kopie);
}

bool TMainForm::BetriebsDatenAusgeben()
{
    const fs::path datei = TemporaereDatei();
    if (datei.empty() || !BetriebsdatenSchreiben(datei)) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 39,
                        datei.empty() ? os::TempDir().string() : datei.string());
        return false;
    }
    Im_Editor_Anzeigen(datei);
    return true;
}

void TMainForm::Wasistneu1Click()
{
    const fs::path datei = fs::current_path() / "Was_ist_neu.txt";
    if (os::PathExists(datei))
        Im_Editor_Anzeigen(datei);
}
