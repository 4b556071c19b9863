// The main window's commands on the network file: saving the open network
// under NetzDatei, as the binary network file or, for the extension ".TXT",
// as the text network file; and reading a chosen file back by its
// extension. The node list of the open network as text.
#include "qzv32/shell/MainForm.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Optionen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool IstTextDatei(const fs::path& datei)
{
    std::string endung = datei.extension().string();
    std::transform(endung.begin(), endung.end(), endung.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return endung == ".TXT";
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
