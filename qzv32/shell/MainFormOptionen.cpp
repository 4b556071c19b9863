// The main window's option commands: the general options, the fonts, the
// tool bar, editing the settings file, and the main window as a picture.
#include "qzv32/shell/MainForm.h"

#include "platform/forms/CairoBild.h"
#include "platform/forms/FontDialog.h"
#include "platform/forms/MessageBox.h"
#include "platform/os/Dirs.h"
#include "platform/os/Files.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/OptDlgAlg.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/Zeichenobjekte.h"

namespace fs = std::filesystem;

namespace {

// The main window's size in the picture, and its tool bar's and status
// line's height.
constexpr int kBreite = 828, kHoehe = 624, kLeiste = 30, kStatus = 20;

} // namespace

void TMainForm::Optionen_OptionenClick()
{
    TOptDlgAlg dialog;
    dialog.ShowModal();
    if (Programmeinstellungen.KnotennamenAutomatisch)
        PlanListe.FindemaxKPNr();
    PlanListe.AnzeigeZuruecksetzen();
    if (PlanFenster) {
        PlanFenster->AlleFunktionenEin(Optionen.AlleSonderfunktionen);
        PlanFenster->Ini_Datei_Ansicht();
    }
    AllePlaeneNeuZeichnen();
}

void TMainForm::AllePlaeneNeuZeichnen()
{
    if (!PlanNeuZeichnen)
        return;
    for (const auto& plan : mPlaene)
        PlanNeuZeichnen(*plan);
}

void TMainForm::Optionen_SchriftartNetzClick()
{
    forms::TSchriftWahl start;
    if (PlanFenster) {
        start.Name = BeschriftungLogFont.lfFaceName;
        start.Hoehe = Optionen.BeschriftungHoehe;
        start.Farbe = forms::Color(Optionen.BeschriftungFarbe);
    } else if (EditorSchrift) {
        start.Name = EditorSchrift->name;
        start.Hoehe = EditorSchrift->height;
        start.Farbe = EditorSchrift->color;
    }
    const auto wahl = forms::ExecuteFontDialog(start);
    if (!wahl)
        return;
    if (PlanFenster) {
        Optionen.BeschriftungFarbe = int32_t(wahl->Farbe);
        Optionen.BeschriftungHoehe = wahl->Hoehe;
        Optionen.BeschriftungSchrift = wahl->Name.substr(0, 31);
        auto& f = BeschriftungLogFont;
        f.lfHeight = wahl->Hoehe;
        f.lfFaceName = Optionen.BeschriftungSchrift;
        f.lfWeight = wahl->Fett ? 700 : 400;
        f.lfItalic = wahl->Kursiv;
        f.lfUnderline = wahl->Unterstrichen;
        f.lfStrikeOut = wahl->Durchgestrichen;
        AllePlaeneNeuZeichnen();
        return;
    }
    EditorSchrift = forms::Font{wahl->Name, wahl->Hoehe, wahl->Farbe};
    for (const auto& editor : mEditoren)
        editor->Schrift = *EditorSchrift;
}

void TMainForm::Toolbar1Click()
{
    Optionen.ToolbarSichtbar = !Optionen.ToolbarSichtbar;
    if (Optionen.ToolbarSichtbar)
        PlanEingabeZuruecksetzen();
}

bool TMainForm::QzvWin32inieditieren1Click()
{
    const fs::path ini = os::ResolvePathNoCase(Optionen.IniDatei);
    if (Optionen.IniDatei.empty() || !os::PathExists(ini))
        return false;
    if (MeldungAusgeben("", kMeldungBestaetigung, forms::Btn::Yes | forms::Btn::No, 0, 60, "")
        != forms::Res::Yes)
        return false;
    (void)ExternerEditorStarten(ini, 39);
    return true;
}

fs::path TMainForm::HauptfensteralsQzvwmf1Click()
{
    const fs::path datei = os::TempDir() / "QZV.svg";
    std::error_code ec;
    fs::remove(datei, ec);
    // The active plan window fills the client area; the tool bar with its
    // "SYM" label and the status line lie over it.
    forms::TCanvas bild;
    if (PlanFenster)
        PlanFenster->FormPaint(bild, 0, 0, kBreite, kHoehe);
    bild.pen = {};
    bild.brush = {0xC0C0C0};
    bild.Rectangle(0, 0, kBreite, kLeiste);
    bild.Rectangle(0, kHoehe - kStatus, kBreite, kHoehe);
    bild.TextOut(kBreite - 40, 8, "SYM");
    bild.TextOut(4, kHoehe - kStatus + 3, Statuszeile);
    if (!forms::SaveAsSvg(bild, kBreite, kHoehe, datei)) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16, datei.string());
        return {};
    }
    return datei;
}
