// The main window's commands on the network file: saving the open network
// under NetzDatei, as the binary network file or, for the extension ".TXT",
// as the text network file, also under a name the save dialog chooses;
// reading a chosen file back by its extension; saving the element library
// under another name. The node list of the open network as text.
#include "qzv32/shell/MainForm.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/Files.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Optionen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Endung(const fs::path& datei)
{
    std::string endung = datei.extension().string();
    std::transform(endung.begin(), endung.end(), endung.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return endung;
}

bool IstTextDatei(const fs::path& datei)
{
    return Endung(datei) == ".TXT";
}

} // namespace

bool TMainForm::SpeichernClick()
{
    InfoAusgeben("Beginn->TMainForm.SpeichernClick");
    bool gespeichert = false;
    if (!IstTextDatei(NetzDatei)) {
        Optionen.MitTextFileArbeiten = false;
        MeldungAusgeben("Speichern unter", kMeldungInfo, 0, 0, 0, NetzDatei.string());
        if (fs::exists(NetzDatei) && ::access(NetzDatei.c_str(), W_OK) != 0)
            MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 39, NetzDatei.string());
        else
            gespeichert = PlanListe.SpeichernEES(NetzDatei);
    } else {
        Optionen.MitTextFileArbeiten = true;
        gespeichert = PlanListe.TextNetzSchreiben(NetzDatei);
        if (!gespeichert)
            MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 39, NetzDatei.string());
    }
    if (gespeichert)
        Optionen.NetzGeaendert = false;
    InfoAusgeben("Ende->TMainForm.SpeichernClick");
    return gespeichert;
}

bool TMainForm::NetzOeffnen(const fs::path& datei)
{
    NetzInitialisieren();
    NetzDatei = datei;
    Optionen.MitTextFileArbeiten = IstTextDatei(datei);
    return Optionen.MitTextFileArbeiten ? PlanListe.TextNetzLesen(datei) : PlanListe.OeffnenEES(datei);
}

std::string KnotenlisteText()
{
    static constexpr const char* kTyp[] = {"LastKp", "GenKp", "Slack"};
    std::string text = "Knotenliste: " + std::to_string(AnzahlKnoten) + " Knoten\n";
    for (const auto& k : KnotenUebersicht(PlanListe)) {
        char zeile[96];
        std::snprintf(zeile, sizeof zeile, "%-16s %-6s %5d\n", k.Name.c_str(),
                      k.Typ <= 2 ? kTyp[k.Typ] : "?", k.Nr);
        text += zeile;
    }
    return text;
}

bool TMainForm::SpeichernunterClick()
{
    constexpr std::string_view kFilter =
        " Netzpl\xE4ne QZVWIN (*.ees)|*.ees;*.EES|Netzpl\xE4ne in Textform (*.txt)|*.txt;*.TXT";
    const auto wahl = forms::ExecuteSaveDialog(kFilter, IstTextDatei(NetzDatei) ? 2 : 1, NetzDatei);
    if (!wahl)
        return false;
    fs::path datei = wahl->FileName;
    const bool text = wahl->FilterIndex == 2;
    if (Endung(datei) != (text ? ".TXT" : ".EES"))
        datei.replace_extension(text ? ".TXT" : ".EES");
    // The question stands before any file of that name is replaced (the
    // imported exchange file or another network included).
    if (fs::exists(datei)
        && MeldungAusgeben("", kMeldungBestaetigung, forms::Btn::Yes | forms::Btn::No, 0, 55,
                           datei.string())
               != forms::Res::Yes)
        return false;
    NetzDatei = datei;
    // The changed flag stays set when the network could not be saved.
    return SpeichernClick();
}

bool TMainForm::Bibliothekspeichernunter()
{
    const fs::path bib = GlobalDaten.BibPfad;
    if (bib.empty() || !os::PathExists(bib))
        return false;
    const fs::path ordner =
        Optionen.ArbeitsverzeichnisNutzen ? Optionen.Arbeitsverzeichnis : bib.parent_path();
    const auto wahl = forms::ExecuteSaveDialog("Bibliotheken f\xFCr QZVWIN  (*.bib)|*.bib;*.BIB", 1,
                                               ordner / "NONAME.BIB");
    if (!wahl)
        return false;
    const fs::path& ziel = wahl->FileName;
    if (ziel.string() == GlobalDaten.BibPfad) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 54, ziel.string());
        return false;
    }
    if (fs::exists(ziel)
        && MeldungAusgeben("", kMeldungFehler, forms::Btn::Yes | forms::Btn::No, 0, 55,
                           ziel.string())
               != forms::Res::Yes)
        return false;
    std::ifstream in(bib, std::ios::binary);
    std::string kopie;
    for (std::string zeile; std::getline(in, zeile);) {
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        kopie += zeile.substr(0, 255) + "\r\n";
    }
    if (in.bad() || os::WriteFileAtomic(ziel, kopie) != 0) {
        MeldungAusgeben("Exception in TMainForm.Bibliothekspeichernunter", kMeldungFehler,
                        forms::Btn::OK, 0, 0, ziel.string());
        return false;
    }
    GlobalDaten.BibPfad = ziel.string();
    return true;
}
