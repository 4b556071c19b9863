// The main window's commands on networks, libraries, options and windows:
// what each dialog starts with, what a cancel leaves, what the chosen file
// becomes, and the captions of the plan windows.
#include "qzv32/shell/MainForm.h"

#include "platform/forms/FontDialog.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/OptDlgAlg.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/Zeichenobjekte.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

constexpr const char* kNetz = "Typ=Info,Kennung=QZV32_TextFileFormat,TextFileVersion=1\r\n"
                              "Typ=KTN,Name=K1,KA=K1,Zei1=2,Spa1=2,Zei2=2,Spa2=4\r\n"
                              "Typ=KTN,Name=K2,KA=K2,Zei1=6,Spa1=2,Zei2=6,Spa2=4\r\n"
                              "Typ=LTG,Name=L1,KA=K1,KB=K2,SKA=1,SKB=1,Zei1=3,Spa1=3,Zei2=5,"
                              "Spa2=3,L/km=1\r\n";

class MainFormBefehle : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Optionen = {};
        Optionen.Arbeitsverzeichnis = dir.path();
        GlobalDaten.BibPfad = dir.write("lib.bib", "").string();
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
        forms::ResetFontDialogs();
        PlanListe.FreeAllBM();
        ASSERT_TRUE(PlanListe.TextNetzLesen(dir.write("start.txt", kNetz)));
    }
    void TearDown() override
    {
        PlanListe.FreeAllBM();
        GlobalDaten = {};
        Optionen = {};
        TOptDlgAlg::Benutzer = nullptr;
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
        forms::ResetFontDialogs();
    }
    bool Gezeigt(std::string_view text) const
    {
        for (const auto& box : forms::ShownBoxes())
            if (box.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    zlxtest::ScratchDir dir;
    TMainForm form{{dir.path(), dir.path(), {}}};
};

// The open dialog starts with the type and name of the last network when
// it is to be loaded again, else with the remembered type in the working
// folder; cancelling leaves the network and its windows.
TEST_F(MainFormBefehle, OpenStartsWithTheLastNetworksTypeAndCancelKeepsEverything)
{
    form.NetzDatei = dir / "Netz.TXT";
    ASSERT_TRUE(form.SpeichernClick());
    form.AddWindow();
    Optionen.MitTextFileArbeiten = false;
    Optionen.LetztesNetzLaden = true;
    EXPECT_FALSE(form.OeffnenClick());
    EXPECT_EQ(forms::LastFileDialog().FilterIndex, 2);
    EXPECT_EQ(forms::LastFileDialog().Vorschlag, dir / "Netz.TXT");
    EXPECT_TRUE(Optionen.MitTextFileArbeiten);
    EXPECT_EQ(form.Plaene().size(), 1u);
    EXPECT_EQ(PlanListe.Count(), 3);
    EXPECT_EQ(form.NetzDatei, dir / "Netz.TXT");

    Optionen.LetztesNetzLaden = false;
    Optionen.MitTextFileArbeiten = false;
    EXPECT_FALSE(form.OeffnenClick());
    EXPECT_EQ(forms::LastFileDialog().FilterIndex, 1);
    EXPECT_EQ(forms::LastFileDialog().Vorschlag.parent_path(), dir.path());
}

// The chosen file replaces the network in one new window named after the
// network and the library; a file that is not there is reported.
TEST_F(MainFormBefehle, OpenReadsTheChosenFileIntoOneWindow)
{
    form.NetzDatei = dir / "netz.ees";
    ASSERT_TRUE(form.SpeichernClick());
    form.AddWindow();
    form.AddWindow();
    PlanListe.FreeAllBM();
    forms::QueueOpenDialogAnswer(dir / "netz.ees");
    EXPECT_TRUE(form.OeffnenClick());
    ASSERT_EQ(form.Plaene().size(), 1u);
    EXPECT_EQ(form.Plaene()[0]->Caption, "netz.ees, lib.bib Ansicht 1");
    EXPECT_EQ(form.PlanFenster, form.Plaene()[0].get());
    EXPECT_EQ(PlanListe.Count(), 3);
    EXPECT_FALSE(Optionen.MitTextFileArbeiten);
    EXPECT_EQ(form.Statuszeile, kBanner);

    forms::QueueOpenDialogAnswer(dir / "fehlt.ees");
    EXPECT_FALSE(form.OeffnenClick());
    EXPECT_TRUE(Gezeigt("Exception in TMainForm.Oeffnen"));
    EXPECT_EQ(PlanListe.Count(), 0);
}

TEST_F(MainFormBefehle, OpenAndNewStopWhenTheSaveQuestionIsCancelled)
{
    form.NetzDatei = dir / "alt.ees";
    Optionen.NetzGeaendert = true;
    forms::QueueAnswer(forms::Res::Cancel);
    forms::QueueOpenDialogAnswer(dir / "start.txt");
    EXPECT_FALSE(form.OeffnenClick());
    EXPECT_EQ(forms::LastFileDialog().FilterIndex, 0); // no dialog shown
    forms::QueueAnswer(forms::Res::Cancel);
    form.NeuesNetz();
    EXPECT_EQ(PlanListe.Count(), 3);
    EXPECT_EQ(form.NetzDatei, dir / "alt.ees");
    EXPECT_TRUE(form.Plaene().empty());
}

// New: an empty "NONAME.EES" in the working folder; one more window keeps
// the name; the captions count the views, after save-as with a colon.
TEST_F(MainFormBefehle, NewNetworkAndMoreWindowsAreCounted)
{
    Optionen.NetzGeaendert = true;
    forms::QueueAnswer(forms::Res::No);
    form.NeuesNetz();
    EXPECT_EQ(PlanListe.Count(), 0);
    EXPECT_EQ(form.NetzDatei, dir / "NONAME.EES");
    EXPECT_TRUE(Optionen.NeuesNetzAngelegt);
    EXPECT_FALSE(Optionen.NetzGeaendert);
    ASSERT_EQ(form.Plaene().size(), 1u);
    EXPECT_EQ(form.Plaene()[0]->Caption, "NONAME.EES, lib.bib Ansicht 1");
    EXPECT_EQ(form.Plaene()[0]->LInfo, "1.0000 "); // the working view's zoom
    form.NetzDatei = dir / "eigen.ees";
    form.SpeedButton2Click();
    EXPECT_EQ(form.NetzDatei, dir / "eigen.ees"); // a new network keeps its name
    EXPECT_EQ(form.Plaene()[1]->Caption, "eigen.ees, lib.bib Ansicht 2");
    form.TitelErneuern(true);
    EXPECT_EQ(form.Plaene()[0]->Caption, "eigen.ees, lib.bib Ansicht: 1");
    EXPECT_EQ(Optionen.AnzahlAnsichten, 2);

    Optionen.NeuesNetzAngelegt = false;
    form.SpeedButton2Click();
    EXPECT_EQ(form.NetzDatei, dir / "NONAME.EES");
}

// A new library onto an existing file only after Yes; changing to a file
// that is not there is refused with message 5.
TEST_F(MainFormBefehle, LibraryNewAndChange)
{
    const fs::path alt = dir.write("alt.bib", "LTG,K,10,1,1,1,1,1,1\r\n");
    form.AddWindow();
    forms::QueueSaveDialogAnswer(alt);
    forms::QueueAnswer(forms::Res::No);
    form.Bibliothekneu();
    EXPECT_EQ(zlxtest::ScratchDir::read(alt), "LTG,K,10,1,1,1,1,1,1\r\n");
    EXPECT_EQ(GlobalDaten.BibPfad, (dir / "lib.bib").string());
    EXPECT_EQ(forms::LastFileDialog().Vorschlag, dir / "NONAME.BIB");

    forms::QueueSaveDialogAnswer(alt);
    forms::QueueAnswer(forms::Res::Yes);
    form.Bibliothekneu();
    EXPECT_EQ(zlxtest::ScratchDir::read(alt), "");
    EXPECT_EQ(GlobalDaten.BibPfad, alt.string());
    EXPECT_NE(form.Plaene()[0]->Caption.find(", alt.bib Ansicht 1"), std::string::npos);

    forms::ResetBoxes();
    forms::QueueOpenDialogAnswer(dir / "fehlt.bib");
    form.Bibliothekwechseln();
    EXPECT_TRUE(Gezeigt("Datei existiert nicht"));
    EXPECT_EQ(GlobalDaten.BibPfad, alt.string());
    forms::QueueOpenDialogAnswer(dir / "lib.bib");
    form.Bibliothekwechseln();
    EXPECT_EQ(GlobalDaten.BibPfad, (dir / "lib.bib").string());
}

// The calculations repaint the active plan window in an interactive run
// only; a refused load flow shows no result.
TEST_F(MainFormBefehle, CalculationsRepaintOnlyInAnInteractiveRun)
{
    int neu = 0;
    form.PlanNeuZeichnen = [&neu](TWinPlan&) { ++neu; };
    form.AddWindow();
    PlanListe.FreeAllBM();
    EXPECT_FALSE(form.Power_Berechne());
    EXPECT_EQ(neu, 1);
    EXPECT_TRUE(form.Editoren().empty());
    EXPECT_TRUE(Gezeigt("Kein Netz gefunden"));
    GlobalDaten.BatchModus = 1;
    EXPECT_FALSE(form.Power_Berechne());
    EXPECT_FALSE(form.Short_Berechne());
    EXPECT_EQ(neu, 1);
    EXPECT_FALSE(Optionen.ShortErgebnisDa);
}

// The protocol and the network's data listing are shown as copies in new
// temporary files.
TEST_F(MainFormBefehle, ProtocolAndDataListingAreShownInTheEditor)
{
    const char* alt = std::getenv("TMPDIR");
    const std::string vorher = alt ? alt : "";
    setenv("TMPDIR", dir.path().c_str(), 1);
    GlobalDaten.ProtokollDatei = dir.write("Pro_abcdef", "Info Zeile 1\r\n").string();
    form.w();
    ASSERT_EQ(form.Editoren().size(), 1u);
    const TEditWin& protokoll = *form.Editoren()[0];
    EXPECT_EQ(protokoll.TextWin.Text, "Info Zeile 1\r\n");
    EXPECT_EQ(protokoll.Datei().filename().string().rfind("QZV", 0), 0u);
    EXPECT_NE(protokoll.Datei(), fs::path(GlobalDaten.ProtokollDatei));
    EXPECT_TRUE(form.BetriebsDatenAusgeben());
    ASSERT_EQ(form.Editoren().size(), 2u);
    EXPECT_NE(form.Editoren()[1]->TextWin.Text.find("L1"), std::string::npos);

    setenv("TMPDIR", (dir / "fehlt").c_str(), 1);
    EXPECT_FALSE(form.BetriebsDatenAusgeben());
    EXPECT_TRUE(Gezeigt("Schreibschutz"));
    if (alt)
        setenv("TMPDIR", vorher.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

// The font command works on the plan labels while a plan window is open,
// else on the editors' font; a cancelled dialog changes nothing.
TEST_F(MainFormBefehle, FontCommandChangesLabelsOrEditorFont)
{
    EditorSchrift = forms::Font{"Courier", 10, 0};
    form.Optionen_SchriftartNetzClick();
    EXPECT_EQ(forms::LastFontDialogStart().Name, "Courier");
    EXPECT_EQ(EditorSchrift->name, "Courier");
    forms::QueueFontDialogAnswer({"Mono", 12, 0x0000FF});
    form.Optionen_SchriftartNetzClick();
    EXPECT_EQ(EditorSchrift->name, "Mono");
    EXPECT_EQ(EditorSchrift->height, 12);

    form.AddWindow();
    BeschriftungLogFont = {};
    BeschriftungLogFont.lfFaceName = "Arial";
    Optionen.BeschriftungHoehe = 9;
    forms::QueueFontDialogAnswer({"Serif", 14, 0x00FF00, true, true, false, true});
    form.Optionen_SchriftartNetzClick();
    EXPECT_EQ(forms::LastFontDialogStart().Name, "Arial");
    EXPECT_EQ(forms::LastFontDialogStart().Hoehe, 9);
    EXPECT_EQ(Optionen.BeschriftungHoehe, 14);
    EXPECT_EQ(Optionen.BeschriftungFarbe, 0x00FF00);
    EXPECT_EQ(BeschriftungLogFont.lfFaceName, "Serif");
    EXPECT_EQ(BeschriftungLogFont.lfWeight, 700);
    EXPECT_EQ(BeschriftungLogFont.lfItalic, 1);
    EXPECT_EQ(BeschriftungLogFont.lfUnderline, 0);
    EXPECT_EQ(BeschriftungLogFont.lfStrikeOut, 1);
    EXPECT_EQ(EditorSchrift->name, "Mono");
    EditorSchrift.reset();
}

// The options dialog's OK takes its settings; afterwards the results are
// cleared and the window shows its special commands by the option.
TEST_F(MainFormBefehle, OptionsDialogAndToolbar)
{
    TWinPlan& plan = form.AddWindow();
    PlanListe.GetBM(0)->Beschriftung[0] = "1.02 pu";
    Optionen.AlleSonderfunktionen = true;
    GlobalDaten.QZVinDeutsch = 1;
    TOptDlgAlg::Benutzer = [](TOptDlgAlg& d) {
        d.CBQZVinDeutsch.SetChecked(false);
        d.ModalResult = 1;
    };
    form.Optionen_OptionenClick();
    EXPECT_EQ(GlobalDaten.QZVinDeutsch, 0);
    EXPECT_TRUE(PlanListe.GetBM(0)->Beschriftung[0].empty());
    EXPECT_TRUE(plan.SonderfunktionenSichtbar);

    PlanEingabe.Mausmodus = 4;
    form.Toolbar1Click();
    EXPECT_FALSE(Optionen.ToolbarSichtbar);
    EXPECT_EQ(PlanEingabe.Mausmodus, 4);
    form.Toolbar1Click();
    EXPECT_TRUE(Optionen.ToolbarSichtbar);
    EXPECT_EQ(PlanEingabe.Mausmodus, 0);
}

// Editing the settings file asks first; an editor that cannot be started
// is reported and the program still ends as the user chose.
TEST_F(MainFormBefehle, EditingTheSettingsFileAsksFirst)
{
    Optionen.IniDatei = dir / "QZVWin32.INI";
    EXPECT_FALSE(form.QzvWin32inieditieren1Click());
    EXPECT_TRUE(forms::ShownBoxes().empty());
    dir.write("QZVWin32.INI", "[Verzeichnisse]\r\n");
    forms::QueueAnswer(forms::Res::No);
    EXPECT_FALSE(form.QzvWin32inieditieren1Click());
    Optionen.ExternerEditor = (dir / "kein-editor").string();
    forms::QueueAnswer(forms::Res::Yes);
    EXPECT_TRUE(form.QzvWin32inieditieren1Click());
    EXPECT_TRUE(Gezeigt("Editor nicht gefunden: " + (dir / "kein-editor").string()));
}

// The main window as an SVG picture in the temporary folder, replacing an
// older one.
TEST_F(MainFormBefehle, TheMainWindowAsPicture)
{
    const char* alt = std::getenv("TMPDIR");
    const std::string vorher = alt ? alt : "";
    setenv("TMPDIR", dir.path().c_str(), 1);
    dir.write("QZV.svg", "alt");
    form.AddWindow();
    form.Statuszeile = kBanner;
    const fs::path bild = form.HauptfensteralsQzvwmf1Click();
    if (alt)
        setenv("TMPDIR", vorher.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_EQ(bild, dir / "QZV.svg");
    const std::string svg = zlxtest::ScratchDir::read(bild);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("width=\"828\""), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

} // namespace
