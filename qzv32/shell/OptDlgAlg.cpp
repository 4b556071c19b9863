// The general options dialog.
#include "qzv32/shell/OptDlgAlg.h"

#include "qzv32/shell/ModalDialog.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/Files.h"
#include "qzv32/calc/MathLib.h"
#include "qzv32/calc/PowerOptionen.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/shell/Optionen.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

forms::TRadioGroup Gruppe(std::string caption, std::vector<std::string> items)
{
    forms::TRadioGroup g;
    g.Caption = std::move(caption);
    g.Items = std::move(items);
    return g;
}

forms::TCheckBox Box(std::string caption)
{
    forms::TCheckBox b;
    b.Caption = std::move(caption);
    return b;
}

// A rounded whole number of the edit within [min, max], else `sonst`.
int32_t Ganz(const forms::TEdit& e, int32_t min, int32_t max, int32_t sonst)
{
    const double v = std::round(EditZahl(e));
    return v >= min && v <= max ? int32_t(v) : sonst;
}

// An item index within the group's items, else the old value.
int32_t Index(const forms::TRadioGroup& g, int32_t alt)
{
    return g.ItemIndex >= 0 && size_t(g.ItemIndex) < g.Items.size() ? g.ItemIndex : alt;
}

// A folder the later saves can write to: it exists and is writable.
bool Beschreibbar(const fs::path& ordner)
{
    std::error_code ec;
    return fs::is_directory(ordner, ec) && ::access(ordner.c_str(), W_OK) == 0;
}

// The working folder as typed, ended by a separator (an empty text keeps
// the old one); a changed folder is
// kept only when the later saves can write there, else message 67 and the
// old folder.
void ArbeitsverzeichnisNehmen(std::string text)
{
    if (text.empty())
        return;
    if (text.back() != '/')
        text += '/';
    if (fs::path(text) == Optionen.Arbeitsverzeichnis)
        return;
    if (!Beschreibbar(text)) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 67, text);
        return;
    }
    Optionen.Arbeitsverzeichnis = text;
}

} // namespace

TOptDlgAlg::TOptDlgAlg()
{
    CheckArbV.Caption = "Arbeitsverzeichnis verwenden";
    Editor = Gruppe("Editor f\xFCr Ergebnisausgaben", {"Interner Editor", "Externer Editor"});
    BIB.Enabled = EiniDatei.Enabled = false;
    ExtE.MaxLength = 255;
    Raster = Box("Raster darstellen");
    CheckAutonamen = Box("Knoten automatisch bezeichnen");
    RGAnPunkte = Gruppe("Anschlusspunkte", {"keine", "klein", "normal"});
    RGSchGr = Gruppe("Schriftgr\xF6\xDF" "e im Plan ( +1 ...+9 ben\xF6tigen mehr als ein Raster Platz)",
                     {"mini", "klein", "norm", "gro\xDF", "maxi", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8", "+9"});
    CBSchRahmen = Box("Rahmen um Beschriftung");
    RGKTN = Gruppe("Sammelschienen zeichnen", {"minimal", "schwach", "mittel", "stark"});
    RGBeschStd = Gruppe("Text im Netzplan", {"Kein Text", "Namen", "Namen && Daten ", "Namen && Z ",
                                             "Ergebnisse Knoten", "Ergebnisse Zweige"});
    CBKlick = Box("Angeklickte BM kennzeichnen");
    CBKup = Box("Kupplungen mit Text");
    CheckBoxisoKP = Box("Leitungen auf isolierte Knoten schalten");
    CBQZVinDeutsch = Box("QZV32 in Deutsch");
    CHKup = Box("offene Kupplungen durch hohen Widerstand modellieren (nur Kurzschluss)");
    CBWarnungIso = Box("Warnung vor isolierten Teilnetzen");
    CBA = Box("Admittanzen");
    CBM = Box("Matrizen");
    CBSonder = Box("Alle Sonderfunktionen einschalten");
    KennzRadioGroup = Gruppe("Assistent  Dateneingabe", {"unwirksam", "Dreipol - KS", "Unsymm. KS", "Leistungsfluss", "Intra"});
    CBId = Box("Id f\xFCr Leitungen aus Bibliothek");
}

void TOptDlgAlg::FormShow()
{
    const TPlaneinstellungen& p = Planeinstellungen;
    ADVZ.Text = Optionen.Arbeitsverzeichnis.string();
    CheckArbV.SetChecked(Optionen.ArbeitsverzeichnisNutzen);
    BIB.Text = GlobalDaten.BibPfad;
    EiniDatei.Text = Optionen.IniDatei.string();
    LProtFile.Caption = GlobalDaten.ProtokollDatei;
    Editor.ItemIndex = Optionen.InternerEditor ? 0 : 1;
    ExtE.Text = Optionen.ExternerEditor;
    ZahlInEdit(ASym, double(p.Symbolgroesse));
    Raster.SetChecked(Optionen.RasterDarstellen);
    ZahlInEdit(ENlen, p.AnzahlDerZeichen);
    ZahlInEdit(ESig, SignifikanteStellen);
    CheckAutonamen.SetChecked(Programmeinstellungen.KnotennamenAutomatisch);
    RGAnPunkte.ItemIndex = p.Anschlusspunkte;
    RGSchGr.ItemIndex = p.Schriftgroesse;
    CBSchRahmen.SetChecked(p.RahmenumSchrift);
    RGKTN.ItemIndex = p.DarstellungDerKnoten;
    RGBeschStd.ItemIndex = p.BeschriftungAmKnoten;
    CBKlick.SetChecked(Programmeinstellungen.NEKennzeichnen);
    CBKup.SetChecked(p.KupplungenMitText);
    CheckBoxisoKP.SetChecked(Programmeinstellungen.IsolierteBMAusschalten);
    CBQZVinDeutsch.SetChecked(GlobalDaten.QZVinDeutsch != 0);
    CHKup.SetChecked(Optionen.OffeneKupplungenHochohmig);
    CBWarnungIso.SetChecked(Optionen.WarnungIsolierteTeilnetze);
    CBA.SetChecked(PowerOptionen.ProtokollAdmittanzen);
    CBM.SetChecked(PowerOptionen.ProtokollMatrizen);
    CBSonder.SetChecked(Optionen.AlleSonderfunktionen);
    KennzRadioGroup.ItemIndex = GlobalDaten.AssistentDateneingabe;
    CBId.SetChecked(Programmeinstellungen.IdAusBib);
}

void TOptDlgAlg::OKBtnClick()
{
    TPlaneinstellungen& p = Planeinstellungen;
    ArbeitsverzeichnisNehmen(ADVZ.Text);
    Optionen.ArbeitsverzeichnisNutzen = CheckArbV.Checked();
    Optionen.InternerEditor = Editor.ItemIndex != 1;
    Optionen.ExternerEditor = ExtE.Text.substr(0, 255);
    const double symbol = EditZahl(ASym);
    p.Symbolgroesse = symbol >= 0.5 && symbol <= 5 ? symbol : 1.0L;
    Optionen.RasterDarstellen = Raster.Checked();
    p.AnzahlDerZeichen = Ganz(ENlen, 1, 15, 5);
    SignifikanteStellen = uint8_t(Ganz(ESig, 2, 7, 4));
    Programmeinstellungen.KnotennamenAutomatisch = CheckAutonamen.Checked();
    p.Anschlusspunkte = Index(RGAnPunkte, p.Anschlusspunkte);
    p.Schriftgroesse = Index(RGSchGr, p.Schriftgroesse);
    p.RahmenumSchrift = CBSchRahmen.Checked();
    p.DarstellungDerKnoten = Index(RGKTN, p.DarstellungDerKnoten);
    p.BeschriftungAmKnoten = Index(RGBeschStd, p.BeschriftungAmKnoten);
    Programmeinstellungen.NEKennzeichnen = CBKlick.Checked();
    p.KupplungenMitText = CBKup.Checked();
    Programmeinstellungen.IsolierteBMAusschalten = CheckBoxisoKP.Checked();
    GlobalDaten.QZVinDeutsch = CBQZVinDeutsch.Checked() ? 1 : 0;
    Optionen.OffeneKupplungenHochohmig = CHKup.Checked();
    Optionen.WarnungIsolierteTeilnetze = CBWarnungIso.Checked();
    PowerOptionen.ProtokollAdmittanzen = CBA.Checked();
    PowerOptionen.ProtokollMatrizen = CBM.Checked();
    Optionen.AlleSonderfunktionen = CBSonder.Checked();
    GlobalDaten.AssistentDateneingabe = uint8_t(Index(KennzRadioGroup, GlobalDaten.AssistentDateneingabe));
    Programmeinstellungen.IdAusBib = CBId.Checked();
}

void TOptDlgAlg::Button1Click()
{
    if (const auto ordner = forms::ExecuteDirectoryDialog(fs::path(ADVZ.Text)))
        ADVZ.Text = ordner->string();
}

void TOptDlgAlg::Button2Click()
{
    const auto wahl = forms::ExecuteOpenDialog("*.EXE|*.EXE|*.COM|*.COM", 1, fs::path(ExtE.Text));
    if (wahl && os::PathExists(wahl->FileName))
        ExtE.Text = wahl->FileName.string().substr(0, 255);
}

void TOptDlgAlg::Button3Click()
{
    std::error_code ec;
    if (!Optionen.IniDatei.empty() && fs::exists(Optionen.IniDatei, ec) && fs::remove(Optionen.IniDatei, ec))
        InfoAusgeben("IniFile: " + Optionen.IniDatei.string() + " gel\xF6scht");
}

void TOptDlgAlg::BtnStdsClick()
{
    StandardFarbenSetzen();
    Planeinstellungen.RahmenumSchrift = false;
    Planeinstellungen.Schriftgroesse = 2;
    Planeinstellungen.BeschriftungAmKnoten = 0;
    Planeinstellungen.DarstellungDerKnoten = 3;
    FormShow();
}

std::function<void(TOptDlgAlg&)> TOptDlgAlg::Benutzer;

int TOptDlgAlg::ShowModal()
{
    return ModalZeigen(*this);
}
