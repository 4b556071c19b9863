// The main window's plan windows and the commands that replace the network:
// new, open, import of the main program's exchange file, one more window.
#include "qzv32/shell/MainForm.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/Files.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/PlanFensterDaten.h"
#include "qzv32/model/PlanScale.h"
#include "qzv32/shell/Optionen.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNetzFilter =
    " Netzpl\xE4ne QZVWIN (*.ees)|*.ees;*.EES|Netzpl\xE4ne in Textform (*.txt)|*.txt;*.TXT";

std::string Gross(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

// The caption of a plan window; the reports name the same network.
std::string Titel(const fs::path& netz, std::string_view ansicht, int32_t nummer)
{
    Programmeinstellungen.NetzDatei = netz.string();
    return netz.filename().string() + ", " + fs::path(GlobalDaten.BibPfad).filename().string()
           + std::string(ansicht) + std::to_string(nummer);
}

} // namespace

TWinPlan& TMainForm::AddWindow()
{
    mPlaene.push_back(std::make_unique<TWinPlan>());
    TWinPlan& plan = *mPlaene.back();
    PlanFenster = &plan;
    plan.Arbeit();
    plan.Ansicht = ++Optionen.AnzahlAnsichten;
    plan.Caption = Titel(NetzDatei, " Ansicht ", plan.Ansicht);
    return plan;
}

void TMainForm::FensterSchliessen()
{
    if (PlaeneSchliessen)
        PlaeneSchliessen();
    while (!mPlaene.empty())
        mPlaene.pop_back();
    PlanFenster = nullptr;
}

void TMainForm::TitelErneuern(bool doppelpunkt)
{
    for (const auto& plan : mPlaene)
        plan->Caption = Titel(NetzDatei, doppelpunkt ? " Ansicht: " : " Ansicht ", plan->Ansicht);
    Optionen.AnzahlAnsichten = int32_t(mPlaene.size());
}

void TMainForm::NeuesNetz()
{
    if (!SpeichernAbfragen())
        return;
    Optionen.NeuesNetzAngelegt = true;
    NetzInitialisieren();
    RueckgaengigVergessen();
    NetzDatei = Optionen.Arbeitsverzeichnis / "NONAME.EES";
    FensterSchliessen();
    AddWindow();
    GlobalDaten.KnotenlisteGueltig = 0;
    AnzahlKnoten = 0;
}

void TMainForm::SpeedButton2Click()
{
    if (!Optionen.NeuesNetzAngelegt)
        NetzDatei = Optionen.Arbeitsverzeichnis / "NONAME.EES";
    AddWindow();
}

bool TMainForm::OeffnenClick()
{
    MeldungAusgeben("TMainForm.Oeffnen", kMeldungInfo, 0, 12, 1, NetzDatei.string());
    Statuszeile = "\xD6" "ffnen eines Netzplans";
    if (!SpeichernAbfragen())
        return false;
    Optionen.NeuesNetzAngelegt = false;
    int typ = Optionen.MitTextFileArbeiten ? 2 : 1;
    fs::path vorschlag = Optionen.Arbeitsverzeichnis / (typ == 2 ? "*.TXT" : "*.EES");
    if (Optionen.LetztesNetzLaden && !NetzDatei.empty() && os::PathExists(NetzDatei)) {
        Optionen.MitTextFileArbeiten = Gross(NetzDatei.extension().string()) == ".TXT";
        typ = Optionen.MitTextFileArbeiten ? 2 : 1;
        vorschlag = NetzDatei;
    }
    const auto wahl = forms::ExecuteOpenDialog(kNetzFilter, typ, vorschlag);
    if (!wahl)
        return false;
    bool gelesen = false;
    try {
        FensterSchliessen();
        NetzInitialisieren();
        RueckgaengigVergessen();
        NetzDatei = wahl->FileName;
        const std::string endung = Gross(NetzDatei.extension().string());
        if (endung == ".TXT") {
            Optionen.MitTextFileArbeiten = true;
            gelesen = os::PathExists(NetzDatei) && PlanListe.TextNetzLesen(NetzDatei);
        } else {
            Optionen.MitTextFileArbeiten = false;
            if (!os::PathExists(NetzDatei))
                throw std::runtime_error("Datei existiert nicht");
            gelesen = PlanListe.OeffnenEES(NetzDatei);
        }
        if (Programmeinstellungen.KnotennamenAutomatisch)
            PlanListe.FindemaxKPNr();
        NetzPruefen();
        AddWindow().Arbeit();
    } catch (const std::exception& e) {
        MeldungAusgeben("Exception in TMainForm.Oeffnen", kMeldungFehler, forms::Btn::OK, 0, 0,
                        NetzDatei.string() + " " + e.what());
        gelesen = false;
    }
    Statuszeile = kBanner;
    MeldungAusgeben("TMainForm.Oeffnen", kMeldungInfo, 0, 12, 2, NetzDatei.string());
    return gelesen;
}

bool TMainForm::ZOLVEXimportieren1Click()
{
    Optionen.MitTextFileArbeiten = true;
    const auto wahl = forms::ExecuteOpenDialog(kNetzFilter, 2, NetzDatei);
    if (!wahl)
        return false;
    const fs::path austausch = wahl->FileName;
    bool gelesen = false;
    try {
        FensterSchliessen();
        NetzInitialisieren();
        RueckgaengigVergessen();
        // The exchange file belongs to the main program: the imported
        // network is saved beside it under the batch run's name, never over it.
        NetzDatei = austausch.parent_path() / "VonZOLVEX.ees";
        if (os::PathExists(austausch))
            gelesen = PlanListe.NEReadTXT_Zolvex_CSV(austausch);
        if (!gelesen) {
            PlanFensterDaten.MaxZeile = 2;
            PlanFensterDaten.MaxSpalte = 2;
            Zoomfaktor = Planeinstellungen.Symbolgroesse;
        }
        if (const int32_t teile = gelesen ? PlanListe.NichtErreichteMelden() : 0; teile > 0)
            MeldungAusgeben(std::to_string(teile) + " Teile des Netzes werden nicht berechnet, "
                                "siehe Protokoll",
                            kMeldungWarnung, forms::Btn::OK, 0, 0, "");
        NetzPruefen();
        AddWindow();
    } catch (const std::exception& e) {
        MeldungAusgeben("Exception in TMainForm.ZOLVEXimportierenClick", kMeldungFehler,
                        forms::Btn::OK, 0, 0, austausch.string() + " " + e.what());
        gelesen = false;
    }
    return gelesen;
}

void TMainForm::NetzPruefen()
{
    Optionen.NetzGeprueft = PlanListe.AlleRecBibLaden();
}
